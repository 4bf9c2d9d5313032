// Reading scripts and command lines, and the trace's number format.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "demo_mode.h"
#include "runner.h"
#include "trace_json.h"

namespace {

// Also covers the text around the commands: a byte order mark, a CRLF ending, an indented comment
// and a blank line. A `#` directly followed by digits is a scan code, while `# ` starts a comment.
TEST(Script, ReadsEveryCommand) {
    headless::Script s = headless::ParseScript(
        "\xEF\xBB\xBFwait 5\r\n"
        "  # a comment line\n"
        "\n"
        "hold LEFT a #200 # comment after a scan code\n"
        "release f12 rctrl\n"
        "press 0 escape\n"
        "click 1 2\nmouse -5 800\nmouse-down 3 4\nmouse-up\n"
        "shot title-1.b\n"
        "until-result\n"
        "until-state world_map\n"
        "until-state SAVE_SLOTS 99\n");
    ASSERT_FALSE(s.error) << s.error->Message();
    using K = headless::CommandKind;
    // The checks below index up to 11, so a wrong count has to end the test here.
    ASSERT_EQ(s.commands.size(), 12u);
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    EXPECT_EQ(s.commands[0].count, 5);
    EXPECT_EQ(s.commands[1].kind, K::Hold);
    EXPECT_EQ(s.commands[1].line, 4);
    // Keys keep the order in which they were written, and names may be in capitals.
    EXPECT_EQ(s.commands[1].keys, (std::vector<int>{203, 30, 200}));
    EXPECT_EQ(s.commands[2].keys, (std::vector<int>{88, 157}));
    // A bare 0 is the digit key, scan code 11; only `#` introduces a scan code.
    EXPECT_EQ(s.commands[3].keys, (std::vector<int>{11, 1}));
    EXPECT_EQ(s.commands[5].x, -5);
    EXPECT_EQ(s.commands[5].y, 800);
    EXPECT_EQ(s.commands[8].name, "title-1.b");
    EXPECT_EQ(s.commands[9].count, headless::kDefaultTickLimit);
    // State names are stored in capitals, whatever the script used.
    EXPECT_EQ(s.commands[10].name, "WORLD_MAP");
    // No limit was given, so the default applies. At 60 ticks to a second of the game's clock,
    // 36000 is ten minutes.
    EXPECT_EQ(s.commands[10].count, 36000);
    EXPECT_EQ(s.commands[11].count, 99);
}

TEST(Script, AMalformedLineStopsTheRunNamingItsNumberAndText) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Several cases sit just past a limit: scan codes 0 and 256 on either side of 1 to 255, or a
    // tick count too large to accept. The stick cases with a plus sign, hex or nan are forms that
    // strtod would read, so the parser has to refuse them itself. Shot names can't contain a slash
    // and so can't lead to another folder.
    const Case cases[] = {
        {"wait 1\njump 3\n", "script line 2: \"jump 3\": unknown command 'jump'"},
        {"wait\n", "script line 1: \"wait\": wait takes one tick count"},
        {"wait -1\n", "'-1' is not a tick count"},
        {"wait 3x\n", "'3x' is not a tick count"},
        {"wait 99999999999\n", "is not a tick count"},
        {"hold\n", "hold needs at least one key"},
        {"press spacebar\n", "unknown key 'spacebar'"},
        {"hold #0\n", "unknown key '#0'"},
        {"hold #256\n", "unknown key '#256'"},
        {"click 10\n", "click takes a game pixel X Y"},
        {"mouse 1.5 2\n", "X and Y must be whole numbers"},
        {"mouse-up 1\n", "mouse-up takes nothing"},
        {"shot\n", "shot takes one name"},
        {"shot ../outside\n", "a shot name is"},
        {"shot sub/name\n", "a shot name is"},
        {"until-result 5\n", "until-result takes nothing"},
        {"until-state\n", "until-state takes a state"},
        {"until-state WORLD-MAP\n", "is not a screen state name"},
        {"until-state TITLE soon\n", "'soon' is not a tick count"},
        {"pad-hold z\n", "unknown controller button 'z'"},
        {"pad-release\n", "pad-release needs at least one button"},
        {"stick 2 0\n", "stick takes X Y, each from -1 to 1"},
        {"stick +0.5 0\n", "stick takes X Y"},
        {"stick 0x1p-1 0\n", "stick takes X Y"},
        {"stick nan 0\n", "stick takes X Y"},
        {"state-save\n", "state-save takes one name"},
        {"state-load a b\n", "state-load takes one name"},
        // a load comes after the save it names; the names are told apart
        {"state-load a\nstate-save a\n", "script line 1: \"state-load a\": no earlier state-save line names 'a'"},
        {"state-save a\nstate-load A\n", "no earlier state-save line names 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DemoMode demo;
        std::ostringstream out, err;
        // The parse error travels inside the script; RunScript turns it into code 2 and the
        // message, with the game left untouched.
        int code = headless::RunScript(demo, {}, headless::ParseScript(c.script), out, err);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(demo.initCalls, 0);  // nothing ran
        EXPECT_EQ(out.str(), "");
    }
}

// A missing leading zero and an exponent are both accepted, and the limits of -1 and 1 are
// themselves valid.
TEST(Script, StickPositionsInPlainDecimals) {
    const headless::Script s = headless::ParseScript("stick -.25 1e-1\nstick 1 -1.0\n");
    ASSERT_FALSE(s.error) << s.error->Message();
    EXPECT_FLOAT_EQ(s.commands[0].stickX, -0.25f);
    EXPECT_FLOAT_EQ(s.commands[0].stickY, 0.1f);
    EXPECT_FLOAT_EQ(s.commands[1].stickY, -1.0f);
}

// ParseArguments returns an empty string on success and otherwise the problem, filling `a` as it
// goes. The list starts at `run`, without the program's name.
TEST(Arguments, OptionsOfTheCommandLine) {
    headless::Arguments a;
    EXPECT_EQ(headless::ParseArguments({"run", "--level", "m.map", "--demo", "2", "--umbrella", "3",
                                        "--world", "4", "--record-seconds", "75", "--trace", "-",
                                        "--shots", "out", "--data", "d", "s.txt"},
                                       a),
              "");
    EXPECT_EQ(a.options.levelFile, "m.map");
    EXPECT_EQ(a.options.demo, 2);
    EXPECT_EQ(a.options.umbrella, 3);
    EXPECT_EQ(a.options.world, 4);
    EXPECT_EQ(a.options.recordSeconds, 75);
    EXPECT_EQ(a.options.traceFile, "-");
    EXPECT_EQ(a.options.shotsDir, "out");
    EXPECT_EQ(a.options.dataDir, "d");
    EXPECT_EQ(a.scriptFile, "s.txt");

    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    // Range cases use the first value outside each limit, such as -3 and 6 for a demo of -2 to 5.
    // They also pass --level, so that the message checked is the one about the range; `--world`
    // without it is refused for that reason instead.
    const std::vector<Case> bad = {
        {{"run"}, "no script given"},
        {{"run", "s", "t"}, "one script only"},
        {{"run", "--trace"}, "--trace needs a value"},
        {{"run", "--speed", "2", "s"}, "unknown option --speed"},
        {{"run", "--world", "2", "s"}, "--world needs --level"},
        {{"run", "--level", "m", "--demo", "x", "s"}, "--demo needs a whole number"},
        {{"run", "--level", "m", "--demo", "-3", "s"}, "--demo takes -2 to 5, not -3"},
        {{"run", "--level", "m", "--demo", "6", "s"}, "--demo takes -2 to 5, not 6"},
        {{"run", "--level", "m", "--umbrella", "6", "s"}, "--umbrella takes 0 to 5, not 6"},
        {{"run", "--level", "m", "--world", "0", "s"}, "--world takes 1 to 5, not 0"},
        {{"run", "--level", "m", "--world", "6", "s"}, "--world takes 1 to 5, not 6"},
    };
    for (const Case& c : bad) {
        // A new object for each case, so options read in one can't affect the next.
        headless::Arguments b;
        EXPECT_NE(headless::ParseArguments(c.args, b).find(c.problem), std::string::npos) << c.problem;
    }
}

TEST(Trace, NumbersAndStrings) {
    // Nine significant digits are enough to read a float back exactly, which is why 0.1f shows its
    // rounding. Trailing zeros are dropped, as in -2.5, and large values switch to an exponent.
    EXPECT_EQ(headless::TraceFloat(0.1f), "0.100000001");
    EXPECT_EQ(headless::TraceFloat(-2.5), "-2.5");
    EXPECT_EQ(headless::TraceFloat(123456789012.0), "1.23456789e+11");
    // JSON has no way to write NaN or infinity, so both become null.
    EXPECT_EQ(headless::TraceFloat(std::nan("")), "null");
    EXPECT_EQ(headless::TraceFloat(INFINITY), "null");
    EXPECT_EQ(headless::TraceObject()
                  .Int("tick", 3)
                  .String("state", "a\"b\\\n")
                  .Null("level")
                  .Raw("bears", "[]")
                  .Bool("open", false)
                  .Float("x", 0.5)
                  .Str(),
              "{\"tick\":3,\"state\":\"a\\\"b\\\\\\u000a\",\"level\":null,\"bears\":[],\"open\":false,"
              "\"x\":0.5}");
}

}  // namespace
