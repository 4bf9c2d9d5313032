// Turns a checked level source into the binary map, choosing every tile's
// pictures from the tileset manifest by its neighbours (auto-tiling), and the
// map back into a source.
#pragma once

#include <string>

#include "level/level_file.h"
#include "level_source.h"
#include "tileset_manifest.h"

namespace mapc {

// The blob edge mask of the tile at (x, y): N 1, NE 2, E 4, SE 8, S 16, SW 32,
// W 64, NW 128, counting neighbours of the same material (slopes on the sides
// their filled half touches, the world outside the grid as solid); a corner
// counts only when both of its sides do.
int BlobMask(const LevelSource& source, int x, int y);

// false with a message when the manifest lacks a picture the level needs.
bool CompileLevel(const LevelSource& source, const assetgen::TilesetManifest& manifest, MapData& out,
                  std::string& error);

// A source that compiles back to the same map.
std::string DecompileLevel(const MapData& map, const assetgen::TilesetManifest& manifest, const std::string& name);

}  // namespace mapc
