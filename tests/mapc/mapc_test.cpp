// The level compiler: its error messages, auto-tiling and the round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level_compiler.h"
#include "source_compiler.h"

namespace {

using mapc::LevelSource;
using mapc::SourceError;

const std::string kHead =
    "name: Test\n"
    "format: plain\n"
    "tileset: 1\n"
    "music: 2\n"
    "silver: 60\n"
    "gold: 45\n"
    "platinum: 30\n";
const std::string kHeader = kHead + "map:\n";

// A 16 x 12 room with the start, an exit, a bear and a few of everything.
std::vector<std::string> Room() {
    return {
        "################",
        "#..............#",
        "#..............#",
        "#.....o........#",
        "#..............#",
        "#.......---....#",
        "#..............#",
        "#...==.........#",
        "#...==.....\\...#",
        "#S..*....a..\\.E#",
        "#####BBCC#######",
        "################",
    };
}

std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text;
}

assetgen::TilesetManifest Manifest() {
    std::ifstream in(SKIVVLE_SOURCE_DIR "/content/world/tileset1.manifest");
    std::stringstream text;
    text << in.rdbuf();
    assetgen::TilesetManifest m;
    EXPECT_TRUE(assetgen::ParseTilesetManifest(text.str(), "tileset1.manifest", m));
    return m;
}

// The sample room compiled with the given tileset.
::testing::AssertionResult CompileRoom(const assetgen::TilesetManifest& manifest, LevelSource& source, MapData& map) {
    SourceError error;
    if (!mapc::ParseLevelSource(kHeader + Join(Room()), "test.lvl", source, error))
        return ::testing::AssertionFailure() << error.Text();
    std::string why;
    if (!mapc::CompileLevel(source, manifest, map, why)) return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
}

bool Check(const std::string& text, SourceError& error) {
    LevelSource source;
    return mapc::ParseLevelSource(text, "test.lvl", source, error) && mapc::CheckLevelSource(source, error);
}

}  // namespace

