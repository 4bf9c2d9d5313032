/*
 * Checks a recorded run against the installed level and plays it again by feeding its recorded
 * input to a real Level, tick by tick. SetPendingReplay and TakePendingReplay pass the chosen path
 * between screens. Start leads to Playing or Refused, Update moves from Playing to Over and back
 * to Idle, and Draw shows the picture for the phase. While a run is loaded, the shared GameContext
 * starts from the run's values; Stop puts the game's own back, so leaving a loaded run goes
 * through Stop, as does the destructor.
 */
#include "screens/replay_watch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "common/action_codes.h"
#include "common/shared_resources.h"
#include "common/text_fit.h"
#include "level/level.h"
#include "level/level_file.h"
#include "level/level_time.h"
#include "platform/file_system.h"
#include "screens/level_results.h"
#include "screens/save_record.h"
#include "tutorial/level_start.h"

namespace {

// As the runner reads a script.
constexpr size_t kMaxReplayBytes = 64u << 20;

std::string& Pending() {
    static std::string path;
    return path;
}

bool IsExit(int code) { return code >= ACTION_EXIT_BRONZE && code <= ACTION_EXIT_PLATINUM; }

// World and position of a world's level ("level2-3"), else false.
bool WorldLevelOf(const std::string& name, int& world, int& position) {
    char tail = 0;
    return std::sscanf(name.c_str(), "level%d-%d%c", &world, &position, &tail) == 2 && world >= 1 && world <= 5 &&
           position >= 1 && position <= 4;
}

std::string Short(const std::string& hash) { return hash.substr(0, 12); }

// Replays recorded before the header named its level are still named by their
// file ("level2-3.best.rep", "level0-0m.last.rep"): the map's own stem.
std::string LevelOfFileName(const std::string& name) {
    const std::string stem = name.substr(0, name.find('.'));
    int world = 0, level = 0, used = 0;
    // %n stores how far the match went and is not counted: "level0-0m" returns 2 with used = 8,
    // leaving "m" to check.
    if (std::sscanf(stem.c_str(), "level%d-%d%n", &world, &level, &used) != 2) return "";
    const std::string rest = stem.substr(static_cast<size_t>(used));
    if (world < 0 || world > 5 || level < 0 || level > 5 || !(rest.empty() || rest == "m")) return "";
    return stem;
}

}  // namespace

// Returns "" when the run can be played, else the first problem met; `out` may then be partly
// filled. The header's checks come before the script and the map are parsed.
std::string ReadReplayToWatch(const std::string& path, ReplayToWatch& out) {
    out = ReplayToWatch{};
    // Named by the file alone: a message on the screen has one line for it.
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return "there is no file " + name;
    if (!std::filesystem::is_regular_file(path, ec)) return name + " is not a file";
    // Asks for one byte over the limit, so the size test below can tell a file of exactly 64 MB
    // from a longer one.
    const std::optional<std::string> text = gamefiles::ReadUserFile(path, kMaxReplayBytes + 1);
    if (!text) return name + " cannot be read";
    if (text->size() > kMaxReplayBytes) return name + " is longer than 64 MB";
    const std::string header = ParseReplayHeader(*text, out.info);
    if (!header.empty()) return name + ": " + header;
    if (out.info.level.empty()) out.info.level = LevelOfFileName(name);
    if (out.info.level.empty()) return name + ": the replay names no level (no '# level NAME' line)";
    // What the world map can hand a level: worlds 1 to 5, umbrellas 0 to 5, tutorials -2 to 5.
    if (out.info.world < 1 || out.info.world > 5) return name + ": world " + std::to_string(out.info.world) + " is not 1 to 5";
    if (out.info.umbrella > 5) return name + ": umbrella " + std::to_string(out.info.umbrella) + " is not 0 to 5";
    if (out.info.demo && (*out.info.demo < -2 || *out.info.demo > 5))
        return name + ": lesson " + std::to_string(*out.info.demo) + " is not -2 to 5";
    out.script = headless::ParseScript(*text);
    if (out.script.error) return name + ": " + out.script.error->Message();
    out.mapFile = "Levels\\" + out.info.level + ".map";
    MapData map;
    const std::string unread = readMapFile(GameX.OpenFile(out.mapFile, "rb"), map);
    if (!unread.empty()) return "the level " + out.info.level + " of " + name + " cannot be read: " + unread;
    const std::string hash = MapSha256(map);
    // The replay holds input, not positions, so on a changed map the same keys could lead to
    // another run.
    if (hash != out.info.mapSha256)
        return "the replay " + name + " was made on another map of " + out.info.level + " (" +
               Short(out.info.mapSha256) + "...) than the one installed (" + Short(hash) + "...): the level has changed since the run was recorded, so it cannot be watched";
    return "";
}

