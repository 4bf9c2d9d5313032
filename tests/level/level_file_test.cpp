// The map format: where the records sit, the numbers derived from the
// header, and the refusal of maps that break the format's limits.
#include <gtest/gtest.h>

#include <cstring>

#include "level/level_file.h"
#include "level_harness.h"

namespace {

// Six tiles and one bear, with values at the edge of what is allowed: picture 2 of 3 in the
// foreground table, picture 1 of 2 in the block table, and bear kind 3. The refusal test goes one
// step past these, so changing the counts or the grid size here changes what its cases mean.
MapData sample(uint8_t format) {
    MapData map = format == 0 ? medalMap(3, 2) : plainMap(3, 2);
    map.format = format;
    map.header.foreCount = 3;
    map.header.blockCount = 2;
    map.tile(1, 0) = TileRecord{2, 1, 4, 0, 1, 0, 1};
    map.header.bearCount = 1;
    map.bears = {BearRecord{1, 0, 3, 0}};
    return map;
}

// Checks the encoded bytes by offset as well as reading them back, since a writer and reader that
// shared the same mistake would still agree with each other.
TEST(MapFormat, RecordsStartAfterTheHeaderOfTheirFormat) {
    struct Case {
        uint8_t format;
        size_t recordsAt;
    };
    // Format 7 stands for the values other than 0 and 1: it is laid out like format 1 but must
    // come back as 7.
    for (const Case& c : {Case{0, 45}, Case{1, 37}, Case{7, 37}}) {
        const MapData map = sample(c.format);
        const std::vector<uint8_t> bytes = encodeMap(map);
        // Six tile records of 10 bytes and one bear record of 6 follow the header, which makes 45
        // + 60 + 6 = 111 bytes for format 0 and 103 for the others. The assertion also keeps the
        // pointer below inside the buffer.
        ASSERT_EQ(bytes.size(), c.recordsAt + 6 * 10 + 6) << int(c.format);
        // Record of (1, 0) is number 1: fore 2, block 1, kind 4, fish 1, decor 1.
        const uint8_t* r = bytes.data() + c.recordsAt + 10;
        EXPECT_EQ(r[0], 2);
        EXPECT_EQ(r[2], 1);
        EXPECT_EQ(r[4], 4);
        EXPECT_EQ(r[6], 1);
        EXPECT_EQ(r[8], 1);
        MapData back;
        ASSERT_EQ(readMapBytes(bytes.data(), bytes.size(), back), "");
        EXPECT_EQ(back.format, c.format);
        EXPECT_EQ(back.tile(1, 0).fore, 2);
        EXPECT_EQ(back.tile(1, 0).decor, 1);
        EXPECT_EQ(back.bears[0].kind, 3);
        EXPECT_EQ(back.hasMedalExits(), c.format == 0);
        // Format 0 stores all four exits. For the others only the first 4 bytes, the first exit,
        // are compared.
        EXPECT_EQ(std::memcmp(back.exits, map.exits, c.format == 0 ? sizeof map.exits : 4), 0);
    }
}

TEST(MapFormat, LittleEndianFieldsIncludingNegativeOnes) {
    MapData map = plainMap(2, 2);
    map.header.levelCode = 0x1234;
    // As 16 bits, -2 is 0xFFFE, so the low byte 0xFE comes first. Reading it back as -2 shows that
    // the sign survives.
    map.silverSeconds = -2;
    const std::vector<uint8_t> bytes = encodeMap(map);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[25], 0xFE);
    EXPECT_EQ(bytes[26], 0xFF);
    MapData back;
    ASSERT_EQ(readMapBytes(bytes.data(), bytes.size(), back), "");
    EXPECT_EQ(back.silverSeconds, -2);
}

TEST(MapFormat, LevelCodeGivesTilesetAndMusic) {
    struct Case {
        int16_t code;
        int tileset;
        int music;
    };
    // The tileset is the remainder by 1000, and the music is the quotient held between 1 and 14.
    // So 3002 gives 2 and 3, 7 has quotient 0 and gets music 1, and 32000 has quotient 32 and gets
    // music 14.
    for (const Case& c : {Case{3002, 2, 3}, Case{7, 7, 1}, Case{15000, 0, 14}, Case{32000, 0, 14}, Case{14999, 999, 14}}) {
        MapData map;
        map.header.levelCode = c.code;
        EXPECT_EQ(map.tileset(), c.tileset) << c.code;
        EXPECT_EQ(map.musicNumber(), c.music) << c.code;
    }
}

// Every prefix of a valid file is refused with a reason, never read past.
TEST(MapFormat, EveryTruncationIsRefused) {
    for (uint8_t format : {uint8_t{0}, uint8_t{1}}) {
        const std::vector<uint8_t> bytes = encodeMap(sample(format));
        for (size_t n = 0; n < bytes.size(); ++n) {
            // Each prefix gets a vector of its own size, so a read past the end leaves the
            // allocation and a memory checker can see it. Passing the full buffer with a smaller
            // length would hide that. At n = 0 the data pointer may be null.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
            MapData back;
            EXPECT_NE(readMapBytes(cut.data(), cut.size(), back), "") << "format " << int(format) << " at " << n;
            EXPECT_TRUE(back.tiles.empty());
        }
        MapData whole;
        EXPECT_EQ(readMapBytes(bytes.data(), bytes.size(), whole), "");
    }
}