TEST(Mapc, ValidationErrorsNameLineAndColumn) {
    struct Case {
        std::string text;
        int line;
        int column;
        std::string contains;
    };
    std::vector<std::string> unknown = Room();
    unknown[4][7] = '?';
    std::vector<std::string> noStart = Room();
    noStart[9][1] = '.';
    std::vector<std::string> noExit = Room();
    noExit[9][14] = '.';
    std::vector<std::string> twoExits = Room();
    twoExits[1][3] = 'E';
    std::vector<std::string> noFloor = Room();
    noFloor[10][9] = '.';
    noFloor[10][10] = '.';
    std::vector<std::string> noRoom = Room();
    noRoom[8][10] = '#';
    std::vector<std::string> mixed = Room();
    mixed[5] += "#";
    std::vector<std::string> small = Room();
    small.pop_back();
    const std::string medalHeader = "format: medal\ntileset: 1\nmusic: 1\ntime-limit: 100\nmap:\n";
    std::vector<std::string> medal = Room();
    medal[9][14] = '1';
    medal[1][2] = '2';
    medal[1][3] = '3';
    medal[1][4] = '4';
    const std::vector<Case> cases = {
        {kHeader + Join(unknown), 13, 8, "unknown character '?'"},
        {kHeader + Join(noStart), 9, 1, "no start"},
        {kHeader + Join(noExit), 9, 1, "no exit 'E'"},
        {kHeader + Join(twoExits), 18, 15, "a second exit"},
        {kHeader + Join(noFloor), 18, 10, "no floor"},
        {kHeader + Join(noRoom), 18, 10, "no room"},
        {kHead + "bear: 3 7 3\n" + "map:\n" + Join(Room()), 8, 1, "bear kind 3"},
        {kHeader + Join(mixed), 14, 17, "row of 17 characters"},
        {kHeader + Join(small), 9, 1, "at least 16 x 12"},
        {medalHeader + Join(medal), 6, 1, "exactly 50 fish"},
        {"tileset: 1\nmap:\n" + Join(Room()), 1, 1, "no 'format"},
        {"format: plain\ncolour: red\n", 2, 1, "unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        SourceError error;
        EXPECT_FALSE(Check(c.text, error)) << c.contains;
        EXPECT_NE(error.message.find(c.contains), std::string::npos) << error.Text();
        EXPECT_EQ(error.line, c.line) << error.Text();
        EXPECT_EQ(error.column, c.column) << error.Text();
        EXPECT_EQ(error.Text().rfind("test.lvl:", 0), 0u);
    }
}

TEST(Mapc, TheSampleRoomIsValid) {
    SourceError error;
    EXPECT_TRUE(Check(kHeader + Join(Room()), error)) << error.Text();
}

TEST(Mapc, BlobMasksOfASmallShape) {
    // a 3 x 2 block of ground in the open, and a slope leaning on it
    LevelSource s;
    s.rows = {
        "......",
        ".###\\.",
        ".###..",
        "......",
    };
    struct Case {
        int x, y, mask;
    };
    // N 1, NE 2, E 4, SE 8, S 16, SW 32, W 64, NW 128
    for (Case c : {Case{1, 1, 4 | 8 | 16}, Case{2, 1, 4 | 8 | 16 | 32 | 64}, Case{3, 1, 16 | 32 | 64 | 4},
                   Case{1, 2, 1 | 2 | 4}, Case{2, 2, 1 | 2 | 4 | 64 | 128}, Case{3, 2, 1 | 64 | 128}}) {
        EXPECT_EQ(mapc::BlobMask(s, c.x, c.y), c.mask) << c.x << "," << c.y;
    }
    // the edge of the grid continues the fill
    LevelSource edge;
    edge.rows = {"##", "##"};
    EXPECT_EQ(mapc::BlobMask(edge, 0, 0), 255);
}

TEST(Mapc, ASlopeThatFillsADiagonalCornerLeavesNoInnerCornerThere) {
    // Under a hill's left flank the tile right of the one under a slope has
    // the slope's filled corner at its upper left: no open corner to rim.
    LevelSource s;
    s.rows = {
        "......",
        "../##.",
        "./####",
        "######",
    };
    EXPECT_EQ(mapc::BlobMask(s, 3, 2) & 128, 128);
    EXPECT_EQ(mapc::BlobMask(s, 2, 3) & 128, 128);
    // a slope touching the corner only with the tip of its diagonal leaves it open
    s.rows = {"\\#.", "##.", "..."};
    EXPECT_EQ(mapc::BlobMask(s, 1, 1) & 128, 0);
}

TEST(Mapc, SnowDriftsRunOnAndEndWhereTheGroundDoes) {
    const assetgen::TilesetManifest manifest = Manifest();
    SourceError error;
    LevelSource source;
    // ledges over two pits, a hill with slopes on both sides, a pine, walls
    const std::vector<std::string> rows = {
        "#................#",
        "#................#",
        "#......../#\\...t.#",
        "#S.##.../###\\..#E#",
        "#####.############",
        "##################",
    };
    ASSERT_TRUE(mapc::ParseLevelSource(kHeader + Join(rows), "drift.lvl", source, error)) << error.Text();
    MapData map;
    std::string message;
    ASSERT_TRUE(mapc::CompileLevel(source, manifest, map, message)) << message;
    auto art = [&](int index) -> std::string {
        for (const auto& e : manifest.tiles)
            if (!e.block && e.index == index) return e.art;
        return "";
    };
    struct Case {
        int x, y;
        const char* decor;
    };
    for (Case c : {Case{1, 3, "snowcap"}, Case{2, 3, "snowcap"},       // on into the wall
                   Case{3, 2, "snowcapleft"}, Case{4, 2, "snowcapright"},  // a ledge between two drops
                   Case{6, 3, "snowcapleft"}, Case{7, 3, "snowcapright"},  // from a pit to a slope's foot
                   Case{10, 1, "snowcapends"},                             // the hilltop
                   Case{13, 3, "snowcapleft"}, Case{14, 3, "snowcap"},     // from a slope's foot to a wall
                   Case{15, 2, "pine"}, Case{16, 3, "snowcap"}}) {         // the pine carries its own
        const int d = map.tile(c.x, c.y).decor;
        EXPECT_TRUE(art(d) == c.decor || (std::string(c.decor) == "snowcap" && art(d) == "snowcap2"))
            << c.x << "," << c.y << ": " << art(d);
        EXPECT_EQ(map.tile(c.x, c.y).fore, 0) << c.x << "," << c.y;
    }
    EXPECT_EQ(map.tile(5, 3).decor, 0) << "no drift over a pit";
    // a slope's snow carries into the tile under it where it runs on and at its foot
    for (Case c : {Case{9, 3, "slopejoin24"}, Case{8, 4, "slopejoin24"}, Case{11, 3, "slopejoin20"},
                   Case{12, 4, "slopejoin20"}})
        EXPECT_EQ(art(map.tile(c.x, c.y).fore), c.decor) << c.x << "," << c.y;
}

TEST(Mapc, NoShippedLevelDrawsOverTheFeetOfOneStandingOnItsGround) {
    // The layer over the actors stays empty in every open tile over something
    // to stand on, so the penguin's feet show on the surface everywhere.
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKIVVLE_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".lvl") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        MapData map;
        std::string error;
        ASSERT_TRUE(mapc::CompileSourceText(text.str(), entry.path().filename().string(),
                                            SKIVVLE_SOURCE_DIR "/content/world", map, error))
            << error;
        ++levels;
        for (int y = 0; y + 1 < map.header.height; ++y) {
            for (int x = 0; x < map.header.width; ++x) {
                if ((map.tile(x, y).kind & 1) && !(map.tile(x, y + 1).kind & 1)) {
                    EXPECT_EQ(map.tile(x, y).fore, 0) << entry.path().filename() << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(levels, 20);
}

TEST(Mapc, AutoTilingPicksTheManifestsPictures) {
    const assetgen::TilesetManifest manifest = Manifest();
    LevelSource source;
    MapData map;
    ASSERT_TRUE(CompileRoom(manifest, source, map));
    auto blockOf = [&](int x, int y) {
        const int index = map.tile(x, y).block;
        for (const auto& e : manifest.tiles)
            if (e.block && e.index == index) return e;
        return assetgen::TileEntry{};
    };
    // the floor under the start: ground, open above only
    EXPECT_EQ(blockOf(2, 10).material, "ground");
    EXPECT_EQ(blockOf(2, 10).mask, mapc::BlobMask(source, 2, 10));
    EXPECT_EQ(blockOf(4, 7).material, "ice");
    EXPECT_EQ(map.tile(11, 8).kind, 20);
    EXPECT_EQ(blockOf(11, 8).art, "slope");
    EXPECT_EQ(map.tile(5, 10).kind, 2);
    EXPECT_EQ(blockOf(5, 10).art, "breakable");
    EXPECT_EQ(map.tile(7, 10).kind, 4);
    EXPECT_EQ(map.tile(6, 3).kind, 3);
    EXPECT_EQ(map.tile(8, 5).kind, 132);
    EXPECT_NE(map.tile(2, 9).decor, 0) << "snow resting on the ground, behind the actors";
    EXPECT_EQ(map.tile(2, 9).fore, 0) << "nothing over the feet of one standing there";
    EXPECT_EQ(map.tile(4, 9).fish, 1);
    EXPECT_EQ(map.header.startX, 1);
    EXPECT_EQ(map.header.startY, 9);
    EXPECT_EQ(map.exits[0][0], 14);
    EXPECT_EQ(map.header.levelCode, 2001);
    ASSERT_EQ(map.bears.size(), 1u);
    EXPECT_EQ(map.bears[0].column, 9);
    EXPECT_EQ(map.bears[0].row, 8);
    EXPECT_EQ(validateMap(map), "");
}

TEST(Mapc, CompileDecompileRoundTrip) {
    const assetgen::TilesetManifest manifest = Manifest();
    LevelSource source;
    MapData map;
    ASSERT_TRUE(CompileRoom(manifest, source, map));
    const std::string back = mapc::DecompileLevel(map, manifest, "Test");
    EXPECT_EQ(back, kHeader + Join(Room()));
    LevelSource again;
    SourceError error;
    ASSERT_TRUE(mapc::ParseLevelSource(back, "back.lvl", again, error));
    MapData map2;
    std::string why;
    ASSERT_TRUE(mapc::CompileLevel(again, manifest, map2, why));
    EXPECT_EQ(encodeMap(map), encodeMap(map2));
}
