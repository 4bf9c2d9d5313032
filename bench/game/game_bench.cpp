// The game's own figures, measured on the shipped content through the
// headless runner with real pixels: a play tick and a drawn frame of the
// busiest shipped level, each loader step and the whole load of it, the
// title, world map, options and introduction frames, and the memory held
// while a level runs. Each in milliseconds and as a share of the frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "common/settings.h"
#include "level/level_file.h"
#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/picture_cache.h"
#include "run_mode.h"
#include "runner.h"
#include "platform/runner_script.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
using Clock = std::chrono::steady_clock;

struct TickCost {
    std::string state;  // the screen state before the tick
    bool hadResult = false;
    double runMs = 0;
    double drawMs = 0;
};

// The mode's callbacks timed one by one.
GameCallbacks inner;
std::vector<TickCost> costs;
headless::RunMode* timed = nullptr;

class TimedMode : public headless::RunMode {
public:
    explicit TimedMode(std::unique_ptr<headless::RunMode> mode) : mode_(std::move(mode)) {}
    GameCallbacks Callbacks() override {
        inner = mode_->Callbacks();
        timed = this;
        costs.clear();
        GameCallbacks c = inner;
        c.run = [] {
            TickCost cost{timed->StateName(), timed->HasResult()};
            const auto start = Clock::now();
            inner.run();
            cost.runMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            costs.push_back(cost);
        };
        c.draw = [] {
            const auto start = Clock::now();
            inner.draw();
            costs.back().drawMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        return c;
    }
    std::string TraceLine(int64_t tick) override { return mode_->TraceLine(tick); }
    std::string StateName() override { return mode_->StateName(); }
    bool HasResult() override { return mode_->HasResult(); }
    std::string ResultLine() override { return mode_->ResultLine(); }

private:
    std::unique_ptr<headless::RunMode> mode_;
};

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder, also the runs' user folder: one saved game in slot 3.
std::filesystem::path Scratch() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "skivvle-game-bench";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d / "shots");
        std::filesystem::create_directories(d / "home" / "skivvle" / "Saves");
        std::filesystem::copy_file(SAVE_FIXTURE, d / "home" / "skivvle" / "Saves" / "3.save");
        setenv("XDG_DATA_HOME", (d / "home").c_str(), 1);
        return d;
    }();
    return dir;
}

// Plays the script on that content; `costs` then holds every tick's.
bool PlayIn(const std::string& dataDir, const headless::RunOptions& base, const std::string& scriptText,
            benchmark::State& state) {
    headless::RunOptions options = base;
    options.dataDir = dataDir;
    options.shotsDir = (Scratch() / "shots").string();  // real pixels
    const headless::Script script = headless::ParseScript(scriptText);
    if (script.error) {
        state.SkipWithError(script.error->Message().c_str());
        return false;
    }
    TimedMode mode(options.levelFile.empty() ? headless::MakeGameMode(options) : headless::MakeLevelMode(options));
    std::ostringstream out, err;
    if (headless::RunScript(mode, options, script, out, err) != headless::kExitOk) {
        state.SkipWithError(("the run failed: " + err.str()).c_str());
        return false;
    }
    return true;
}

bool Play(const headless::RunOptions& base, const std::string& scriptText, benchmark::State& state) {
    return PlayIn(DATA_DIR, base, scriptText, state);
}

void Report(benchmark::State& state, double ms) {
    state.counters["ms"] = ms;
    state.counters["budget"] = ms / kBudgetMs;
}

// The shipped level with the most bears, then the most tiles (tutorials aside).
std::string BusiestMap() {
    std::string best;
    int64_t bestScore = -1;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DATA_DIR) / "Levels")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".map" || name.rfind("level0-", 0) == 0) continue;
        const std::string bytes = ReadText(entry.path());
        MapData map;
        if (!readMapBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), map).empty()) continue;
        const int64_t score = int64_t{map.header.bearCount} * 1000000 + int64_t{map.header.width} * map.header.height;
        if (score > bestScore) {
            bestScore = score;
            best = name;
        }
    }
    return best;
}