TEST(MapFormat, MapsOutsideTheLimitsAreRefusedWithTheirReason) {
    // The spoilers are plain function pointers, which works because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*spoil)(MapData&);
        const char* reason;  // part of the message
    };
    // Most values are the first one outside the range: start column 3 on a grid 3 wide, exit row 2
    // on a grid 2 high, foreground picture 3 in a table of 3.
    const Case cases[] = {
        {"width 0", [](MapData& m) { m.header.width = 0; }, "size"},
        {"height -1", [](MapData& m) { m.header.height = -1; }, "size"},
        {"foreCount 0", [](MapData& m) { m.header.foreCount = 0; }, "foreground table"},
        {"blockCount -3", [](MapData& m) { m.header.blockCount = -3; }, "block table"},
        {"fore past the table", [](MapData& m) { m.tile(2, 1).fore = 3; }, "foreground picture 3"},
        {"negative decor", [](MapData& m) { m.tile(0, 0).decor = -1; }, "decoration picture -1"},
        {"block past the table", [](MapData& m) { m.tile(0, 1).block = 2; }, "block picture 2"},
        {"start outside", [](MapData& m) { m.header.startX = 3; }, "start"},
        {"start above", [](MapData& m) { m.header.startY = -1; }, "start"},
        {"exit outside", [](MapData& m) { m.exits[0][1] = 2; }, "exit"},
        {"bear outside", [](MapData& m) { m.bears[0].column = -1; }, "bear 0"},
        {"bear kind 4", [](MapData& m) { m.bears[0].kind = 4; }, "kind 4"},
    };
    for (uint8_t format : {uint8_t{0}, uint8_t{1}}) {
        for (const Case& c : cases) {
            MapData map = sample(format);
            c.spoil(map);
            // Sizes that change the record count are tested through the bytes.
            const std::vector<uint8_t> bytes = encodeMap(map);
            MapData back;
            std::string reason = readMapBytes(bytes.data(), bytes.size(), back);
            // A bad map may be refused by either stage, so validateMap is asked only when the
            // reader had no complaint. Callers need both to pass before using a map.
            if (reason.empty()) reason = validateMap(back);
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        }
    }
    // A medal map's silver, gold and platinum exits are checked too; a plain map has only one.
    MapData medal = sample(0);
    // Goes straight to validateMap without encoding, because the plain map's bytes would not carry
    // a fourth exit to check.
    medal.exits[3][0] = 99;
    EXPECT_NE(validateMap(medal).find("platinum exit"), std::string::npos);
    MapData plain = sample(1);
    plain.exits[3][0] = 99;
    EXPECT_EQ(validateMap(plain), "");
}

TEST(MapFormat, HugeSizesAreRefusedBeforeAnythingIsAllocated) {
    MapData map = plainMap(1, 1);
    std::vector<uint8_t> bytes = encodeMap(map);
    // 32767 x 32767 tiles announced in a 53-byte file.
    bytes[7] = bytes[9] = 0xFF;
    // Width is in bytes 7 and 8 and height in 9 and 10, low byte first, so both become 0x7FFF. At
    // 10 bytes a record the grid would need over 10 billion bytes.
    bytes[8] = bytes[10] = 0x7F;
    MapData back;
    EXPECT_NE(readMapBytes(bytes.data(), bytes.size(), back).find("more than 1048576"), std::string::npos);
    // 1024 x 1024 is the largest grid; it is refused here only because the file is short.
    bytes[7] = bytes[9] = 0x00;
    // Both sides become 0x0400, and their product is exactly 1048576. Getting as far as the tile
    // records shows that the limit itself is allowed.
    bytes[8] = bytes[10] = 0x04;
    EXPECT_NE(readMapBytes(bytes.data(), bytes.size(), back).find("ends in tile record"), std::string::npos);
    // The high byte stays 0x04, so the width is 0x0401 and the grid has 1049600 tiles, 1024 too
    // many.
    bytes[7] = 0x01;  // 1025 x 1024
    EXPECT_NE(readMapBytes(bytes.data(), bytes.size(), back).find("more than"), std::string::npos);
    // A negative bear count.
    MapData bears = plainMap(1, 1);
    bytes = encodeMap(bears);
    bytes[15] = 0x00;
    // 0x8000 is -32768 as a signed 16-bit number. It must be refused before it is used as a size.
    bytes[16] = 0x80;
    EXPECT_NE(readMapBytes(bytes.data(), bytes.size(), back).find("negative"), std::string::npos);
}

TEST(MapFormat, StreamReaderClosesAndRefusesAMissingFile) {
    MapData back;
    EXPECT_NE(readMapFile(nullptr, back), "");
    const std::vector<uint8_t> bytes = encodeMap(sample(0));
    // The stream is passed on without keeping a handle, so this test cannot close it itself.
    EXPECT_EQ(readMapFile(streamOf(bytes), back), "");
    EXPECT_EQ(back.tiles.size(), 6u);
}

}  // namespace

#include <fstream>
#include <iterator>

#include "fixture_maps.h"

namespace {

// The committed files are what the writer makes of the fixtures, and they load.
TEST(MapFormat, CommittedFixturesMatchTheWriter) {
    // The truncated fixture stops at byte 100: after the 37-byte header come six whole tile
    // records and 3 bytes of the seventh. It must match the writer like the rest, yet be refused
    // by the reader.
    for (const FixtureMap& f : fixtureMaps()) {
        std::ifstream in(std::string(SKIVVLE_TEST_FIXTURES) + "/maps/" + f.file, std::ios::binary);
        ASSERT_TRUE(in) << f.file;
        // The extra brackets around the first iterator keep this from being parsed as a function
        // declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, fixtureBytes(f)) << f.file << ": run write_fixture_maps tests/fixtures/maps";
        MapData back;
        const std::string reason = readMapBytes(bytes.data(), bytes.size(), back);
        EXPECT_EQ(reason.empty(), f.cutAt == 0) << f.file << ": " << reason;
        if (reason.empty()) {
            EXPECT_EQ(validateMap(back), "") << f.file;
        }
    }
}

}  // namespace
