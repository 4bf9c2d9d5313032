#include "fixture_maps.h"

#include "level/tile.h"

namespace {

// Tileset 1's pictures (content/world/tileset1.manifest).
constexpr int16_t kGroundTop = 32;     // ground with neighbours east, west and below
constexpr int16_t kGroundBottom = 37;  // ground with neighbours east, west and above
constexpr int16_t kBreakable = 108;
constexpr int16_t kCrumbling = 109;
constexpr int16_t kOneWayTop = 103;
constexpr int16_t kSnowCap = 1;
constexpr int16_t kPine = 6;
constexpr int16_t kSnowman = 10;

// A 24 x 12 field: a two-row floor, a ledge, a breakable and a crumbling
// block, decoration and ten fish; the player starts at (4, 9).
MapData field(uint8_t format) {
    MapData map;
    map.format = format;
    map.header.levelCode = 1001;
    map.header.foreCount = 11;
    map.header.blockCount = 110;
    map.header.width = 24;
    map.header.height = 12;
    map.header.startX = 4;
    map.header.startY = 9;
    map.tiles.assign(24 * 12, TileRecord{});
    for (int x = 0; x < 24; ++x) {
        map.tile(x, 10) = TileRecord{kSnowCap, kGroundTop, KIND_SOLID, 0, 0, 0, 0};
        map.tile(x, 11) = TileRecord{0, kGroundBottom, KIND_SOLID, 0, 0, 0, 0};
    }
    for (int x = 8; x < 12; ++x) map.tile(x, 6) = TileRecord{0, kOneWayTop, 132, 0, 0, 0, 0};
    map.tile(13, 9) = TileRecord{0, kBreakable, KIND_BREAKABLE, 0, 0, 0, 0};
    map.tile(16, 7) = TileRecord{0, kCrumbling, KIND_CRUMBLING, 0, 0, 0, 0};
    map.tile(2, 9).decor = kPine;
    map.tile(19, 9).decor = kSnowman;
    for (int x = 8; x < 12; ++x) map.tile(x, 5).fish = 1;
    for (int x = 6; x < 12; ++x) map.tile(x, 8).fish = 1;
    return map;
}

}  // namespace

std::vector<FixtureMap> fixtureMaps() {
    std::vector<FixtureMap> maps;

    MapData medal = field(0);
    medal.timeLimit = 3;  // short, so that a run shows the time's-up text
    const int16_t exits[4][2] = {{21, 9}, {18, 9}, {15, 9}, {1, 2}};
    for (int e = 0; e < 4; ++e) {
        medal.exits[e][0] = exits[e][0];
        medal.exits[e][1] = exits[e][1];
    }
    medal.header.bearCount = 1;
    medal.bears = {BearRecord{17, 8, 0, 0}};
    maps.push_back({"field_medal.map", medal});

    MapData plain = field(1);
    plain.silverSeconds = 90;
    plain.goldSeconds = 60;
    plain.platinumSeconds = 40;
    plain.exits[0][0] = 21;
    plain.exits[0][1] = 9;
    maps.push_back({"field_plain.map", plain});

    // The exit under the start: reached on the first tick of play.
    MapData finish = plain;
    finish.exits[0][0] = 4;
    finish.exits[0][1] = 9;
    maps.push_back({"field_finish.map", finish});

    // Cut short inside its tile records.
    maps.push_back({"field_truncated.map", plain, 100});
    return maps;
}

std::vector<uint8_t> fixtureBytes(const FixtureMap& fixture) {
    std::vector<uint8_t> bytes = encodeMap(fixture.map);
    if (fixture.cutAt != 0 && fixture.cutAt < bytes.size()) bytes.resize(fixture.cutAt);
    return bytes;
}