// Its replay when it has one, else a run to the right with jumps.
std::string PlayScript(const std::string& map) {
    const std::filesystem::path replay = std::filesystem::path(REPLAY_DIR) / (map + ".txt");
    if (std::filesystem::exists(replay)) return ReadText(replay);
    std::string script = "hold right\n";
    for (int i = 0; i < 40; ++i) script += "wait 25\npress space\n";
    return script;
}

const std::string& Busiest() {
    static const std::string map = BusiestMap();
    return map;
}

headless::RunOptions BusiestOptions() {
    headless::RunOptions options;
    options.levelFile = (std::filesystem::path(DATA_DIR) / "Levels" / (Busiest() + ".map")).string();
    options.umbrella = 5;  // every ability, so any replay of a later level plays as meant
    // Its own world's background and look, from the name levelW-P.
    const std::string& name = Busiest();
    if (name.size() > 5 && name[5] >= '1' && name[5] <= '5') {
        options.world = name[5] - '0';
        options.worldGiven = true;
    }
    return options;
}

// The level's update makes one loader step per tick; the fourteenth drops the loader.
constexpr int kLoadTicks = 14;

void PlayTickAndFrame(benchmark::State& state, bool frame) {
    double ms = 0;
    for (auto _ : state) {
        if (!Play(BusiestOptions(), PlayScript(Busiest()), state)) return;
        double sum = 0;
        int n = 0;
        for (size_t t = kLoadTicks; t < costs.size(); ++t) {
            if (costs[t].hadResult) break;
            sum += frame ? costs[t].drawMs : costs[t].runMs;
            ++n;
        }
        ms = n > 0 ? sum / n : 0;
        state.counters["ticks"] = n;
    }
    state.SetLabel(Busiest());
    Report(state, ms);
}
void PlayTick(benchmark::State& state) { PlayTickAndFrame(state, false); }
void LevelFrame(benchmark::State& state) { PlayTickAndFrame(state, true); }
// The same with the effects off: what the dust, sparkles and shake add.
void LevelFrameEffectsOff(benchmark::State& state) {
    GameSettings().Override("effects", "off");
    PlayTickAndFrame(state, true);
    GameSettings().Reset();
}

// Loader step N (0..12) on the busiest level, and the load as a whole.
void LoaderStep(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    double ms = 0;
    for (auto _ : state) {
        if (!Play(BusiestOptions(), "wait 20\n", state)) return;
        ms = step < 0 ? 0 : costs[static_cast<size_t>(step)].runMs;
        if (step < 0)
            for (int t = 0; t < kLoadTicks; ++t) ms += costs[static_cast<size_t>(t)].runMs;
    }
    state.SetLabel(Busiest());
    Report(state, ms);
}
void WholeLoad(benchmark::State& state) { LoaderStep(state); }
// The first load of a run: nothing decoded yet.
void WholeLoadCold(benchmark::State& state) {
    double ms = 0;
    for (auto _ : state) {
        picture_cache::Clear();
        if (!Play(BusiestOptions(), "wait 20\n", state)) return;
        for (int t = 0; t < kLoadTicks; ++t) ms += costs[static_cast<size_t>(t)].runMs;
    }
    state.SetLabel(Busiest());
    Report(state, ms);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

GameCallbacks countedInner;
int64_t countedTicks = 0;

// The whole-game script of the tests, played as the tests play it: no
// pictures, as fast as the machine goes. Its speed is a multiple of real time.
void WholeGameHeadless(benchmark::State& state) {
    std::ifstream check(WHOLE_GAME_SCRIPT);
    if (!check) {
        state.SkipWithError("no whole-game script: build the target whole_game_script_file");
        return;
    }
    const std::string text = ReadText(WHOLE_GAME_SCRIPT);
    double seconds = 0, cpu = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        const std::filesystem::path home = Scratch() / "whole_game_home";
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        headless::RunOptions options;
        options.dataDir = DATA_DIR;
        const headless::Script script = headless::ParseScript(text);
        // Counts the ticks, which the run forgets when it ends.
        struct Counting : headless::RunMode {
            std::unique_ptr<headless::RunMode> m;
            explicit Counting(std::unique_ptr<headless::RunMode> mode) : m(std::move(mode)) {}
            GameCallbacks Callbacks() override {
                countedInner = m->Callbacks();
                GameCallbacks c = countedInner;
                c.run = [] {
                    countedInner.run();
                    ++countedTicks;
                };
                return c;
            }
            std::string TraceLine(int64_t t) override { return m->TraceLine(t); }
            std::string StateName() override { return m->StateName(); }
            bool HasResult() override { return m->HasResult(); }
            std::string ResultLine() override { return m->ResultLine(); }
        } mode(headless::MakeGameMode(options));
        countedTicks = 0;
        std::ostringstream out, err;
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        const int code = headless::RunScript(mode, options, script, out, err);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = CpuSeconds() - cpuStart;
        ticks = countedTicks;
        setenv("XDG_DATA_HOME", (Scratch() / "home").c_str(), 1);
        if (code != headless::kExitOk) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            return;
        }
    }
    state.counters["seconds"] = seconds;
    state.counters["ticks"] = double(ticks);
    state.counters["realtime"] = seconds > 0 ? double(ticks) / 60.0 / seconds : 0;
    // On a shared machine the clock also counts the others' turns on the
    // core (and the disk's for fsync): the run's own processor time is the
    // steadier figure.
    state.counters["cpu_seconds"] = cpu;
    state.counters["realtime_cpu"] = cpu > 0 ? double(ticks) / 60.0 / cpu : 0;
}

