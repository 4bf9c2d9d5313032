// The runner driving a small demo game: input as the game sees it tick by
// tick, the virtual clock, quitting, results, state waits and shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_mode.h"
#include "platform/kit_state.h"
#include "platform/script_feed.h"
#include "runner.h"

namespace {

namespace fs = std::filesystem;

// What one run of the runner left behind. The code starts at -1, which no test here expects, so a
// value that was never filled in can't pass for a result.
struct Outcome {
    int code = -1;
    // Split at newlines with the newlines dropped; a level result, if the run has one, follows the
    // trace lines.
    std::vector<std::string> lines;  // standard output, trace first
    std::string err;
};

// Runs a script against the given demo and splits what it wrote. The trace goes to standard output
// unless the caller names a file, so most tests can count `lines` as ticks. The demo belongs to
// the caller, who reads its call counters afterwards. A script that failed to parse isn't caught
// here: RunScript gets it as it is and reports it through the code and `err`.
Outcome Play(DemoMode& demo, const std::string& text, headless::RunOptions options = {}) {
    if (options.traceFile.empty()) options.traceFile = "-";
    std::ostringstream out, err;
    Outcome o;
    o.code = headless::RunScript(demo, options, headless::ParseScript(text), out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) o.lines.push_back(line);
    o.err = err.str();
    return o;
}

// Builds the trace line expected for one tick. Tests compare whole strings, so field order and
// spacing must match the demo's TraceLine exactly. The clock is fixed at 0, which holds only for
// ticks before 60.
std::string Input(int tick, const char* pressed, const char* held, const char* queue, bool any,
                  int mx, int my, bool clicked, bool down) {
    std::ostringstream s;
    s << "{\"tick\":" << tick << ",\"pressed\":" << pressed << ",\"held\":" << held
      << ",\"queue\":" << queue << ",\"any\":" << (any ? "true" : "false") << ",\"mouseX\":" << mx
      << ",\"mouseY\":" << my << ",\"clicked\":" << (clicked ? "true" : "false")
      << ",\"down\":" << (down ? "true" : "false") << ",\"clock\":0}";
    return s.str();
}

// Gives a path of its own to each test and name, and deletes what an earlier run left there. It
// doesn't create the folder: a caller that needs it to exist must do so itself. Call it only from
// inside a running test, since current_test_info() is null elsewhere.
fs::path TempFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() /
                 ("skivvle-headless-" + std::string(::testing::UnitTest::GetInstance()
                                                        ->current_test_info()
                                                        ->name()) +
                  "-" + name);
    fs::remove_all(p);
    return p;
}

// Binary mode keeps newline bytes as they are in the file. A file that can't be opened reads as an
// empty string, so callers check the size or content as well.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `wait` runs its count of ticks, `press` and `click` run one each, and the other commands here
// only change the input for the next tick. That makes 2 + 1 + 1 + 1 + 2 + 1 = 8 ticks.
TEST(Runner, KeysAndMouseReachTheGameTickByTick) {
    DemoMode demo;
    Outcome o = Play(demo,
                     "# two keys at once, one of them by scan code\n"
                     "hold left #57   # space\n"
                     "wait 2\n"
                     "press z\n"
                     "release left\n"
                     "wait 1\n"
                     "release #57\n"
                     "click 100 50\n"
                     "mouse-down 7 8\n"
                     "wait 2\n"
                     "mouse-up\n"
                     "mouse 3 4\n"
                     "wait 1\n");
    ASSERT_EQ(o.code, 0) << o.err;
    // `pressed` and `held` are in ascending scan code order, while `queue` keeps the order of the
    // script: left (203) came before #57 in tick 1. The click of tick 5 is let go before tick 6,
    // or mouse-down would not count as a new click there.
    std::vector<std::string> expected = {
        Input(1, "[57,203]", "[57,203]", "[203,57]", true, 0, 0, false, false),
        Input(2, "[]", "[57,203]", "[]", false, 0, 0, false, false),
        Input(3, "[44]", "[44,57,203]", "[44]", true, 0, 0, false, false),
        Input(4, "[]", "[57]", "[]", false, 0, 0, false, false),
        Input(5, "[]", "[]", "[]", false, 100, 50, true, true),
        Input(6, "[]", "[]", "[]", false, 7, 8, true, true),
        Input(7, "[]", "[]", "[]", false, 7, 8, false, true),
        Input(8, "[]", "[]", "[]", false, 3, 4, false, false),
    };
    EXPECT_EQ(o.lines, expected);
    EXPECT_EQ(demo.initCalls, 1);
    EXPECT_EQ(demo.drawCalls, 8);
    EXPECT_EQ(demo.cleanupCalls, 1);
}

