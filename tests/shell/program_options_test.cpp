/*
 * Feeds argument lists to ParseProgramOptions, which fills the options passed in and returns an
 * empty string when it accepts them or the complaint when it does not.
 */
#include "shell/program_options.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> args;
    std::string problem;  // "" when the line is accepted
    std::string dataDir;
    // Empty when neither --fullscreen nor --windowed was given, which keeps a stated choice of
    // windowed (false) distinct from no choice.
    std::optional<bool> fullscreen;
    bool help = false;
};

TEST(ProgramOptions, ReadsTheGamesCommandLine) {
    const Case cases[] = {
        {{}, "", "", std::nullopt},
        {{"--data", "/opt/data"}, "", "/opt/data", std::nullopt},
        {{"--data=/opt/data", "--fullscreen"}, "", "/opt/data", true},
        {{"--fullscreen", "--windowed"}, "", "", false},  // the last one wins
        {{"--help"}, "", "", std::nullopt, true},
        {{"--data"}, "--data needs a folder", "", std::nullopt},
        {{"--play"}, "--play needs a file", "", std::nullopt},
        {{"--replay", ""}, "--replay needs a file", "", std::nullopt},
        {{"--levels", ""}, "--levels needs a folder", "", std::nullopt},
        {{"--data="}, "--data needs a folder", "", std::nullopt},
        {{"--full"}, "unknown option '--full'", "", std::nullopt},
        {{"level1-1.map"}, "unexpected argument 'level1-1.map'", "", std::nullopt},
    };
    for (const Case& c : cases) {
        ProgramOptions options;
        const std::string problem = ParseProgramOptions(c.args, options);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(problem, c.problem) << line;
        // A refused line is checked by its message alone; what it left in the options is not
        // compared.
        if (!problem.empty()) continue;
        EXPECT_EQ(options.dataDir, c.dataDir) << line;
        EXPECT_EQ(options.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(options.help, c.help) << line;
    }
}

// --levels adds to a list in the order given, here a and then b, while --play and --replay hold
// one file each.
TEST(ProgramOptions, KeepsEveryCustomLevelFolderAndTheLevelToPlay) {
    ProgramOptions options;
    ASSERT_EQ(ParseProgramOptions({"--levels", "a", "--play", "a/one.lvl", "--levels", "b", "--replay", "r.rep"}, options),
              "");
    EXPECT_EQ(options.levelFolders, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(options.playFile, "a/one.lvl");
    EXPECT_EQ(options.replayFile, "r.rep");
}

}  // namespace
