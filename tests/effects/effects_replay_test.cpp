// The effects only watch: every replay, played with effects full and with
// effects off, gives the same trace byte for byte and leaves the game's random
// generator in the same state (the generator has full period, so the same
// state from the same start means the same number of draws).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/settings.h"
#include "replay_list.h"
#include "run_mode.h"
#include "runner.h"
#include "platform/runner_script.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    std::string trace;
    uint32_t random = 0;
};

Played Play(const ReplayEntry& r, const char* effects) {
    EXPECT_EQ(GameSettings().Override("effects", effects), "");
    // Each run starts the game's sequence where a new program would.
    SetRandomState(1);
    headless::RunOptions options;
    options.dataDir = DATA_DIR;
    options.levelFile = (fs::path(DATA_DIR) / "Levels" / (r.map + ".map")).string();
    options.demo = r.demo;
    options.umbrella = r.umbrella;
    options.world = r.world;
    options.traceFile = "-";
    const headless::Script script = headless::ParseScript(ReadReplayText((fs::path(REPLAY_DIR) / r.script).string()));
    EXPECT_FALSE(script.error);
    std::unique_ptr<headless::RunMode> mode = headless::MakeLevelMode(options);
    std::ostringstream out, err;
    EXPECT_EQ(headless::RunScript(*mode, options, script, out, err), headless::kExitOk) << err.str();
    return {out.str(), RandomState()};
}

TEST(EffectsOnlyWatch, EveryReplayPlaysTheSameWithEffectsFullAndOff) {
    const std::vector<ReplayEntry> replays = ListReplays(REPLAY_DIR, DATA_DIR);
    ASSERT_GT(replays.size(), 20u);
    for (const ReplayEntry& r : replays) {
        SCOPED_TRACE(r.name);
        const Played full = Play(r, "full");
        const Played off = Play(r, "off");
        EXPECT_NE(full.trace.find("result "), std::string::npos);
        EXPECT_TRUE(full.trace == off.trace) << "the trace differs with effects off";
        EXPECT_EQ(full.random, off.random) << "the game's random generator was drawn otherwise";
    }
    GameSettings().Reset();
}

}  // namespace
