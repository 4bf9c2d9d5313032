// A whole level drawn into one picture: background colour, the block,
// decoration and foreground layers, fish, exits, bears and the start, and
// optionally the penguin's path from a replay trace.
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"

class ImageX;

namespace mapview {

struct PathPoint {
    float x = 0, y = 0;  // the penguin's box centre, in tiles
    bool stunned = false;
};

// The penguin's positions from a `skivvle-headless --level --trace` file; ""
// or the reason it could not be read.
std::string ReadTracePath(const std::string& file, std::vector<PathPoint>& out);

// Draws the map at 64 pixels a tile, the pictures taken from the data folder
// (a missing picture leaves a flat stand-in, so a map can be read without
// its art). `out` must be empty.
void DrawMap(const MapData& map, const std::string& dataFolder, const std::vector<PathPoint>& path, ImageX& out);

}  // namespace mapview