TEST(Runner, CalendarClockIsTicksOverSixtyAndNoPixelsWithoutShots) {
    DemoMode demo;
    Outcome o = Play(demo, "wait 121\n");
    ASSERT_EQ(o.code, 0) << o.err;
    ASSERT_EQ(o.lines.size(), 121u);
    // Line i holds tick i + 1. The closing brace in the pattern ends the number, so a clock of 10
    // can't match 1. The division rounds down: 59/60 is 0, 60/60 is 1 and 121/60 is 2.
    EXPECT_NE(o.lines[58].find("\"clock\":0}"), std::string::npos);   // tick 59
    EXPECT_NE(o.lines[59].find("\"clock\":1}"), std::string::npos);   // tick 60
    EXPECT_NE(o.lines[120].find("\"clock\":2}"), std::string::npos);  // tick 121
    EXPECT_FALSE(demo.drewPixels);
}

// The press of q is tick 3, which still gets its trace line. The commands after it are dropped,
// and the pending until-result doesn't turn the quit into a failure.
TEST(Runner, QuitRunsCleanupOnceAndEndsTheScript) {
    DemoMode demo;
    Outcome o = Play(demo, "wait 2\npress q\nwait 50\nuntil-result\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.lines.size(), 3u);
    EXPECT_EQ(demo.drawCalls, 2);  // the quitting tick is not drawn
    EXPECT_EQ(demo.cleanupCalls, 1);
}

TEST(Runner, UntilResultStopsAtTheResultWhichIsTheLastLine) {
    DemoMode demo;
    Outcome o = Play(demo, "wait 3\nhold r\nuntil-result\nrelease r\n");
    ASSERT_EQ(o.code, 0) << o.err;
    // Three ticks of waiting, the tick in which R gives the result, and the result line itself.
    // `hold r` runs no tick of its own.
    ASSERT_EQ(o.lines.size(), 5u);
    EXPECT_EQ(o.lines[3].rfind("{\"tick\":4,", 0), 0u);
    EXPECT_EQ(o.lines.back(), "result 14 seconds 3 fish 7");
}

// Unlike a malformed line, this is found only when the command is reached: the two ticks before it
// run and are traced, and the wait after it never starts.
TEST(Runner, SavestatesAreRefusedOutsideALevelAndStopTheRun) {
    DemoMode demo;
    Outcome o = Play(demo, "wait 2\nstate-save a\nwait 5\n");
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.lines.size(), 2u);
    EXPECT_NE(o.err.find("script line 2: state-save a: savestates need --level"), std::string::npos) << o.err;
}

TEST(Runner, UntilState) {
    struct Case {
        const char* script;
        int code;
        size_t ticks;
        const char* message;
    };
    // The third case runs 1 tick of waiting plus the limit of 5, so 6 in all, and shows that the
    // state's name is read without regard to case. In the last, Q ends the game in its first tick,
    // so the wait can't be met.
    const Case cases[] = {
        {"wait 2\nhold enter\nuntil-state PLAYING 5\n", 0, 3, ""},
        {"until-state TITLE 5\n", 0, 0, ""},  // already there: no tick runs
        {"wait 1\nuntil-state playing 5\n", 3, 6, "script line 2: until-state PLAYING: still TITLE after 5 ticks"},
        {"hold q\nuntil-state PLAYING\n", 3, 1, "script line 2: until-state PLAYING: the game ended first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DemoMode demo;
        Outcome o = Play(demo, c.script);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.lines.size(), c.ticks);
        // An empty message is found in any text, so the cases that succeed don't check the error
        // output.
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(demo.cleanupCalls, 1);
    }
}

TEST(Runner, ShotsAreTheSameBytesOnEveryRun) {
    const std::string script = "mouse 10 10\nwait 1\nshot first\nmouse 500 300\nwait 1\nshot second\n";
    std::string first[2], second[2];
    // Each run gets a new game and a new folder, so nothing carries over in the demo or on disk.
    for (int run = 0; run < 2; ++run) {
        fs::path dir = TempFolder(std::to_string(run));
        DemoMode demo;
        headless::RunOptions options;
        options.shotsDir = dir.string();
        Outcome o = Play(demo, script, options);
        ASSERT_EQ(o.code, 0) << o.err;
        EXPECT_TRUE(demo.drewPixels);
        first[run] = ReadBytes(dir / "first.png");
        second[run] = ReadBytes(dir / "second.png");
        fs::remove_all(dir);
    }
    // Two missing files would both read as empty and compare equal, so the size is checked first.
    // The next line compares the PNG signature.
    ASSERT_GT(first[0].size(), 8u);
    EXPECT_EQ(first[0].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(second[0], second[1]);
    EXPECT_NE(first[0], second[0]);  // the square moved
}

// A shot that can't be taken is a note, not an error: the code stays 0 and the tick after it still
// runs.
TEST(Runner, ShotWithoutShotsFolderIsSkippedWithANote) {
    DemoMode demo;
    Outcome o = Play(demo, "wait 1\nshot a\nwait 1\n");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.lines.size(), 2u);
    EXPECT_NE(o.err.find("script line 2: shots are skipped without --shots"), std::string::npos);
}

