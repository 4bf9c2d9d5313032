// Custom levels: files found in their folders, sources compiled on load,
// broken files refused with the compiler's or the reader's message, records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "level/custom_level.h"
#include "level/replay_file.h"
#include "platform/gamex.h"
#include "screens/custom_levels.h"
#include "source_compiler.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Gives each test an empty folder with a "levels" folder inside. The loader gets its source
// compiler as a function set from outside, so SetUp installs it before a test loads a .lvl file.
class CustomLevels : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / (std::string("custom-levels-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels");
        SetLevelSourceCompiler(mapc::CompileForGame);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Read during static initialisation, before any test runs. Read gives an empty string for a file
// it cannot open, so a wrong path shows only in the test that uses the text.
const std::string kBuilt = Read(SKIVVLE_SOURCE_DIR "/tests/editor/built-level.lvl");

// Builds h rows of width w, open except for a solid last one: Grid(4, 2) is "....\n####\n".
std::string Grid(int w, int h) {
    std::string rows;
    for (int y = 0; y < h; ++y) rows += std::string(w, y + 1 == h ? '#' : '.') + "\n";
    return rows;
}

TEST_F(CustomLevels, BrokenFilesAreRefusedWithTheirMessages) {
    const std::string head = "name: X\nformat: plain\ntileset: 1\nmusic: 1\nsilver: 60\ngold: 45\nplatinum: 30\nmap:\n";
    const struct {
        const char* file;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"tiny.lvl", "name: Tiny\nformat: plain\nmap:\n....\n", "tiny.lvl:4:1: the grid is 4 x 1"},
        {"words.lvl", "just some words\n", "words.lvl:1:1: expected 'key: value'"},
        {"nostart.lvl", head + Grid(16, 12), "nostart.lvl:9:1: no start 'S'"},
        {"tileset.lvl", "name: X\nformat: plain\ntileset: 9\nmusic: 1\nsilver: 9\ngold: 8\nplatinum: 7\nmap:\n" +
                            std::string(15, '.') + "S\n" + Grid(16, 10) + "E" + std::string(15, '#') + "\n",
         "there is no tileset 9"},
        {"empty.lvl", "", "no 'format: medal' or 'format: plain' line"},
        {"short.map", std::string("\x01\x05\x00", 3), "short.map: "},
        {"noise.map", std::string(300, '\x7f'), "noise.map: "},
    };
    for (const auto& c : cases) Write(dir_ / "levels" / c.file, c.bytes);
    Write(dir_ / "levels" / "notes.txt", "not a level");
    // A folder with a level's extension: the listing has to look at the kind of entry, not just at
    // its name.
    fs::create_directories(dir_ / "levels" / "folder.lvl");

    const std::vector<std::string> files = CustomLevelFiles({(dir_ / "levels").string(), (dir_ / "missing").string()});
    ASSERT_EQ(files.size(), std::size(cases));  // neither the text file, nor the folder, nor the missing folder
    for (const auto& c : cases) {
        const CustomLevel level = LoadCustomLevel((dir_ / "levels" / c.file).string());
        EXPECT_NE(level.error.find(c.says), std::string::npos) << c.file << ": " << level.error;
        // the message names the file, never the folders before it
        EXPECT_EQ(level.error.find(dir_.string()), std::string::npos) << level.error;
    }
}

TEST_F(CustomLevels, ASourceCompilesToTheMapOfTheCompilerAndItsReplayVerifiesIt) {
    Write(dir_ / "levels" / "gap.lvl", kBuilt);
    const CustomLevel level = LoadCustomLevel((dir_ / "levels" / "gap.lvl").string());
    ASSERT_EQ(level.error, "");
    EXPECT_EQ(level.name, "New level");
    MapData direct;
    std::string error;
    ASSERT_TRUE(mapc::CompileSourceText(kBuilt, "gap.lvl", SKIVVLE_SOURCE_DIR "/content/world", direct, error)) << error;
    EXPECT_EQ(encodeMap(level.map), encodeMap(direct));

    // The replay is looked for when the question is asked, not at load: the same level object
    // answers false now and true once gap.rep lies beside gap.lvl.
    EXPECT_FALSE(CustomLevelVerified(level));
    const std::string replay = Read(SKIVVLE_SOURCE_DIR "/tests/editor/built-level.rep");
    Write(dir_ / "levels" / "gap.rep", replay);
    EXPECT_TRUE(CustomLevelVerified(level));
    // the same replay does not verify a changed map
    std::string changed = kBuilt;
    // Turns the last '#' that has a '.' to its right into '='. The source must contain such a
    // pair, since npos is no valid index. gap.rep stays as it was, so the answer must depend on
    // the map's content and not on the matching file name.
    changed[changed.rfind("#.")] = '=';
    Write(dir_ / "levels" / "gap.lvl", changed);
    EXPECT_FALSE(CustomLevelVerified(LoadCustomLevel((dir_ / "levels" / "gap.lvl").string())));
}

}  // namespace
