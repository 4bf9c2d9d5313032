/*
 * Builds the closing text once and hands the same list to every caller. CreditsLines fills it on
 * first use through buildCredits, which sets down the fixed text, adds the table from
 * referenceLines in blocks of four, and closes with blank lines and the last words. Empty strings
 * are the vertical spacing, since a line keeps its height on the screen without any text. The
 * number of lines matters too: the ending works out from it when the scroll is over.
 */
#include "screens/credits.h"

namespace {

// n must not be negative: the cast would turn -1 into a huge size and the string's constructor
// would throw.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Times of the team's own runs through the twenty levels, one column a runner.
std::vector<std::string> referenceLines() {
    // Four times need five gaps: gaps[0] stands between the name and the first time, gaps[e + 1]
    // after time e, so the last one trails the line.
    struct Row {
        std::string level;
        const char* entries[4];
        std::string gaps[5];
    };
    // The gaps are set row by row, not worked out from the name's length. "Off in a Flurry" has 15
    // characters and 17 blanks, so its first time starts at index 32; "Crumble in the Blocks" has
    // 21 and 7 and starts at 28. A changed name or time needs its gaps looked at again.
    const Row rows[20] = {
        {"Off in a Flurry", {"0:32", "0:27", "0:30", "0:20"}, {blanks(17), blanks(8), blanks(10), blanks(12), blanks(4)}},
        {"Crumble in the Blocks", {"0:42", "0:30", "0:35", "0:23"}, {blanks(7), blanks(8), blanks(10), blanks(12), blanks(5)}},
        {"Go with the Floe", {"0:32", "0:37", "0:38", "0:26"}, {blanks(14), blanks(8), blanks(11), blanks(11), blanks(3)}},
        {"Double-Frost", {"0:30 S", "0:11 S", "0:13 S", "0:17 P"}, {blanks(17), blanks(5), blanks(9), blanks(10), blanks(4)}},
        {"Skating Ring", {"1:04", "0:17", "0:15", "0:06"}, {blanks(19), blanks(8), blanks(11), "\t" + blanks(6), blanks(5)}},
        {"Negative 45 Degrees", {"1:10", "0:21", "0:23", "0:21"}, {blanks(10), blanks(8), blanks(11), blanks(12), blanks(4)}},
        {"Arroyo Pain", {"2:47", "0:39", "0:40", "0:31"}, {blanks(20), blanks(7), blanks(11), blanks(11), blanks(4)}},
        {"Flipping the Rift", {"---", "---", "---", "---"}, {blanks(14), blanks(8), blanks(11), blanks(12), blanks(8)}},
        {"Low and Be Cold", {"0:50", "0:19", "0:25", "0:14"}, {blanks(13), blanks(8), blanks(11), blanks(11), blanks(7)}},
        {"Icyclic Redundancy", {"5:13", "0:26", "0:28", "0:20"}, {blanks(12), blanks(8), blanks(10), blanks(11), blanks(5)}},
        {"A Grapple a Day\x85", {"12:08", "0:20", "0:41", "0:15"}, {blanks(12), blanks(8), blanks(10), blanks(12), blanks(6)}},
        {"The Path Less Frozen", {"0:32 B", "0:47 S", "1:00 G", "1:00 P"}, {blanks(8), blanks(6), blanks(7), blanks(8), blanks(6)}},
        {"Of Ice and Glen", {"1:17", "0:54", "1:01", "0:43"}, {blanks(16), blanks(9), blanks(10), blanks(12), blanks(4)}},
        {"Blockbuster", {"3:45", "0:54", "0:55", "0:35"}, {blanks(21), blanks(8), blanks(10), blanks(10), blanks(4)}},
        {"Glacier Racer", {"1:02", "0:16", "0:17", "0:17"}, {blanks(19), blanks(8), blanks(10), blanks(11), blanks(5)}},
        {"Canyon Fodder", {"3:00 S", "1:44 G", "2:10 G", "1:15 P"}, {blanks(16), blanks(5), blanks(7), blanks(8), blanks(6)}},
        {"Up Before You Po-Go", {"2:28", "0:52", "1:35", "0:44"}, {blanks(8), blanks(8), blanks(9), blanks(12), blanks(7)}},
        {"Wemble Hooks", {"2:18", "0:46", "0:59", "0:44"}, {blanks(19), blanks(8), blanks(9), blanks(12), blanks(6)}},
        {"Stalactight Spot", {"1:38", "0:31", "0:47", "0:27"}, {blanks(16), blanks(8), blanks(9), blanks(12), blanks(6)}},
        {"Penguin, Lose, or Draw", {"---", "0:52 S", "1:15 P", "1:00 P"}, {blanks(7), blanks(7), blanks(6), blanks(11), blanks(5)}},
    };
    std::vector<std::string> lines;
    for (const Row& row : rows) {
        std::string line = row.level + row.gaps[0];
        // An entry is a plain char pointer; the sum works because the gap on its right is a
        // std::string.
        for (int e = 0; e < 4; ++e) line += row.entries[e] + row.gaps[e + 1];
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> buildCredits() {
    std::vector<std::string> lines = {
        "SKIVVLE", "", "", "CREATED BY", "The Skivvle Team", "",
        "DESIGNERS",
        "The Skivvle Team",
        "who drew up the world maps and the shop,",
        "the levels and their puzzles,",
        "the penguin and his umbrella,",
        "the polar bears,",
        "and the tutorials",
        "",
        "ARTIST", "The Skivvle Team, drawing with Cairo and FreeType", "",
        "MUSICIAN", "The Skivvle Team, encoding with LAME", "",
        "LEVEL DESIGNER", "The Skivvle Team", "",
        "PROGRAMMING", "The Skivvle Team", "on SDL2 and SDL2_mixer", "tested with GoogleTest and Google Benchmark", "",
        "ORIGINAL CHARACTER DESIGN", "The Skivvle Team", "",
        "PROJECT LEAD", "The Skivvle Team", "",
        "STORY", "The Skivvle Team", "",
        "LEVEL EDITOR", "The Skivvle Team, building with CMake", "",
        "PUNS", "The Skivvle Team", "",
        "WRITING THESE CREDITS", "The Skivvle Team", "", "", "",
        "SPECIAL THANKS TO", "",
        "SDL2 and SDL2_mixer for the window, the keys and the sound",
        "libpng, zlib, libjpeg-turbo and giflib for the pictures",
        "Cairo, FreeType and the DejaVu fonts for the drawing",
        "LAME for the music",
        "GoogleTest, Google Benchmark and CMake for the testing",
        "Wemble the Penguin for agreeing to star in our game",
        "And you! For beating our game!", "", "",
        "Thanks for playing, from everyone at The Skivvle Team!", "", "", "",
        "Can you beat the times of The Skivvle Team?", "",
        "Level                              Run 1     Run 2     Run 3     Run 4",
    };
    const std::vector<std::string> reference = referenceLines();
    // Five groups of four use up the twenty rows exactly, so these bounds must change with the
    // table. Group 2 takes rows 8 to 11; with 66 lines before the table, row 10 lands at index 66
    // + 10 rows + 2 blank lines = 78.
    for (int group = 0; group < 5; ++group) {
        if (group > 0) lines.push_back("");
        for (int i = 0; i < 4; ++i) lines.push_back(reference[4 * group + i]);
    }
    for (int i = 0; i < 5; ++i) lines.push_back("");
    lines.push_back("The END");
    return lines;
}

}  // namespace

const std::vector<std::string>& CreditsLines() {
    // A local static is built at the first call and lives until the program ends, so the reference
    // stays valid and drawing can ask for it each frame without rebuilding the text.
    static const std::vector<std::string> lines = buildCredits();
    return lines;
}