void SetPendingReplay(const std::string& path) { Pending() = path; }
std::string TakePendingReplay() {
    // Copied before it is cleared, so a pending replay is handed out once.
    std::string path = Pending();
    Pending().clear();
    return path;
}
bool HasPendingReplay() { return !Pending().empty(); }

ReplayWatch::ReplayWatch() {
    static const SaveRecord defaults;
    std::copy(std::begin(defaults.keyBindings), std::end(defaults.keyBindings), keyBindings_);
}

ReplayWatch::~ReplayWatch() { Stop(); }

// Ends in Playing or Refused. Stop comes first, so that a run still loaded gives the game's values
// back before kept_ is overwritten.
void ReplayWatch::Start(const std::string& path, ImageX* heroFrames) {
    Stop();
    const std::string problem = ReadReplayToWatch(path, replay_);
    if (!problem.empty()) {
        Refuse(problem + " (" + path + ")");
        problem_ = problem;  // the screen names the file alone
        return;
    }
    GameContext& context = Context();
    // Taken before the lines below replace them. The fish image is kept as well, though Start does
    // not set it.
    kept_ = {context.randomState, context.timeUpAnnounced, context.fishImage, context.controls};
    keeping_ = true;
    // What the level began with when it was played, else what a new program has.
    context.randomState = replay_.info.random.value_or(GameContext{}.randomState);
    context.timeUpAnnounced = false;
    context.controls = replay_.info.controls.value_or(ControlCounters{});

    const ReplayInfo& info = replay_.info;
    LevelStart start;
    start.file = GameX.OpenFile(replay_.mapFile, "rb");
    start.mapName = replay_.mapFile;
    start.umbrella = info.umbrella;
    start.world = info.world;
    start.demo = info.demo;
    if (info.recordSeconds) start.recordSeconds = *info.recordSeconds;
    start.keyBindings = keyBindings_;
    start.heroFrames = heroFrames;
    level_ = StartLevel(start);
    // The level gets a pointer to a member, so this object has to stay in place while level_
    // lives.
    level_->controls.replay = &input_;
    int world = 0, position = 0;
    // Lessons and levels outside the worlds' pattern get no results drawing from here. The numbers
    // are captured by value, because these locals end with Start.
    if (!info.demo && WorldLevelOf(info.level, world, position)) {
        level_->drawResults = [world, position](const Level& level) {
            SharedResources* shared = Shared();
            DrawLevelResults(level, world, position, shared != nullptr ? shared->medals : nullptr, false);
        };
    }
    input_ = InputState{};
    feed_ = std::make_unique<headless::ScriptFeed>(replay_.script);
    code_ = 0;
    overTicks_ = 0;
    phase_ = Phase::Playing;
}

void ReplayWatch::Refuse(const std::string& reason) {
    // Stop sets the phase to Idle, so it has to run before the phase is set below.
    Stop();
    problem_ = reason;
    std::fprintf(stderr, "skivvle: %s\n", reason.c_str());
    phase_ = Phase::Refused;
}

// Code 0 means that the recorded input ran out before the level ended. The level is kept for Draw;
// only its sounds stop.
void ReplayWatch::Finish(int code) {
    code_ = code;
    overTicks_ = 0;
    phase_ = Phase::Over;
    if (level_ != nullptr) level_->stopSounds();
}

