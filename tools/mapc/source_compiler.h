// A level source compiled in one call, as the compiler, the editor, the
// runner and the game (for custom levels) do it: parse, check, auto-tile from
// the tileset's manifest and keep to the map format's limits.
#pragma once

#include <string>

#include "level/level_file.h"
#include "level_source.h"
#include "tileset_manifest.h"

namespace mapc {

// Where the tileset manifests are: "Manifests" in the data folder, where the
// content build puts them and installs carry them.
std::string ManifestFolder(const std::string& dataFolder);

// The manifest of a tileset from `folder`/tileset<N>.manifest, read once and
// kept; null when it is missing or malformed.
const assetgen::TilesetManifest* Manifest(const std::string& folder, int tileset);

// false with "FILE:LINE:COLUMN: message" (or "FILE: message"); `source`, when
// given, receives the parsed header and grid.
bool CompileSourceText(const std::string& text, const std::string& file, const std::string& manifestFolder,
                       MapData& out, std::string& error, LevelSource* source = nullptr);

// The compiler as the game's custom levels and the runner's --level take it
// (see SetLevelSourceCompiler): the manifests of the kit's data folder.
bool CompileForGame(const std::string& text, const std::string& file, MapData& out, int& umbrella,
                    std::string& error);

}  // namespace mapc