// A copy of the content (links to the shipped files) with both snowflakes
// replaced by a picture far larger than a snowflake.
std::filesystem::path LargeFlakeData() {
    namespace fs = std::filesystem;
    const fs::path data = Scratch() / "large_flakes";
    fs::remove_all(data);
    fs::create_directories(data / "Images");
    for (const auto& entry : fs::directory_iterator(DATA_DIR))
        if (entry.path().filename() != "Images") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(DATA_DIR) / "Images")) {
        const std::string name = entry.path().filename().string();
        if (name == "snowflake.gif" || name == "snowflake2.gif") continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), data / "Images" / name);
        else
            fs::create_symlink(entry.path(), data / "Images" / name);
    }
    // 2048 x 1024: a whole screen's worth of pixels and more for every flake.
    ImageX big;
    std::vector<uint32_t> px(size_t(2048) * 1024);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    big.SetPixels(2048, 1024, std::move(px));
    for (const char* name : {"snowflake.gif", "snowflake2.gif"}) WritePng(big, (data / "Images" / name).string());
    return data;
}

// The busiest level with real pixels on the shipped content and on the one
// with large snowflakes: the same ticks in about the same time, and the
// file named on standard error.
void LargeSnowflakes(benchmark::State& state) {
    const std::filesystem::path data = LargeFlakeData();
    double normalMs = 0, largeMs = 0;
    int normalTicks = 0, largeTicks = 0;
    bool named = false;
    for (auto _ : state) {
        for (bool large : {false, true}) {
            headless::RunOptions options = BusiestOptions();
            if (large) options.levelFile = (data / "Levels" / (Busiest() + ".map")).string();
            const std::filesystem::path said = Scratch() / "stderr.txt";
            std::fflush(stderr);
            const int saved = dup(2);
            const int file = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, 2);
            close(file);
            picture_cache::Clear();
            const auto start = Clock::now();
            const bool ok = PlayIn(large ? data.string() : DATA_DIR, options, PlayScript(Busiest()), state);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
            if (!ok) return;
            (large ? largeMs : normalMs) = ms / double(costs.size());
            (large ? largeTicks : normalTicks) = int(costs.size());
            if (large) named = ReadText(said).find("Images\\snowflake.gif\" is 2048x1024") != std::string::npos;
        }
    }
    state.counters["normal_ms"] = normalMs;
    state.counters["large_ms"] = largeMs;
    state.counters["normal_ticks"] = normalTicks;
    state.counters["large_ticks"] = largeTicks;
    state.counters["named"] = named ? 1 : 0;
    Report(state, largeMs);
}

