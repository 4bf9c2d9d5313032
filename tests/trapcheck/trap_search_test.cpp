// The checker on a small map: a chamber under a hole in the ground that he
// can fall into and never leave, the same chamber with two ledges that lead
// out, and a run whose jump comes at the last tick it can.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level/custom_level.h"
#include "level_play.h"
#include "source_compiler.h"
#include "tolerance.h"
#include "trap_search.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(TRAPCHECK_FIXTURES) + "/" + name; }

std::string Text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

solver::LevelSetup MapSetup(const std::string& map) {
    SetLevelSourceCompiler(mapc::CompileForGame);
    solver::LevelSetup setup;
    setup.map = Fixture(map);
    setup.dataDir = DATA_DIR;
    return setup;
}

solver::BranchMode Branch() {
    return solver::Branching::SavestatesAvailable() ? solver::BranchMode::Savestate : solver::BranchMode::Prefix;
}

solver::SearchReport Search(const std::string& map) {
    solver::SearchOptions options;
    options.branch = Branch();
    return solver::SearchTraps(MapSetup(map), {{"route", Text(Fixture("pit_route.txt"))}}, options);
}

TEST(TrapSearch, FindsTheChamberAndTheScriptThatFallsIn) {
    const solver::SearchReport report = Search("pit_trap.lvl");
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(report.traps.size(), 1u);
    const solver::Trap& trap = report.traps[0];
    EXPECT_TRUE(trap.proven);
    EXPECT_EQ(solver::DescribeRegion(trap.region), "columns 10-20, rows 13");

    // The script, played as it stands, leaves him on the chamber's floor.
    solver::LevelPlay play(MapSetup("pit_trap.lvl"));
    play.Restart();
    ASSERT_TRUE(play.Run(trap.script)) << play.problem();
    EXPECT_TRUE(play.standing());
    EXPECT_EQ(play.spot().y, 13);
    EXPECT_GE(play.spot().x, 10);
    EXPECT_LE(play.spot().x, 20);
}

TEST(TrapSearch, LedgesUnderTheHoleLeadOut) {
    const solver::SearchReport report = Search("pit_ladder.lvl");
    EXPECT_TRUE(report.problems.empty());
    EXPECT_TRUE(report.traps.empty()) << solver::DescribeRegion(report.traps[0].region);
    EXPECT_GT(report.searches, 0);  // he did fall in, and found the way out
}

TEST(Tolerance, ALateJumpLosesTheMovesThatMakeItLater) {
    const solver::ToleranceReport r = solver::MeasureTolerance(MapSetup("pit_trap.lvl"), Text(Fixture("pit_late_jump.txt")), Branch());
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.baseResult, 17);
    EXPECT_EQ(r.inputs, 3);
    EXPECT_EQ(r.shifts, 6);
    // running a tick earlier, or jumping a tick later, drops him into the hole
    ASSERT_EQ(r.failures.size(), 2u);
    EXPECT_EQ(r.failures[0].input, 0);
    EXPECT_EQ(r.failures[0].by, -1);
    EXPECT_EQ(r.failures[1].input, 1);
    EXPECT_EQ(r.failures[1].by, 1);
}

// Going back by savestate and by replaying the script give the same runs.
TEST(Tolerance, SavestatesAndReplayedScriptsAgree) {
    if (!solver::Branching::SavestatesAvailable()) GTEST_SKIP() << "this build has no savestates";
    const std::string route = Text(Fixture("pit_late_jump.txt"));
    const solver::ToleranceReport byState =
        solver::MeasureTolerance(MapSetup("pit_trap.lvl"), route, solver::BranchMode::Savestate);
    const solver::ToleranceReport byScript =
        solver::MeasureTolerance(MapSetup("pit_trap.lvl"), route, solver::BranchMode::Prefix);
    ASSERT_EQ(byState.failures.size(), byScript.failures.size());
    for (size_t i = 0; i < byState.failures.size(); ++i) {
        EXPECT_EQ(byState.failures[i].input, byScript.failures[i].input);
        EXPECT_EQ(byState.failures[i].by, byScript.failures[i].by);
    }
    EXPECT_EQ(byState.same, byScript.same);
}

}  // namespace
