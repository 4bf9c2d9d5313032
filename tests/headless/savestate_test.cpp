// Savestates in the runner's level mode: shipped replays saved at chosen
// ticks (crumbles, breaks, strikes, grapples, pogo, the end's darkening and
// messages), run on to their end, loaded and run on again with the same
// commands. Every trace line after a load is the line the first run wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/random.h"
#include "replay_list.h"
#include "run_mode.h"
#include "runner.h"
#include "platform/runner_script.h"

namespace {

namespace fs = std::filesystem;
using headless::Command;
using headless::CommandKind;
using Commands = std::vector<Command>;

struct Played {
    int code = -1;
    std::vector<std::string> trace;  // one line per tick
    std::string err;
    uint32_t random = 0;  // the game's random state at the end
};

headless::RunOptions OptionsFor(const ReplayEntry& r) {
    headless::RunOptions options;
    options.dataDir = DATA_DIR;
    options.levelFile = (fs::path(DATA_DIR) / "Levels" / (r.map + ".map")).string();
    options.demo = r.demo;
    options.umbrella = r.umbrella;
    options.world = r.world;
    options.traceFile = "-";
    return options;
}

Played Play(const ReplayEntry& r, const Commands& commands) {
    headless::Script script;
    script.commands = commands;
    const headless::RunOptions options = OptionsFor(r);
    std::unique_ptr<headless::RunMode> mode = headless::MakeLevelMode(options);
    std::ostringstream out, err;
    Played p;
    p.code = headless::RunScript(*mode, options, script, out, err);
    p.err = err.str();
    p.random = RandomState();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{", 0) == 0) p.trace.push_back(line);
    }
    return p;
}

Commands ReplayCommands(const ReplayEntry& r) {
    const headless::Script script =
        headless::ParseScript(ReadReplayText((fs::path(REPLAY_DIR) / r.script).string()));
    EXPECT_FALSE(script.error);
    return script.commands;
}

ReplayEntry Replay(const std::string& name) {
    for (const ReplayEntry& r : ListReplays(REPLAY_DIR, DATA_DIR))
        if (r.name == name) return r;
    ADD_FAILURE() << "no replay " << name;
    return {};
}

// How many ticks a command runs; the waits for a result run up to it.
int64_t TicksOf(const Command& c) {
    switch (c.kind) {
        case CommandKind::Wait: return c.count;
        case CommandKind::Press:
        case CommandKind::Click:
        case CommandKind::PadPress: return 1;
        case CommandKind::UntilResult:
        case CommandKind::UntilState: return INT64_MAX;
        default: return 0;
    }
}

// The commands that run the first `ticks` ticks, and the rest; a wait
// (for a count or for the result) is cut in two.
std::pair<Commands, Commands> SplitAt(const Commands& commands, int64_t ticks) {
    Commands before, after;
    int64_t at = 0;
    for (const Command& c : commands) {
        if (at >= ticks) {
            after.push_back(c);
            continue;
        }
        const int64_t n = TicksOf(c);
        if (n <= ticks - at) {
            before.push_back(c);
            at += n;
            continue;
        }
        Command first = c;
        first.kind = CommandKind::Wait;
        first.count = ticks - at;
        before.push_back(first);
        if (c.kind == CommandKind::Wait) {
            Command second = c;
            second.count = c.count - first.count;
            after.push_back(second);
        } else {
            after.push_back(c);  // the wait for the result goes on after the cut
        }
        at = ticks;
    }
    return {before, after};
}

Command StateCommand(CommandKind kind, const std::string& name) {
    Command c;
    c.kind = kind;
    c.name = name;
    return c;
}

double Number(const std::string& line, const std::string& field, size_t from = 0) {
    const size_t at = line.find("\"" + field + "\":", from);
    if (at == std::string::npos) return 0;
    return std::strtod(line.c_str() + at + field.size() + 3, nullptr);
}

// Bear stuns after the player's fields.
std::string BearStuns(const std::string& line) {
    const size_t bears = line.find("\"bears\":");
    std::string stuns;
    for (size_t at = line.find("\"stun\":", bears); at != std::string::npos; at = line.find("\"stun\":", at + 1))
        stuns += line.substr(at, line.find_first_of(",}", at) - at);
    return stuns;
}

// Ticks worth saving at: the countdown, a spread through play (crumbles and
// breaks come with the route), the first strike on a bear, grapple and pogo
// bounce, and the end: its first tick, the darkening, the messages while the
// jingle plays and the count after it.
std::vector<int64_t> SaveTicks(const std::vector<std::string>& trace) {
    const int64_t n = static_cast<int64_t>(trace.size());
    int64_t exitTick = n;
    std::set<int64_t> ticks = {20, n / 5, 2 * n / 5};
    for (int64_t i = 1; i < n; ++i) {
        const std::string& line = trace[static_cast<size_t>(i)];
        const uint32_t flags = static_cast<uint32_t>(Number(line, "stateFlags"));
        if (exitTick == n && Number(line, "result") != 0) exitTick = i + 1;
        if (BearStuns(line) != BearStuns(trace[static_cast<size_t>(i - 1)])) ticks.insert(i + 2);
        if (flags & 0x0040) ticks.insert(i + 4);   // grappling
        if (flags & 0x0400) ticks.insert(i + 1);   // a pogo bounce
    }
    for (int64_t t : {exitTick, exitTick + 1, exitTick + 90, exitTick + 280, n - 40}) ticks.insert(t);
    // One of each kind is enough: the first few after the exit's spread.
    std::vector<int64_t> chosen;
    int64_t last = -1000;
    for (int64_t t : ticks) {
        if (t < 15 || t >= n) continue;
        if (t < exitTick && t - last < 60) continue;
        chosen.push_back(t);
        last = t;
    }
    return chosen;
}

// The replay with a save at each tick, run to its end; then each state loaded
// in turn and the rest of the commands after it run again.
void CheckLoadsRunAsSaved(const std::string& name) {
    SCOPED_TRACE(name);
    const ReplayEntry r = Replay(name);
    const Commands commands = ReplayCommands(r);
    const Played plain = Play(r, commands);
    ASSERT_EQ(plain.code, headless::kExitOk) << plain.err;
    const std::vector<int64_t> ticks = SaveTicks(plain.trace);
    ASSERT_GE(ticks.size(), 5u);

    Commands script, rest = commands;
    std::vector<Commands> tails;
    int64_t at = 0;
    for (int64_t t : ticks) {
        auto [before, after] = SplitAt(rest, t - at);
        script.insert(script.end(), before.begin(), before.end());
        script.push_back(StateCommand(CommandKind::StateSave, "at" + std::to_string(t)));
        tails.push_back(after);
        rest = after;
        at = t;
    }
    script.insert(script.end(), rest.begin(), rest.end());
    // The last load is the earliest save: its run covers the whole level, and
    // the random sequence (the snow draws it) must end where the first run's did.
    std::vector<std::string> expected = plain.trace;
    for (size_t i = ticks.size(); i-- > 0;) {
        script.push_back(StateCommand(CommandKind::StateLoad, "at" + std::to_string(ticks[i])));
        script.insert(script.end(), tails[i].begin(), tails[i].end());
        expected.insert(expected.end(), plain.trace.begin() + ticks[i], plain.trace.end());
    }

    const Played resumed = Play(r, script);
    ASSERT_EQ(resumed.code, headless::kExitOk) << resumed.err;
    // The first line that differs, and the load whose run it belongs to.
    size_t line = 0;
    while (line < expected.size() && line < resumed.trace.size() && expected[line] == resumed.trace[line]) ++line;
    if (line == expected.size() && line == resumed.trace.size()) {
        EXPECT_EQ(resumed.random, plain.random) << "the game's random sequence went otherwise";
        return;
    }
    std::string where = "before any load";
    size_t offset = line;
    if (offset >= plain.trace.size()) {
        offset -= plain.trace.size();
        for (auto t = ticks.rbegin(); t != ticks.rend(); ++t) {
            const size_t length = plain.trace.size() - static_cast<size_t>(*t);
            where = "after the load of tick " + std::to_string(*t);
            if (offset < length) break;
            offset -= length;
        }
    }
    ADD_FAILURE() << where << ": line " << line << " of " << expected.size() << " (" << resumed.trace.size()
                  << " written)\n  expected " << (line < expected.size() ? expected[line] : "(end)")
                  << "\n  written  " << (line < resumed.trace.size() ? resumed.trace[line] : "(end)");
}

TEST(Savestates, ALoadRunsOnAsTheRunThatSaved) {
    for (const char* name : {"crumble_in_the_blocks", "blockbuster", "a_grapple_a_day", "up_before_you_pogo",
                             "double_frost_gold", "canyon_fodder_fish", "lesson_grapple"})
        CheckLoadsRunAsSaved(name);
}

// A state from late in the run loaded into the level at an early tick: the
// level jumps ahead (blocks gone, bears out, the end's jingle) and runs on as
// the first run did from the later tick.
TEST(Savestates, ALaterStateLoadedIntoAnEarlierTickRunsOnFromIt) {
    for (const char* name : {"blockbuster", "lesson_grapple"}) {
        SCOPED_TRACE(name);
        const ReplayEntry r = Replay(name);
        const Commands commands = ReplayCommands(r);
        const Played plain = Play(r, commands);
        ASSERT_EQ(plain.code, headless::kExitOk) << plain.err;
        const int64_t n = static_cast<int64_t>(plain.trace.size());
        // Late: the end's messages while its jingle plays (a teaching level's fade).
        int64_t exitTick = 0;
        while (exitTick < n && Number(plain.trace[static_cast<size_t>(exitTick)], "result") == 0) ++exitTick;
        const int64_t early = 100, late = std::min(exitTick + 300, n - 100);

        auto [toEarly, afterEarly] = SplitAt(commands, early);
        auto [toLate, afterLate] = SplitAt(afterEarly, late - early);
        Commands script = toEarly;
        script.push_back(StateCommand(CommandKind::StateSave, "early"));
        script.insert(script.end(), toLate.begin(), toLate.end());
        script.push_back(StateCommand(CommandKind::StateSave, "late"));
        script.push_back(StateCommand(CommandKind::StateLoad, "early"));
        script.push_back(StateCommand(CommandKind::Wait, ""));
        script.back().count = 30;
        script.push_back(StateCommand(CommandKind::StateLoad, "late"));
        script.insert(script.end(), afterLate.begin(), afterLate.end());

        const Played jumped = Play(r, script);
        ASSERT_EQ(jumped.code, headless::kExitOk) << jumped.err;
        EXPECT_EQ(jumped.random, plain.random);
        ASSERT_EQ(jumped.trace.size(), static_cast<size_t>(late + 30 + (n - late)));
        // After the early state, its 30 ticks are the first run's too.
        EXPECT_TRUE(std::equal(plain.trace.begin() + early, plain.trace.begin() + early + 30,
                               jumped.trace.begin() + late));
        EXPECT_TRUE(std::equal(plain.trace.begin() + late, plain.trace.end(), jumped.trace.begin() + late + 30))
            << "first written after the jump: " << jumped.trace[static_cast<size_t>(late + 30)];
    }
}

TEST(Savestates, ASaveWhileTheLevelLoadsStopsTheRunNamingTheLine) {
    const ReplayEntry r = Replay("crumble_in_the_blocks");
    const headless::Script script = headless::ParseScript("wait 3\nstate-save a\nwait 10\n");
    ASSERT_FALSE(script.error);
    const Played p = Play(r, script.commands);
    EXPECT_EQ(p.code, headless::kExitBadInput);
    EXPECT_EQ(p.trace.size(), 3u);
    EXPECT_NE(p.err.find("script line 2: state-save a: the level is still loading"), std::string::npos) << p.err;
}

}  // namespace