// The whole game: the title, the options over it, a saved game loaded onto
// the world map, and a new game's introduction with its fades.
const char* kScreensScript = R"(until-state TITLE 1200
wait 120
click 700 570
until-state OPTIONS 1
wait 120
click 200 640
until-state TITLE 1
click 700 480
until-state SAVE_SLOTS 1
click 500 450
wait 1
click 600 700
until-state WORLD_MAP 1
wait 120
)";
const char* kIntroductionScript = R"(until-state TITLE 1200
click 700 400
until-state INTRODUCTION 1
wait 900
)";

void ScreenFrame(benchmark::State& state, const char* screen, const char* script) {
    double mean = 0, worst = 0;
    for (auto _ : state) {
        if (!Play({}, script, state)) return;
        double sum = 0;
        int n = 0;
        worst = 0;
        for (const TickCost& c : costs) {
            if (c.state != screen) continue;
            sum += c.drawMs;
            worst = std::max(worst, c.drawMs);
            ++n;
        }
        if (n == 0) {
            state.SkipWithError("the screen never came");
            return;
        }
        mean = sum / n;
        state.counters["frames"] = n;
    }
    Report(state, mean);
    state.counters["worst_ms"] = worst;
}
void TitleFrame(benchmark::State& s) { ScreenFrame(s, "TITLE", kScreensScript); }
void OptionsFrame(benchmark::State& s) { ScreenFrame(s, "OPTIONS", kScreensScript); }
void WorldMapFrame(benchmark::State& s) { ScreenFrame(s, "WORLD_MAP", kScreensScript); }
void IntroductionFrame(benchmark::State& s) { ScreenFrame(s, "INTRODUCTION", kIntroductionScript); }

// Resident memory of this process (Linux), in megabytes.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// The whole game with the first tutorial running: resident memory then.
GameCallbacks memoryInner;
int memoryTicks = 0;
double residentWhilePlaying = 0;
void PlayingMemory(benchmark::State& state) {
    for (auto _ : state) {
        headless::RunOptions options;
        options.dataDir = DATA_DIR;
        options.shotsDir = (Scratch() / "shots").string();
        // A new game goes from the introduction straight into the first tutorial.
        const headless::Script script = headless::ParseScript(
            "until-state TITLE 1200\nclick 700 400\nuntil-state INTRODUCTION 1\npress space\n"
            "until-state WORLD_MAP 1\nhold right\nwait 600\n");
        TimedMode mode(headless::MakeGameMode(options));
        memoryTicks = 0;
        std::ostringstream out, err;
        // The figure is taken inside the run, before the clean-up frees it all.
        struct Probe : headless::RunMode {
            headless::RunMode& m;
            explicit Probe(headless::RunMode& mode) : m(mode) {}
            GameCallbacks Callbacks() override {
                memoryInner = m.Callbacks();
                GameCallbacks c = memoryInner;
                c.run = [] {
                    memoryInner.run();
                    if (++memoryTicks % 60 == 0) residentWhilePlaying = StatusMegabytes("VmRSS:");
                };
                return c;
            }
            std::string TraceLine(int64_t t) override { return m.TraceLine(t); }
            std::string StateName() override { return m.StateName(); }
            bool HasResult() override { return m.HasResult(); }
            std::string ResultLine() override { return m.ResultLine(); }
        } probe(mode);
        if (headless::RunScript(probe, options, script, out, err) != headless::kExitOk) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            return;
        }
    }
    state.counters["MB"] = residentWhilePlaying;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
}

// The memory first, before other runs have grown the heap.
BENCHMARK(PlayingMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayTick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrameEffectsOff)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoaderStep)->DenseRange(0, 13)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeLoad)->Arg(-1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeLoadCold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeGameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeSnowflakes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TitleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OptionsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldMapFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IntroductionFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
