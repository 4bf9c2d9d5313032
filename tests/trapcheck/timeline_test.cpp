// A script as a timeline of key edges: read, cut, written back and moved, and
// played from the timeline every replay ends as its own script does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level_play.h"
#include "level/custom_level.h"
#include "level/level.h"
#include "replay_list.h"
#include "source_compiler.h"
#include "timeline.h"

namespace {

using solver::Edge;
using solver::ReadTimeline;
using solver::Timeline;

std::string Edges(const Timeline& t) {
    std::ostringstream s;
    for (const Edge& e : t.edges) s << e.tick << " " << e.line << " [" << e.input << "]; ";
    return s.str();
}

TEST(Timeline, ReadsEachEdgeAtItsTick) {
    struct Case {
        const char* script;
        const char* edges;
        int64_t length;
        int inputs;
        bool untilResult;
    };
    const Case cases[] = {
        {"wait 5\nhold right space\nwait 3\nrelease space\nuntil-result\n",
         "5 hold right [0]; 5 hold space [1]; 8 release space [2]; ", 8, 3, true},
        // a press is one input of two edges, and its tick passes
        {"# a comment\nwait 2\npress space\nwait 4\n", "2 hold space [0]; 3 release space [0]; ", 7, 1, false},
        {"press left right\n", "0 hold left [0]; 1 release left [0]; 0 hold right [1]; 1 release right [1]; ", 1, 2,
         false},
    };
    for (const Case& c : cases) {
        const Timeline t = ReadTimeline(c.script);
        EXPECT_EQ(t.problem, "") << c.script;
        EXPECT_EQ(Edges(t), c.edges) << c.script;
        EXPECT_EQ(t.length, c.length) << c.script;
        EXPECT_EQ(t.inputs, c.inputs) << c.script;
        EXPECT_EQ(t.untilResult, c.untilResult) << c.script;
    }
    EXPECT_NE(ReadTimeline("wait 3\nclick 10 10\n").problem, "");
    EXPECT_NE(ReadTimeline("until-result\nwait 3\n").problem, "");
}

TEST(Timeline, CutsAndWritesBack) {
    const Timeline t = ReadTimeline("wait 5\nhold right\nwait 2\npress space\nwait 3\nuntil-result\n");
    EXPECT_EQ(solver::ScriptOf(t), "wait 5\nhold right\nwait 2\nhold space\nwait 1\nrelease space\nwait 3\nuntil-result\n");
    EXPECT_EQ(solver::ScriptUpTo(t, 7), "wait 5\nhold right\nwait 2\n");
    EXPECT_EQ(solver::ScriptUpTo(t, 8), "wait 5\nhold right\nwait 2\nhold space\nwait 1\n");
}

TEST(Timeline, MovesOneInputAlone) {
    const Timeline t = ReadTimeline("hold right\nwait 4\nhold space\nwait 1\nrelease space\nwait 2\npress z\n");
    // a tap moves whole; nothing goes before the first tick
    EXPECT_EQ(Edges(solver::Shifted(t, 3, -1)),
              "0 hold right [0]; 4 hold space [1]; 5 release space [2]; 6 hold z [3]; 7 release z [3]; ");
    EXPECT_EQ(solver::Shifted(t, 0, -1).edges[0].tick, 0);
    // a hold moved onto its release's tick stays before it: the key is down for no tick
    EXPECT_EQ(Edges(solver::Shifted(t, 1, 1)),
              "0 hold right [0]; 5 hold space [1]; 5 release space [2]; 7 hold z [3]; 8 release z [3]; ");
    EXPECT_EQ(Edges(solver::Shifted(t, 2, -1)),
              "0 hold right [0]; 4 hold space [1]; 4 release space [2]; 7 hold z [3]; 8 release z [3]; ");
}

// What the level tools play from a timeline is what the runner plays from the script.
TEST(Timeline, EveryReplayEndsAsItsScriptDoes) {
    SetLevelSourceCompiler(mapc::CompileForGame);
    const std::vector<ReplayEntry> replays = ListReplays(REPLAY_DIR, DATA_DIR);
    ASSERT_FALSE(replays.empty());
    for (const ReplayEntry& r : replays) {
        solver::LevelSetup setup;
        setup.map = std::string(DATA_DIR) + "/Levels/" + r.map + ".map";
        setup.dataDir = DATA_DIR;
        setup.umbrella = r.umbrella;
        setup.world = r.world;
        setup.demo = r.demo;
        const std::string text = ReadReplayText(std::string(REPLAY_DIR) + "/" + r.script);
        const Timeline t = ReadTimeline(text);
        ASSERT_EQ(t.problem, "") << r.name;
        int endings[2][3] = {};
        const std::string scripts[2] = {text, solver::ScriptOf(t)};
        for (int i = 0; i < 2; ++i) {
            solver::LevelPlay play(setup);
            play.Restart();
            ASSERT_TRUE(play.Run(scripts[i])) << r.name << ": " << play.problem();
            endings[i][0] = play.finalResult();
            endings[i][1] = static_cast<int>(play.ticks());
            endings[i][2] = play.level() != nullptr ? play.level()->fishCollected : -1;
        }
        EXPECT_NE(endings[0][0], 0) << r.name;
        EXPECT_EQ(endings[0][0], endings[1][0]) << r.name;
        EXPECT_EQ(endings[0][1], endings[1][1]) << r.name;
        EXPECT_EQ(endings[0][2], endings[1][2]) << r.name;
    }
}

}  // namespace
