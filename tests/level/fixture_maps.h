// The small maps committed under tests/fixtures/maps, built here with the
// map writer; write_fixture_maps writes them, and a test checks the files
// still match.
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"

struct FixtureMap {
    std::string file;  // name in tests/fixtures/maps
    MapData map;
    size_t cutAt = 0;  // non-zero: only the first bytes are written (a broken file)
};

// The bytes of the committed file.
std::vector<uint8_t> fixtureBytes(const FixtureMap& fixture);

std::vector<FixtureMap> fixtureMaps();
