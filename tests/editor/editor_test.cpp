// The editor's level text, its undo history and the replay file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/sha256.h"
#include "edit_history.h"
#include "level/replay_file.h"
#include "level_document.h"
#include "platform/runner_script.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    // Binary mode keeps the line ends as they are, which the byte for byte comparison below
    // depends on.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kManifests = SKIVVLE_SOURCE_DIR "/content/world";

TEST(LevelDocument, EveryShippedLevelSavesBackByteIdentical) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKIVVLE_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".lvl") continue;
        ++levels;
        const std::string text = Read(entry.path());
        editor::LevelDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Load(text, entry.path().string(), error)) << error;
        EXPECT_EQ(doc.Text(), text) << entry.path();
        const editor::LevelDocument::Compiled compiled = doc.Compile(kManifests);
        EXPECT_TRUE(compiled.valid) << entry.path() << ": " << compiled.problem.message;
    }
    // Without this the test would pass on a folder that holds no levels at all.
    EXPECT_GT(levels, 0);
}

TEST(LevelDocument, UndoAndRedoGiveBackTheSameBytes) {
    editor::LevelDocument doc;
    editor::EditHistory history;
    // texts[i] is the document after step i and texts[0] the untouched one; both loops below index
    // into it.
    std::vector<std::string> texts = {doc.Text()};
    // Begin gets the text before the edit and End the text after it, however many changes lie
    // between. If End refuses, ASSERT_TRUE leaves only this lambda, and texts gains no entry for
    // that step.
    auto step = [&](auto&& edit) {
        history.Begin(doc.Text());
        edit();
        ASSERT_TRUE(history.End(doc.Text()));
        texts.push_back(doc.Text());
    };
    step([&] { doc.Set(3, 9, '#'), doc.Set(4, 9, '='), doc.Set(5, 9, 'B'); });  // one stroke
    step([&] { doc.Resize(0, 0, 4, 0); });
    // Arguments are left, top, right, bottom; negative ones cut. The 16 x 12 document became 20 x
    // 12 in the step before, and this makes it 19 x 13.
    step([&] { doc.Resize(-1, 2, 0, -1); });
    step([&] { doc.Set(1, 10, 'S'); });
    step([&] { doc.Set(12, 10, 'E'); });
    step([&] { doc.Set(8, 10, 'a'); });
    step([&] { doc.Set(2, 10, 'S'); });  // the start moves
    step([&] { doc.SetMedal(true); });
    // an edit that changes nothing is no step
    history.Begin(doc.Text());
    // The start already stands here, so the text is the same. If the history kept an entry for it,
    // the first undo below would give back the last text instead of the one before it.
    doc.Set(2, 10, 'S');
    EXPECT_FALSE(history.End(doc.Text()));

    std::string text = doc.Text();
    // Eight steps give nine texts, so i runs from 8 to 1 and the last undo gives back texts[0].
    // The next Undo has nothing left and must say so.
    for (size_t i = texts.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo(text));
        ASSERT_EQ(text, texts[i - 1]) << "undo to step " << i - 1;
        // what the editor does with the text: reads it back
        std::string error;
        ASSERT_TRUE(doc.Load(text, "", error)) << error;
        ASSERT_EQ(doc.Text(), text);
    }
    EXPECT_FALSE(history.Undo(text));
    for (size_t i = 1; i < texts.size(); ++i) {
        ASSERT_TRUE(history.Redo(text));
        ASSERT_EQ(text, texts[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(history.Redo(text));
    // a new edit after an undo drops what could be redone
    history.Undo(text);
    // The history still holds a step that could be redone at this point. Recording a different
    // text has to discard it, or Redo would bring back a text that does not follow from the new
    // edit.
    history.Begin(text);
    EXPECT_TRUE(history.End(text + "x"));
    EXPECT_FALSE(history.Redo(text));
}

TEST(LevelDocument, ResizesFromEverySideAndKeepsOneScreen) {
    editor::LevelDocument doc;
    doc.Set(0, 0, 'S');
    doc.header().bears.push_back({4, 6, 1, 0, 0});
    struct Case {
        int left, top, right, bottom;
        bool done;
        int width, height, sx, sy;  // where the start is afterwards
    };
    // The cases share one document and build on each other, so their order matters. From 16 x 12,
    // two columns on the left give 18 x 12 and move the start from column 0 to 2; later -1 and -2
    // turn 19 x 16 into 18 x 14 and the start from (2, 3) into (1, 1). A refused resize, including
    // one by nothing, must leave size and start alone.
    const Case cases[] = {
        {2, 0, 0, 0, true, 18, 12, 2, 0},  {0, 3, 0, 0, true, 18, 15, 2, 3},
        {0, 0, 1, 1, true, 19, 16, 2, 3},  {-1, -2, 0, 0, true, 18, 14, 1, 1},
        {0, 0, -3, 0, false, 18, 14, 1, 1},  // below 16 columns
        {0, 0, 0, -3, false, 18, 14, 1, 1},  // below 12 rows
        {0, 0, 0, 0, false, 18, 14, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.Resize(c.left, c.top, c.right, c.bottom), c.done) << c.left << c.top << c.right << c.bottom;
        EXPECT_EQ(doc.width(), c.width);
        EXPECT_EQ(doc.height(), c.height);
        EXPECT_EQ(doc.at(c.sx, c.sy), 'S');
    }
    // a bear of a `bear:` line moves with the grid
    EXPECT_EQ(doc.header().bears[0].column, 4 + 2 - 1);
    // Only changes on the left and top move what is in the grid, so the right and bottom amounts
    // do not appear: the bear goes from (4, 6) to (5, 7).
    EXPECT_EQ(doc.header().bears[0].row, 6 + 3 - 2);
    // the cut side is gone: shrinking from the left past the start drops it
    doc.Resize(-2, 0, 0, 0);
    // The search begins at "map:" so that a capital S in the header does not count. The cut took
    // columns 0 and 1, and the start stood in column 1; the width of 16 that remains is still
    // allowed.
    EXPECT_EQ(doc.Text().find('S', doc.Text().find("map:")), std::string::npos);
}

TEST(LevelDocument, ShowsTheCompilersComplaintAtItsTile) {
    struct Case {
        const char* what;
        // Each entry is a column and row with the character to put there, on top of a new
        // document.
        std::vector<std::pair<std::pair<int, int>, char>> put;
        int x, y;  // -1: about the level as a whole or its header
        const char* says;
    };
    const Case cases[] = {
        {"ready", {{{1, 9}, 'S'}, {{12, 9}, 'E'}}, -1, -1, ""},
        {"no start", {{{12, 9}, 'E'}}, 0, 0, "no start 'S'"},
        {"bear in the air", {{{1, 9}, 'S'}, {{12, 9}, 'E'}, {{6, 5}, 'a'}}, 6, 5, "no floor under it"},
        {"bear in a wall", {{{1, 9}, 'S'}, {{12, 9}, 'E'}, {{6, 9}, 'a'}, {{7, 8}, '#'}}, 6, 9, "no room"},
        {"medal exit in a plain level", {{{1, 9}, 'S'}, {{12, 9}, 'E'}, {{9, 4}, '3'}}, 9, 4, "in a plain level"},
    };
    for (const Case& c : cases) {
        editor::LevelDocument doc;
        for (const auto& [at, ch] : c.put) doc.Set(at.first, at.second, ch);
        const editor::LevelDocument::Compiled compiled = doc.Compile(kManifests);
        // Built and valid are separate answers: each of these levels can be built, even with a
        // complaint, but only the one without a message is valid.
        EXPECT_TRUE(compiled.built) << c.what;
        EXPECT_EQ(compiled.valid, std::string(c.says).empty()) << c.what;
        EXPECT_EQ(compiled.problem.x, c.x) << c.what;
        EXPECT_EQ(compiled.problem.y, c.y) << c.what;
        // An empty text is found in any string, so for "ready" this line checks nothing and the
        // valid flag and the -1 position do the work.
        EXPECT_NE(compiled.problem.message.find(c.says), std::string::npos) << c.what << ": " << compiled.problem.message;
    }
    // a medal level counts its fish
    editor::LevelDocument doc;
    doc.Set(1, 9, 'S');
    doc.Set(12, 9, 'E');
    doc.SetMedal(true);
    // Switching to a medal level turned the plain exit 'E' into the first medal exit '1', so the
    // compiler now misses '2'.
    EXPECT_EQ(doc.at(12, 9), '1');
    const auto compiled = doc.Compile(kManifests);
    EXPECT_NE(compiled.problem.message.find("no exit '2'"), std::string::npos) << compiled.problem.message;
}

TEST(ReplayFile, HeaderReadsBackAndRefusesWhatIsNoReplay) {
    ReplayInfo info;
    // The length leaves out the terminating zero, so the hash is that of the three letters, a
    // well-known test value.
    info.mapSha256 = Sha256Hex(reinterpret_cast<const uint8_t*>("abc"), 3);
    EXPECT_EQ(info.mapSha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    info.umbrella = 3;
    info.world = 4;
    info.demo = 2;
    info.result = 16;
    info.ticks = 1234;
    // The argument is in seconds since 1970: 951782400 / 86400 is 11016 days, 10957 up to 1
    // January 2000 and 59 more. It checks that 2000 counts as a leap year.
    info.date = IsoDate(951782400);  // 29 February 2000
    EXPECT_EQ(info.date, "2000-02-29T00:00:00Z");
    const std::string text = FormatReplay(info, "hold right\nwait 5\n");
    ReplayInfo back;
    ASSERT_EQ(ParseReplayHeader(text, back), "");
    EXPECT_EQ(back.mapSha256, info.mapSha256);
    EXPECT_EQ(back.umbrella, 3);
    EXPECT_EQ(back.world, 4);
    EXPECT_EQ(back.demo, 2);
    EXPECT_EQ(back.result, 16);
    EXPECT_EQ(back.ticks, 1234);
    EXPECT_EQ(back.game, kGameVersion);
    EXPECT_FALSE(back.controls);  // none written: the level began as in a new program
    EXPECT_FALSE(back.random);
    // The whole file goes to the script parser, header included, so the header lines must be
    // harmless to it.
    EXPECT_FALSE(headless::ParseScript(text).error);

    // What the game carried into the level.
    info.controls = ControlCounters{3, 0, 12};
    // Larger than the highest signed 32-bit value, 2147483647, so it comes back intact only if it
    // is read as unsigned.
    info.random = 4000000000u;
    ASSERT_EQ(ParseReplayHeader(FormatReplay(info, ""), back), "");
    ASSERT_TRUE(back.controls);
    EXPECT_EQ(back.controls->leftTapWindow, 3);
    EXPECT_EQ(back.controls->rightTapWindow, 0);
    EXPECT_EQ(back.controls->inputLockout, 12);
    EXPECT_EQ(back.random, 4000000000u);

    // A good map line for the cases below, so that each is refused for its own defect and not for
    // a missing hash.
    const std::string hash = "# map " + info.mapSha256 + "\n";
    const struct {
        std::string text;
        const char* says;
    } bad[] = {
        {"hold right\n", "not a replay"},
        {"# skivvle-replay 2\n" + hash + "# result 14\n", "version"},
        {"# skivvle-replay 1\n# map abc\n# result 14\n", "hash"},
        {"# skivvle-replay 1\n# result 14\n", "names no map"},
        {"# skivvle-replay 1\n" + hash, "no '# result'"},
        {"# skivvle-replay 1\n" + hash + "# result 14\n# ticks many\n", "ticks"},
        {"# skivvle-replay 1\n" + hash + "# result 14\n# demo x\n", "demo"},
        {"# skivvle-replay 1\n" + hash + "# result 14\n# controls 1 2\n", "controls needs three"},
        {"# skivvle-replay 1\n" + hash + "# result 14\n# controls 1 -2 3\n", "controls needs three"},
        {"# skivvle-replay 1\n" + hash + "# result 14\n# random -1\n", "random needs"},
    };
    for (const auto& b : bad) {
        ReplayInfo out;
        const std::string why = ParseReplayHeader(b.text, out);
        EXPECT_NE(why.find(b.says), std::string::npos) << b.text << " -> " << why;
    }
}

TEST(ReplayFile, RecorderGivesTheKeysOfEachTick) {
    ReplayRecorder r;
    r.Tick({});
    r.Tick({205});
    r.Tick({205});
    r.Tick({205, 57});
    r.Tick({57}, {44});  // Z went down and up within the tick
    r.Tick({});
    r.Tick({});
    EXPECT_EQ(r.ticks(), 7);
    // The waits add up to the seven ticks: 1 with nothing held, 2 with right, 1 with right and
    // space, 1 taken by "press z" itself, then 2 with nothing. That is why no wait stands between
    // "press z" and "release space", although space was still held in that tick.
    EXPECT_EQ(r.Script(), "wait 1\nhold right\nwait 2\nhold space\nwait 1\nrelease right\npress z\nrelease space\nwait 2\n");
    const headless::Script script = headless::ParseScript(r.Script());
    ASSERT_FALSE(script.error);
}

}  // namespace
