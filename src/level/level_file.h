// The binary map format: a format byte, header A (medal exits, 44 bytes) or
// header B (one exit, 36 bytes), width x height tile records of 10 bytes row
// by row, then bearCount bear records of 6 bytes. Little-endian throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TileRecord {
    int16_t fore = 0;
    int16_t block = 0;
    uint8_t kind = 1;
    uint8_t reserved1 = 0;
    uint8_t fish = 0;
    uint8_t reserved2 = 0;
    int16_t decor = 0;
};

struct BearRecord {
    int16_t column = 0;
    int16_t row = 0;
    uint8_t kind = 0;
    uint8_t reserved = 0;
};

struct MapHeader {
    int16_t levelCode = 0;   // music x 1000 + tileset
    int16_t foreCount = 1;   // foreground/decoration table size (index 0 = none)
    int16_t blockCount = 1;  // block table size
    int16_t width = 0;
    int16_t height = 0;
    int16_t startX = 0;
    int16_t startY = 0;
    int16_t bearCount = 0;
};

struct MapData {
    uint8_t format = 0;  // 0: medal exits (header A); other: one exit (header B)
    MapHeader header;
    uint8_t reserved[8] = {};
    int16_t timeLimit = 0;        // header A
    int16_t silverSeconds = 0;    // header B
    int16_t goldSeconds = 0;      // header B
    int16_t platinumSeconds = 0;  // header B
    int16_t exits[4][2] = {};     // bronze, silver, gold, platinum; B has only [0]
    std::vector<TileRecord> tiles;  // record of (x, y) is y * width + x
    std::vector<BearRecord> bears;

    bool hasMedalExits() const { return format == 0; }
    int tileset() const { return header.levelCode % 1000; }
    int musicNumber() const;  // levelCode / 1000, limited to 1..14
    TileRecord& tile(int x, int y) { return tiles[static_cast<size_t>(y) * header.width + x]; }
    const TileRecord& tile(int x, int y) const { return tiles[static_cast<size_t>(y) * header.width + x]; }
};

// The largest grid a map may hold.
constexpr int64_t kMaxMapTiles = 1048576;
constexpr int kMaxBearKind = 3;  // the level holds four rows of bear pictures
constexpr int kHeaderASize = 44;
constexpr int kHeaderBSize = 36;
constexpr int kTileRecordSize = 10;
constexpr int kBearRecordSize = 6;

// Both readers start after the format byte, which they store in `out`, read
// the header and the records, and close the stream. They return "" or the
// reason the file is refused; nothing is read past the announced data and no
// size is trusted before it has been checked.
std::string readMedalMap(std::FILE* file, MapData& out);
std::string readPlainMap(std::FILE* file, MapData& out);
// Reads the format byte and calls the matching reader. Closes the stream;
// a null stream is refused.
std::string readMapFile(std::FILE* file, MapData& out);
// The same from bytes in memory.
std::string readMapBytes(const uint8_t* data, size_t size, MapData& out);

// "" when the map keeps to the format's limits, else the reason it does not.
std::string validateMap(const MapData& map);

// The file's bytes for a map (the tile and bear vectors must match the header).
std::vector<uint8_t> encodeMap(const MapData& map);
// Writes the encoded map; false on a write error. Does not close the stream.
bool writeMapFile(std::FILE* file, const MapData& map);
