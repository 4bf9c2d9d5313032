// A replay made in the game starts the runner's level where the game's level
// began: the double-tap windows, the lock-out and the random sequence that
// the levels before it left, as its header gives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/random.h"
#include "level/level_file.h"
#include "level/replay_file.h"
#include "platform/runner_script.h"
#include "replay_check.h"
#include "run_mode.h"
#include "runner.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    std::vector<std::string> trace;
    uint32_t random = 0;
};

Played PlayReplay(const ReplayInfo& info, const std::string& script) {
    const std::string text = FormatReplay(info, script);
    headless::RunOptions options;
    options.levelFile = (fs::path(DATA_DIR) / "Levels" / "level1-1.map").string();
    options.dataDir = DATA_DIR;
    options.traceFile = "-";
    EXPECT_EQ(headless::CheckReplay(text, "run.rep", DATA_DIR, options), "");
    std::unique_ptr<headless::RunMode> mode = headless::MakeLevelMode(options);
    std::ostringstream out, err;
    EXPECT_EQ(headless::RunScript(*mode, options, headless::ParseScript(text), out, err), headless::kExitOk)
        << err.str();
    Played run;
    run.random = RandomState();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.trace.push_back(line);
    return run;
}

// The penguin's speed on the play tick whose clock reads `elapsed`.
double SpeedAt(const Played& run, int elapsed) {
    const std::string key = "\"elapsedTicks\":" + std::to_string(elapsed) + ",";
    for (const std::string& line : run.trace) {
        if (line.find(key) == std::string::npos) continue;
        const size_t at = line.find("\"velocityX\":");
        return std::strtod(line.c_str() + at + 12, nullptr);
    }
    ADD_FAILURE() << "no tick with the clock at " << elapsed;
    return 0;
}

TEST(ReplayStart, TheHeadersCountersAndRandomStateStartTheLevel) {
    MapData map;
    ASSERT_EQ(readMapFile(std::fopen((fs::path(DATA_DIR) / "Levels" / "level1-1.map").string().c_str(), "rb"), map), "");
    ReplayInfo info;
    info.mapSha256 = MapSha256(map);
    info.result = 0;
    const std::string script = "hold right\nwait 400\n";

    const Played fresh = PlayReplay(info, script);
    info.controls = ControlCounters{0, 0, 40};  // a wall jump just before the exit of the level before
    info.random = 12345;
    const Played carried = PlayReplay(info, script);

    EXPECT_GT(SpeedAt(fresh, 5), 0.0);
    for (int elapsed : {1, 20, 40}) EXPECT_EQ(SpeedAt(carried, elapsed), 0.0) << elapsed;
    EXPECT_GT(SpeedAt(carried, 45), 0.0);
    EXPECT_NE(fresh.random, carried.random);  // the snow fell otherwise
}

}  // namespace
