/*
 * Checks how names written the game's way, with backslashes and varying letter case, turn into
 * files below a data folder and a user folder, and how saves are written and read back. The
 * fixture gives a test its own folder under the system's temporary one, points GameX at it through
 * a FolderBackend and restores the previous backend afterwards. A typical test plants files on
 * disk, goes through GameX and then looks at the result or at the disk again. The last test leaves
 * the fixture out and works on environment variables.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/gamex.h"
#include "folder_backend.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk for what follows.
    std::ofstream(p, std::ios::binary) << text;
}

// Takes over the handle and closes it. Null reads as an empty string, so a failed open shows up as
// a mismatch with the planted text.
std::string ReadAll(std::FILE* f) {
    std::string s;
    if (!f) return s;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

class GameFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("skivvle-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died may have left files behind under the same test name.
        fs::remove_all(root);
        backend.data = (root / "data").string();
        backend.user = (root / "user").string();
        previous = GameX.GetBackend();
        GameX.SetBackend(&backend);
    }
    void TearDown() override {
        GameX.SetBackend(previous);
        fs::remove_all(root);
    }
    fs::path root;
    FolderBackend backend;
    Backend* previous = nullptr;
};

TEST_F(GameFiles, NamesMatchIgnoringCaseWhenTheExactCaseIsAbsent) {
    WriteFile(root / "data/Levels/Level1-1.MAP", "map");
    WriteFile(root / "data/SFX/Block Break.wav", "wav");
    EXPECT_EQ(ReadAll(GameX.OpenFile("Levels\\level1-1.map", "rb")), "map");
    EXPECT_EQ(ReadAll(GameX.OpenFile("levels/LEVEL1-1.map", "rb")), "map");
    EXPECT_EQ(ReadAll(GameX.OpenFile("SFX\\Block Break.WAV", "rb")), "wav");
    EXPECT_EQ(GameX.OpenFile("Levels\\level9-9.map", "rb"), nullptr);
}

TEST_F(GameFiles, ExactCaseWinsOverOtherSpellings) {
    WriteFile(root / "data/Music/x13.mp3", "lower");
    WriteFile(root / "data/Music/X13.mp3", "upper");
    EXPECT_EQ(ReadAll(GameX.OpenFile("Music\\X13.mp3", "rb")), "upper");
    EXPECT_EQ(ReadAll(GameX.OpenFile("Music\\x13.mp3", "rb")), "lower");
}

TEST_F(GameFiles, AFileFoundBeforeIsLookedForAgainOnceItIsGone) {
    WriteFile(root / "data/Levels/Level1-1.MAP", "old");
    EXPECT_EQ(ReadAll(GameX.OpenFile("Levels\\level1-1.map", "rb")), "old");
    // The search above has found this path once. A remembered result must not outlive the file,
    // nor hide the other spelling written next.
    fs::remove(root / "data/Levels/Level1-1.MAP");
    EXPECT_EQ(GameX.OpenFile("Levels\\level1-1.map", "rb"), nullptr);
    WriteFile(root / "data/Levels/LEVEL1-1.map", "new");
    EXPECT_EQ(ReadAll(GameX.OpenFile("Levels\\level1-1.map", "rb")), "new");
}

TEST_F(GameFiles, NamesThatLeaveTheirFolderAreRefused) {
    // Lies beside both folders, so one step up from data or from user would reach it.
    WriteFile(root / "secret.txt", "secret");
    WriteFile(root / "data/Levels/a.map", "map");
    const char* names[] = {"..\\secret.txt",  "Levels\\..\\..\\secret.txt", "Saves\\..\\..\\secret.txt",
                           "/etc/passwd",     "\\secret.txt",               "C:\\secret.txt",
                           "C:secret.txt",    "",
                           "Levels\\.."};
    for (const char* name : names) {
        ::testing::internal::CaptureStderr();
        // A missing file also gives null, so the message on stderr is what tells a refusal from a
        // failed search.
        EXPECT_EQ(GameX.OpenFile(name, "rb"), nullptr) << name;
        EXPECT_EQ(GameX.OpenFile(name, "wb"), nullptr) << name;
        EXPECT_EQ(GameX.ResolvePath(name, false), "") << name;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("refused"), std::string::npos) << name;
    }
    // A dot component stays inside.
    EXPECT_EQ(ReadAll(GameX.OpenFile("Levels\\.\\a.map", "rb")), "map");
    EXPECT_TRUE(fs::exists(root / "secret.txt"));
}

TEST_F(GameFiles, SavesLiveInTheUserFolderWhichIsMadeForWriting) {
    std::FILE* f = GameX.OpenFile("Saves\\2.save", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("slot", f);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(root / "user/Saves/2.save"));
    EXPECT_FALSE(fs::exists(root / "data/Saves"));
    EXPECT_EQ(ReadAll(GameX.OpenFile("saves\\2.SAVE", "rb")), "slot");
}

TEST_F(GameFiles, AUserFileIsReplacedWholeWithNoTemporaryLeftAndReadBackBounded) {
    // The mask takes part in the mode of a new file. With 022 the group and others lose write
    // permission, as expected below, whatever the runner's own mask is.
    const mode_t oldMask = ::umask(022);
    WriteFile(root / "user/Saves/1.save.tmp", "leftover of a save that died");
    const gamefiles::WriteResult first = GameX.WriteUserFile("Saves\\1.save", "first");
    ASSERT_TRUE(first.ok) << first.reason;
    ASSERT_TRUE(GameX.WriteUserFile("Saves\\1.save", "second").ok);
    ::umask(oldMask);
    EXPECT_FALSE(fs::exists(root / "user/Saves/1.save.tmp"));
    EXPECT_EQ(fs::status(root / "user/Saves/1.save").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(GameX.ReadUserFile("Saves\\1.save", 100), "second");
    // The limit cuts the text, it does not fail the read.
    EXPECT_EQ(GameX.ReadUserFile("Saves\\1.save", 3), "sec");

    // Missing is silent; a path-level write makes the folders it needs.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameX.ReadUserFile("Saves\\3.save", 100), std::nullopt);
    EXPECT_EQ(gamefiles::ReadUserFile((root / "nowhere/x").string(), 100), std::nullopt);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::string deep = (root / "user/replays/slot1/level1-1.best.rep").string();
    ASSERT_TRUE(gamefiles::WriteUserFile(deep, "# skivvle-replay 1\n").ok);
    EXPECT_EQ(gamefiles::ReadUserFile(deep, 1 << 20), "# skivvle-replay 1\n");
}

TEST_F(GameFiles, AWriteThatFailsSaysWhichFileByItsGameNameAndKeepsTheOld) {
    WriteFile(root / "user/Saves/2.save", "kept");
    fs::create_directories(root / "user/Saves/2.save.tmp/x");  // planted, removed first
    ASSERT_TRUE(GameX.WriteUserFile("Saves\\2.save", "new").ok);
    fs::remove(root / "user/Saves/2.save");
    fs::create_directories(root / "user/Saves/2.save/held");  // a folder in the slot's place stays
    // A file cannot be renamed over a folder, so the write fails at the replacement. The message
    // must start with the name as the game gave it, not the full path, and the temporary file must
    // be gone afterwards.
    const gamefiles::WriteResult r = GameX.WriteUserFile("Saves\\2.save", "new");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason.rfind("cannot replace Saves\\2.save: ", 0), 0u) << r.reason;
    EXPECT_TRUE(fs::exists(root / "user/Saves/2.save/held"));
    EXPECT_FALSE(fs::exists(root / "user/Saves/2.save.tmp"));
}

TEST_F(GameFiles, WithNoUserFolderSavesAreRefusedAndNeverGoIntoTheContent) {
    // Changed after SetBackend, so the user folder has to be asked for at the time of the call.
    backend.user = "";
    ::testing::internal::CaptureStderr();
    const gamefiles::WriteResult r = GameX.WriteUserFile("Saves\\0.save", "slot");
    EXPECT_EQ(GameX.ReadUserFile("Saves\\0.save", 100), std::nullopt);
    EXPECT_EQ(GameX.OpenFile("Saves\\0.save", "wb"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "start-up says it once";
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("HOME"), std::string::npos) << r.reason;
    EXPECT_FALSE(fs::exists(root / "data/Saves"));
}

TEST(UserFolder, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/skivvle-xdg", 1);
    EXPECT_EQ(gamefiles::DefaultUserFolder(), "/tmp/skivvle-xdg/skivvle");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    // Makes sure HOME has a value, since building a std::string from null is undefined.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
    EXPECT_EQ(gamefiles::DefaultUserFolder(), std::string(std::getenv("HOME")) + "/.local/share/skivvle");

    // Neither gives a usable folder: none at all, rather than one relative to wherever the game started.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // The cast gives the list one element type, const char*; with a bare nullptr the type could
    // not be deduced. XDG_DATA_HOME still holds the relative path, so HOME alone decides.
    for (const char* home : {"", "relative-home", static_cast<const char*>(nullptr)}) {
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(gamefiles::DefaultUserFolder(), "") << (home ? home : "(unset)");
    }
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
