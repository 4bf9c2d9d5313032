// Builds the script of a whole game, from the title through every map to the
// credits, out of the maps' replays, and checks a trace of that game.
//
//   whole_game_script write DATA REPLAYS SCRIPT EXPECT
//     plays each replay as its own level (as its replay test does) to learn
//     the tick its result comes on and the result itself, then writes the
//     whole-game SCRIPT: each replay's inputs cut at that tick, with the walks
//     on the world maps, the shops and the lessons between them; EXPECT lists
//     what the game's trace must show, in order.
//   whole_game_script check TRACE EXPECT
//     reads the whole game's trace and compares what happened with EXPECT.
//
// A level started from the map updates first on the tick after the Enter
// press, as a level of the runner's --level mode updates on its first tick,
// so a replay's inputs carry over unchanged.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_mode.h"
#include "runner.h"
#include "screens/world_tables.h"
#include "platform/runner_script.h"

namespace {

namespace fs = std::filesystem;

// One map of the game, in the order a player meets them.
struct Stage {
    enum Kind { Tutorial, Level, Lesson, Final } kind;
    int world;     // the world whose map starts it
    int position;  // its point on that map: 5, the shop, for a lesson and the final stage; 0 for the tutorials
    std::string map, script;
};

std::vector<Stage> Stages() {
    std::vector<Stage> stages = {
        {Stage::Tutorial, 1, 0, "level0-0", "level0-0.txt"},
        {Stage::Tutorial, 1, 0, "level0-0m", "level0-0m.txt"},
    };
    for (int w = 1; w <= 5; ++w) {
        for (int p = 1; p <= 4; ++p) {
            const std::string stem = "level" + std::to_string(w) + "-" + std::to_string(p);
            // A medal level's best exit: platinum.
            stages.push_back({Stage::Level, w, p, stem, stem + (p == 4 ? "-platinum.txt" : ".txt")});
        }
        const std::string lesson = "level0-" + std::to_string(w);
        stages.push_back({w < 5 ? Stage::Lesson : Stage::Final, w, 5, lesson, lesson + ".txt"});
    }
    return stages;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The number after "key": in a trace line, or nullopt.
std::optional<long> Field(const std::string& line, const std::string& key, size_t from = 0) {
    const size_t at = line.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nullopt;
    const char* start = line.c_str() + at + key.size() + 3;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start) return std::nullopt;
    return value;
}

std::string State(const std::string& line) {
    const std::string key = "\"state\":\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) return "";
    const size_t end = line.find('"', at + key.size());
    return line.substr(at + key.size(), end - at - key.size());
}

// What a replay did when played as its own level.
struct Outcome {
    long resultTick = 0;  // the tick the level returned its result on
    long result = 0;
    bool allFish = false;
};

// The level mode, watched for the tick its result comes on; it writes no trace.
class ResultWatch : public headless::RunMode {
public:
    explicit ResultWatch(std::unique_ptr<headless::RunMode> level) : level_(std::move(level)) {}
    GameCallbacks Callbacks() override { return level_->Callbacks(); }
    std::string TraceLine(int64_t tick) override {
        if (resultTick_ == 0 && level_->HasResult()) {
            resultTick_ = tick;
            // Kept now: the level, and with it its fish count, is gone once the run is cleaned up.
            resultLine_ = level_->ResultLine();
        }
        return "";
    }
    std::string StateName() override { return level_->StateName(); }
    bool HasResult() override { return level_->HasResult(); }
    std::string ResultLine() override { return resultTick_ != 0 ? resultLine_ : level_->ResultLine(); }
    int64_t ResultTick() const { return resultTick_; }

private:
    std::unique_ptr<headless::RunMode> level_;
    int64_t resultTick_ = 0;
    std::string resultLine_;
};

std::optional<Outcome> PlayAlone(const Stage& stage, const fs::path& data, const headless::Script& script,
                                 std::string& why) {
    headless::RunOptions options;
    options.dataDir = data.string();
    options.levelFile = (data / "Levels" / (stage.map + ".map")).string();
    if (stage.kind == Stage::Tutorial) {
        options.demo = stage.map == "level0-0" ? -2 : -1;
    } else if (stage.kind != Stage::Level) {
        options.demo = stage.world;
    } else {
        options.umbrella = stage.world - 1;
        options.world = stage.world;
    }
    // Ticks are counted through the trace's calls; its empty lines go nowhere.
    options.traceFile = "-";
    std::ostringstream lines, err;
    ResultWatch mode(headless::MakeLevelMode(options));
    if (headless::RunScript(mode, options, script, lines, err) != headless::kExitOk) {
        why = err.str();
        return std::nullopt;
    }
    if (mode.ResultTick() == 0) {
        why = "the replay ends before the level gives a result";
        return std::nullopt;
    }
    long seconds = 0, fish = 0;
    Outcome outcome;
    outcome.resultTick = mode.ResultTick();
    std::sscanf(mode.ResultLine().c_str(), "result %ld seconds %ld fish %ld", &outcome.result, &seconds, &fish);
    // A medal level pays its fish bonus when an exit is reached with all fifty.
    outcome.allFish = stage.kind == Stage::Level && stage.position == 4 && fish == 50;
    return outcome;
}

// The replay's commands up to its result tick, as lines of the whole script,
// then every key it held let go.
std::string CutReplay(const std::string& source, const headless::Script& script, long resultTick) {
    const std::vector<std::string> lines = Lines(source);
    std::ostringstream out;
    std::set<std::string> held;
    long tick = 0;
    for (const headless::Command& c : script.commands) {
        if (tick >= resultTick) break;
        std::string text = lines[c.line - 1];
        if (const size_t hash = text.find(" #"); hash != std::string::npos) text.resize(hash);
        switch (c.kind) {
            case headless::CommandKind::Wait:
            case headless::CommandKind::UntilResult: {
                // The level's own end comes on the result tick: wait for it exactly.
                const long rest = resultTick - tick;
                const long n = c.kind == headless::CommandKind::Wait ? std::min<long>(c.count, rest) : rest;
                out << "wait " << n << "\n";
                tick += n;
                break;
            }
            case headless::CommandKind::Press:
            case headless::CommandKind::Click:
            case headless::CommandKind::PadPress:
                out << text << "\n";
                ++tick;
                break;
            case headless::CommandKind::Shot:
                break;
            case headless::CommandKind::Hold: {
                std::istringstream words(text);
                std::string word;
                words >> word;
                while (words >> word) held.insert(word);
                out << text << "\n";
                break;
            }
            default:
                out << text << "\n";
        }
    }
    if (!held.empty()) {
        out << "release";
        for (const std::string& key : held) out << " " << key;
        out << "\n";
    }
    return out.str();
}

// Ticks for the map's penguin to walk from one point to the next (4 pixels a
// tick, stopping within 5), with a few to spare.
int WalkTicks(int world, int from, int to) {
    const auto a = world_tables::MapPoint(world, from);
    const auto b = world_tables::MapPoint(world, to);
    const double d = std::hypot(double(a.x - b.x), double(a.y - b.y));
    return static_cast<int>(std::ceil(d / 4.0)) + 5;
}

void Walk(std::ostream& out, int world, int from) {
    out << "# on to point " << from + 1 << "\nwait 2\npress right\nwait " << WalkTicks(world, from, from + 1)
        << "\n";
}

int Write(const fs::path& data, const fs::path& replays, const fs::path& scriptFile, const fs::path& expectFile) {
    std::ostringstream out, expect;
    // A map that cannot be played ends the script there; the check then fails
    // on the reason, written where the map's event should come, and the build goes on.
    auto Stop = [&](const std::string& reason) {
        std::cerr << "whole_game_script: the game stops early: " << reason << "\n";
        expect << "(stopped early) " << reason << "\n";
        std::ofstream(scriptFile) << out.str();
        std::ofstream(expectFile) << expect.str();
        return 0;
    };
    out << "# A whole game from the title to the credits, made by whole_game_script from the replays\n"
           "# in tests/replays: each replay's inputs up to the tick its level ends.\n"
           "until-state TITLE 1200\n"
           "click 700 400\n"
           "until-state INTRODUCTION 1\n"
           "# The introduction runs to its end.\n"
           "until-state WORLD_MAP 30000\n";
    int points = 0;
    for (const Stage& stage : Stages()) {
        const fs::path map = data / "Levels" / (stage.map + ".map");
        const fs::path replay = replays / stage.script;
        if (!fs::exists(map) || !fs::exists(replay)) {
            return Stop("no map " + map.string() + " or no replay " + replay.string());
        }
        const std::string source = ReadText(replay);
        const headless::Script script = headless::ParseScript(source);
        if (script.error) return Stop(replay.string() + ": " + script.error->Message());
        std::string why;
        const std::optional<Outcome> alone = PlayAlone(stage, data, script, why);
        if (!alone) return Stop(replay.string() + ": " + why);
        out << "\n# " << stage.map << " by " << stage.script << ": result " << alone->result << " on its update "
            << alone->resultTick << "\n";
        switch (stage.kind) {
            case Stage::Tutorial:
                // The map starts each tutorial by itself on its next tick.
                out << "wait 1\n";
                expect << "tutorial " << stage.map << " " << alone->result << " in " << alone->resultTick << " ticks\n";
                break;
            case Stage::Level:
                // A new game stands on world 1's first level; a new world starts at its entry.
                if (stage.position == 1 && stage.world > 1) Walk(out, stage.world, 0);
                out << "press enter\n";
                points += alone->result - 13 + (alone->allFish ? 2 : 0);
                expect << "level " << stage.world << "-" << stage.position << " " << alone->result << " in "
                       << alone->resultTick << " ticks\n";
                break;
            case Stage::Lesson:
            case Stage::Final:
                // Walk to the exit point, open the shop, buy.
                Walk(out, stage.world, 4);
                out << "# the shop: open it, buy\npress enter\nwait 1\npress enter\n";
                expect << "shop " << stage.world << "\n";
                if (stage.kind == Stage::Lesson) {
                    expect << "lesson " << stage.world << " in " << alone->resultTick << " ticks\n";
                } else {
                    expect << "final in " << alone->resultTick << " ticks with " << points << " medal points\n";
                }
                break;
        }
        out << CutReplay(source, script, alone->resultTick);
        if (stage.kind == Stage::Level && stage.position < 4) Walk(out, stage.world, stage.position);
        if (stage.kind == Stage::Tutorial && stage.map == "level0-0m") out << "wait 10\n";
    }
    out << "\n# The ending, the credits, then the save-slot screen.\n"
           "until-state ENDING 10\n"
           "until-state SAVE_SLOTS 20000\n"
           "wait 10\n";
    expect << "ending\nsave slots\n";
    std::ofstream(scriptFile) << out.str();
    std::ofstream(expectFile) << expect.str();
    return 0;
}

// What happened in the whole game, in the words of the EXPECT file. A level
// that ends on its R-th update shows in R lines: the tick that started it and
// the R-1 before its result.
std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> events;
    bool demoRan = false, ended = false, saved = false;
    long levelLines = 0;
    int shopWorld = 0;
    for (const std::string& line : Lines(trace)) {
        const std::string state = State(line);
        const long code = Field(line, "code").value_or(0);
        const long world = Field(line, "world").value_or(0);
        const long position = Field(line, "mapPosition").value_or(-1);
        const long progress = Field(line, "progress").value_or(0);
        const std::string ticks = " in " + std::to_string(levelLines) + " ticks";
        if (state == "WORLD_MAP" && levelLines > 0) {
            if (demoRan && code == 14 && progress <= 0) {
                events.push_back(std::string("tutorial ") + (progress < 0 ? "level0-0" : "level0-0m") + " 14" +
                                 ticks);
            } else if (demoRan && code == 2) {
                events.push_back("lesson " + std::to_string(progress) + ticks);
            } else if (!demoRan && code >= 14 && code <= 17) {
                events.push_back("level " + std::to_string(world) + "-" + std::to_string(position) + " " +
                                 std::to_string(code) + ticks);
            }
        }
        if (state == "ENDING" && !ended && demoRan && code == 19) {
            events.push_back("final" + ticks + " with " + std::to_string(Field(line, "medalPoints").value_or(-1)) +
                             " medal points");
        }
        if (line.find("\"shopOpen\":true") != std::string::npos && shopWorld != world) {
            shopWorld = world;
            events.push_back("shop " + std::to_string(world));
        }
        if (state == "ENDING" && !ended) {
            ended = true;
            events.push_back("ending");
        }
        if (state == "SAVE_SLOTS" && ended && !saved) {
            saved = true;
            events.push_back("save slots");
        }
        const bool levelRuns = line.find("\"level\":{") != std::string::npos;
        levelLines = levelRuns ? levelLines + 1 : 0;
        demoRan = levelRuns && line.find("\"message\":") != std::string::npos;
    }
    return events;
}

int Check(const fs::path& traceFile, const fs::path& expectFile) {
    const std::vector<std::string> expected = Lines(ReadText(expectFile));
    const std::vector<std::string> seen = Events(ReadText(traceFile));
    for (size_t i = 0; i < std::max(expected.size(), seen.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        const std::string got = i < seen.size() ? seen[i] : "(nothing)";
        if (want != got) {
            std::cerr << "event " << i + 1 << ": expected \"" << want << "\", the game showed \"" << got << "\"\n";
            for (size_t j = 0; j < seen.size(); ++j) std::cerr << "  " << seen[j] << "\n";
            return 1;
        }
    }
    std::cout << seen.size() << " events as expected, the last: " << seen.back() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "write") return Write(args[1], args[2], args[3], args[4]);
    if (args.size() == 3 && args[0] == "check") return Check(args[1], args[2]);
    std::cerr << "usage: whole_game_script write DATA REPLAYS SCRIPT EXPECT\n"
                 "       whole_game_script check TRACE EXPECT\n";
    return 2;
}