TEST(Runner, TraceFileGetsOneLinePerTick) {
    fs::path dir = TempFolder("trace");
    fs::create_directories(dir);
    DemoMode demo;
    headless::RunOptions options;
    options.traceFile = (dir / "trace.jsonl").string();
    Outcome o = Play(demo, "wait 3\n", options);
    ASSERT_EQ(o.code, 0) << o.err;
    // With a trace file named, nothing goes to standard output.
    EXPECT_TRUE(o.lines.empty());
    std::istringstream text(ReadBytes(dir / "trace.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("{\"tick\":3,", 0), 0u);

    // The parent folder doesn't exist, so the file can't be opened. The run must fail before
    // GameInit, which the init count of 0 shows.
    options.traceFile = (dir / "no-such-folder" / "trace.jsonl").string();
    DemoMode again;
    o = Play(again, "wait 3\n", options);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("--trace"), std::string::npos);
    EXPECT_EQ(again.initCalls, 0);
    fs::remove_all(dir);
}

// Every key, button and the mouse as a tick sees them.
std::string Describe(const InputState& in) {
    std::ostringstream s;
    // Covers scan codes 1 to 255, the range a script accepts. A `p` after the number marks a key
    // that went down in this tick: `k28p` is newly pressed, `k28` only held.
    for (int k = 1; k < 256; ++k)
        if (in.IsKeyDown(k) || in.IsKeyPressed(k)) s << "k" << k << (in.IsKeyPressed(k) ? "p " : " ");
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b)
        if (in.IsPadDown(b) || in.IsPadPressed(b)) s << "b" << b << (in.IsPadPressed(b) ? "p " : " ");
    s << in.MouseX() << "," << in.MouseY() << (in.IsMouseClicked() ? " click" : "") << (in.IsMouseDown() ? " down" : "");
    return s.str();
}

// Replaces the demo's trace line with Describe's text, so the runner's output can be compared
// directly with what the feed produces.
class InputWatch : public DemoMode {
public:
    std::string TraceLine(int64_t) override { return Describe(Kit().input); }
};

// A replay watched in the game is fed by the same reader, tick by tick, into
// an input of its own: it must see what the runner gives the kit.
TEST(Runner, AReplaysFeedGivesTheGameTheRunnersInput) {
    // The ticks are 2 + 1 + 1 + 1 + 1 + 1 up to the shot, 3 for the state that never comes, and 1
    // for Enter: 11 for the feed, 10 for the runner, which stops before Enter.
    const char* text =
        "hold right lshift\nwait 2\npress space\npress space\nrelease lshift\npad-press a\nclick 5 6\n"
        "stick 1 0\nmouse-down 9 9\nwait 1\nshot ignored\nmouse-up\npad-hold dpup\nrelease right\n"
        "until-state NOWHERE 3\npress enter\n";
    InputWatch watch;
    Outcome o = Play(watch, text);
    EXPECT_EQ(o.code, 3);  // the state never comes: the runner stops there
    const headless::Script script = headless::ParseScript(text);
    ASSERT_FALSE(script.error);
    headless::ScriptFeed feed(script);
    InputState input;
    std::vector<std::string> fed;
    // The order matters: NextTick supplies the script's input, BeginTick opens the tick on it, and
    // only then is it described.
    while (feed.NextTick(input)) {
        input.BeginTick();
        fed.push_back(Describe(input));
    }
    ASSERT_EQ(fed.size(), 11u);  // ... and the game's feed counts its ticks out and goes on
    // The size check above must stay an ASSERT, since begin() + 10 needs at least ten entries.
    EXPECT_EQ(std::vector<std::string>(fed.begin(), fed.begin() + 10), o.lines);
    // Neither button has a `p`, as both went down in earlier ticks.
    EXPECT_EQ(fed.back().rfind("k28p b6 b13 ", 0), 0u) << fed.back();  // Enter, D-pad up, the stick right
}

}  // namespace
