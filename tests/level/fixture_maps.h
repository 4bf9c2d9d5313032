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
};

std::vector<FixtureMap> fixtureMaps();