int ReplayWatch::Update() {
    const bool leave = GameX.IsKeyPressed(KEY_ESCAPE);
    const bool goOn = leave || GameX.IsKeyPressed(KEY_ENTER) || GameX.IsPadPressed(PAD_A) || GameX.IsMouseClicked();
    switch (phase_) {
        case Phase::Idle:
            return ACTION_BACK;
        case Phase::Refused:
            return goOn ? ACTION_BACK : 0;
        case Phase::Playing: {
            if (leave) {
                Stop();
                return ACTION_BACK;
            }
            // The replay's input for this tick, made "pressed" as the kit's loop does before a tick.
            if (!feed_->NextTick(input_)) {
                Finish(0);
                return 0;
            }
            input_.BeginTick();
            const int code = level_->update();
            // ACTION_ALL_FISH can come back while the level goes on, so it does not end the
            // replay.
            if (code != ACTION_NONE && code != ACTION_ALL_FISH) Finish(code);
            return 0;
        }
        case Phase::Over:
            // Without a key the result stays for kOverTicks ticks, then the screen goes back by
            // itself.
            if (goOn || ++overTicks_ >= kOverTicks) {
                Stop();
                return ACTION_BACK;
            }
            return 0;
    }
    return 0;
}

std::string ReplayWatch::OutcomeText() const {
    static const char* const kMedals[] = {"Bronze", "Silver", "Gold", "Platinum"};
    const bool lesson = replay_.info.demo.has_value();
    // Without a code from the level, the recorded result speaks: a recorded exit then means that
    // the replay fell short of it, while a restart or a quit is told as recorded.
    const int code = code_ != 0 ? code_ : replay_.info.result;
    if (code_ == 0 && IsExit(code)) return "The replay ended before its exit";
    if (IsExit(code)) return lesson ? "Lesson finished" : std::string(kMedals[code - ACTION_EXIT_BRONZE]) + " medal";
    if (code == ACTION_RESTART_LEVEL) return "The run was restarted";
    if (code == ACTION_QUIT) return "The game was closed";
    return "The run was left";
}

void ReplayWatch::DrawPanel(const std::string& title, const std::vector<std::string>& lines) const {
    // Two lines give a height of 218 and a top of 275, centred on 384: text at 355 and 389, the
    // hint at 449.
    const int height = 150 + 34 * static_cast<int>(lines.size());
    const int top = 384 - height / 2;
    GameX.FillRect(152, top, 872, top + height, 170, 215, 245, 255);
    GameX.FillRect(156, top + 4, 868, top + height - 4, 30, 62, 104, 245);
    GameX.DrawOutlinedTextCentered(512, top + 24, title, 36, 220, 240, 255);
    int y = top + 80;
    for (const std::string& line : lines) {
        GameX.DrawTextCentered(512, y, line, 24, 255, 255, 255);
        y += 34;
    }
    GameX.DrawTextCentered(512, top + height - 44, "Enter: back", 24, 170, 215, 245);
}

void ReplayWatch::Draw() {
    switch (phase_) {
        case Phase::Idle:
            GameX.FillScreen(0, 0, 0, 255);
            return;
        case Phase::Refused:
            GameX.FillScreen(10, 22, 44, 255);
        {
            std::string why = problem_;
            if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
            DrawPanel("This replay cannot be played", WrapText(why, 24, 680));
        }
            break;
        case Phase::Playing:
            level_->draw();
            // Between the timer's corner and the clock's, above the lessons' advice bar.
            GameX.DrawOutlinedTextCentered(512, 10, "Replay - Escape: leave", 18, 200, 225, 245);
            // Returns and so skips DrawCursor: no pointer is drawn here over a run being played.
            return;
        case Phase::Over: {
            level_->draw();
            GameX.FillScreen(0, 0, 0, 140);
            std::vector<std::string> lines = {OutcomeText()};
            lines.push_back("Time " + LevelTimeText(static_cast<long>(level_->elapsedTicks)));
            DrawPanel("End of the replay", lines);
            break;
        }
    }
    DrawCursor();
}

// Works in any phase, also twice in a row. Sounds stop while the level still exists, and the
// game's values return after it is gone, so nothing it does to them on its way out remains.
void ReplayWatch::Stop() {
    if (level_ != nullptr) {
        level_->stopSounds();
        level_.reset();
    }
    feed_.reset();
    // Cleared once used, so a later Stop does not write old values over a newer game.
    if (keeping_) {
        GameContext& context = Context();
        context.randomState = kept_.randomState;
        context.timeUpAnnounced = kept_.timeUpAnnounced;
        context.fishImage = kept_.fishImage;
        context.controls = kept_.controls;
        keeping_ = false;
    }
    phase_ = Phase::Idle;
}
