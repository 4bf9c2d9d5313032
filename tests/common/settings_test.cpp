/*
 * Tests the settings text format and the store that keeps it on disk. The first group works on
 * strings alone: ParseSettings turns text into a Settings value and a list of problems,
 * FormatSettings turns the value back into text, and SetSettingValue answers with an empty string
 * or with the reason for a refusal. The second group has a folder of its own per test and drives a
 * SettingsStore: Load first, then Override for the run alone or Change for the run and the file.
 * What reached the disk is checked by reading the file back, raw or through ParseSettings.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the store reads the whole text afterwards.
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests of this fixture can run at the
        // same time without sharing a file.
        dir = fs::temp_directory_path() /
              ("skivvle-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown leaves its folder behind; an old settings.ini would
        // spoil the tests that expect none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.ini";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

}  // namespace

TEST(Settings, EveryValueRoundTripsThroughTheFileText) {
    for (const SettingInfo& info : SettingTable()) {
        std::vector<std::string> values = info.choices;
        // A setting without a list of choices is a number with limits; both ends are tried, so the
        // limits themselves must be accepted.
        if (values.empty()) values = {std::to_string(info.minimum), std::to_string(info.maximum)};
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(info.name) + " = " + value);
            Settings s;
            ASSERT_EQ(SetSettingValue(s, info.name, value), "");
            std::vector<std::string> problems;
            const Settings back = ParseSettings(FormatSettings(s), &problems);
            EXPECT_TRUE(problems.empty());
            // All settings are compared, not just the changed one, so a value written under a
            // wrong name shows up too.
            for (const SettingInfo& other : SettingTable())
                EXPECT_EQ(SettingValue(back, other.name), SettingValue(s, other.name)) << other.name;
        }
    }
}

TEST(Settings, TheDefaultsAndTheirSpelling) {
    const Settings s = ParseSettings("", nullptr);
    EXPECT_EQ(s.window, WindowMode::Windowed);
    EXPECT_EQ(s.windowWidth, 1024);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_EQ(s.effects, EffectsLevel::Full);
    EXPECT_EQ(s.timer, TimerMode::Off);
    EXPECT_FALSE(s.ghost);
    EXPECT_FALSE(s.inputs);
    EXPECT_EQ(s.speed, 100);
    // Spacing, case, a trailing comment, CRLF and a percent sign are read as meant.
    const Settings t = ParseSettings("  SPEED=70%  # slower\r\nwindow =FullScreen\r\ninputs\t=\ton\n", nullptr);
    EXPECT_EQ(t.speed, 70);
    EXPECT_EQ(t.window, WindowMode::Fullscreen);
    EXPECT_TRUE(t.inputs);
}

TEST(Settings, ABadValueKeepsItsDefaultWithOneLineNamingIt) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"window = maximised", "window"},     {"window_width = wide", "window_width"},
        {"window_width = 100", "window_width"}, {"window_height = 99999", "window_height"},
        {"window_height = 600px", "window_height"}, {"window_width = ", "window_width"},
        {"effects = some", "effects"},         {"timer = always", "timer"},
        {"ghost = yes", "ghost"},               {"inputs = 1", "inputs"},
        {"speed = 75", "speed"},                {"speed = 0", "speed"},
        {"speed = 100.0", "speed"},             {"speed = fast", "speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> problems;
        const Settings s = ParseSettings(std::string("timer = level\n") + c.line + "\nspeed_x = 3\n", &problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("line 2"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.name), std::string::npos) << problems[0];
        EXPECT_EQ(SettingValue(s, c.name), SettingValue(Settings(), c.name));
        // In the timer case the bad line follows "timer = level" for the same name, and the check
        // above wants the default back, not Level, so this check cannot apply there.
        if (std::string(c.name) != "timer") {
            EXPECT_EQ(s.timer, TimerMode::Level);  // the good line still counts
        }
    }
}

TEST(Settings, WritingKeepsCommentsUnknownNamesAndOrder) {
    std::vector<std::string> problems;
    Settings s = ParseSettings("# mine\nfuture_thing = 7\nspeed = 80 # assist\n\n[section]\n", &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(SetSettingValue(s, "speed", "60"), "");
    const std::string text = FormatSettings(s);
    // rfind from position 0 can match only at the start, so this is a prefix test. The changed
    // line is written anew with two spaces before its comment, where the input had one.
    EXPECT_EQ(text.rfind("# mine\nfuture_thing = 7\nspeed = 60  # assist\n\n[section]\n", 0), 0u) << text;
    // The names the file lacked follow, each once.
    for (const SettingInfo& info : SettingTable()) {
        // The newline in front ties the match to the start of a line, so a name that ends like
        // another is not counted. First and last match being the same place means the name occurs
        // once.
        const std::string key = std::string("\n") + info.name + " = ";
        EXPECT_NE(text.find(key), std::string::npos) << info.name;
        EXPECT_EQ(text.find(key), text.rfind(key)) << info.name;
    }
    EXPECT_EQ(SetSettingValue(s, "colour", "blue"), "unknown setting \"colour\"");
}

TEST_F(SettingsFile, TheStoreWritesThePlayersChangesButNeverTheOverrides) {
    WriteText(file, "ghost = on\nkept = yes\n");
    SettingsStore store;
    store.Load(file.string());
    EXPECT_TRUE(store.Current().ghost);
    EXPECT_EQ(store.Override("speed", "50"), "");
    EXPECT_EQ(store.Current().speed, 50);
    EXPECT_EQ(ReadText(file), "ghost = on\nkept = yes\n");  // an override never writes

    // Change must write from values that lack the override. The file had no speed line, so speed
    // is written as the default 100 while the run stays at 50.
    EXPECT_EQ(store.Change("effects", "reduced"), "");
    EXPECT_EQ(store.Current().effects, EffectsLevel::Reduced);
    EXPECT_EQ(store.Current().speed, 50);  // the run keeps its override
    const Settings written = ParseSettings(ReadText(file), nullptr);
    EXPECT_EQ(written.effects, EffectsLevel::Reduced);
    EXPECT_EQ(written.speed, 100);  // the file does not take it
    EXPECT_TRUE(written.ghost);
    EXPECT_NE(ReadText(file).find("kept = yes\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "settings.ini.tmp"));

    // A refused value gives a message and leaves the earlier choice in force.
    EXPECT_NE(store.Change("effects", "loud"), "");
    EXPECT_EQ(store.Current().effects, EffectsLevel::Reduced);
}

TEST_F(SettingsFile, AMissingFileIsTheDefaultsAndTheFirstChangeMakesItsFolder) {
    SettingsStore store;
    // SetUp makes only dir, so two folders are missing here. Loading must not create them; the
    // first Change must.
    const fs::path nested = dir / "config" / "skivvle" / "settings.ini";
    store.Load(nested.string());
    EXPECT_EQ(store.Current().speed, 100);
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(store.Change("speed", "90"), "");
    EXPECT_EQ(ParseSettings(ReadText(nested), nullptr).speed, 90);
}

TEST_F(SettingsFile, AWriteThatCannotFinishLeavesTheOldFile) {
    WriteText(file, "speed = 70\n");
    SettingsStore store;
    store.Load(file.string());
    {
        // A file-size limit stands in for a full disk: the write fails part way.
        rlimit old{};
        // The limit holds for the whole process, so the old one is kept and put back before
        // anything else is written.
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error instead, so this has to come before the limit is lowered.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // Four bytes are fewer than even "speed" needs. Only the soft limit changes, since a
        // process without privileges could not raise a lowered hard limit again.
        limit.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_NE(store.Change("speed", "50"), "");
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(store.Current().speed, 50);  // this run still has what the player chose
    EXPECT_EQ(ReadText(file), "speed = 70\n");
    EXPECT_FALSE(fs::exists(dir / "settings.ini.tmp"));

    // The same store writes normally once the limit is lifted, so one failed write does not block
    // later ones.
    EXPECT_EQ(store.Change("speed", "60"), "");
    EXPECT_EQ(ParseSettings(ReadText(file), nullptr).speed, 60);
}
