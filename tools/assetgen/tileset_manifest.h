// A tileset's manifest (content/world/tileset<N>.manifest): its colours and
// what each of its pictures is. The level compiler reads the same file.
#pragma once

#include "art_rgb.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct TileEntry {
    bool block = true;  // uNNN.png (block strip) or oNNN.png (foreground/decoration)
    int index = 0;
    int kind = 0;       // tile kind for blocks
    std::string art;    // what to draw
    std::string material;
    int mask = 0;       // blob edge mask of fill tiles
    int variant = 0;    // another look of the same shape (0 is the plain one)
    int frames = 1;
    std::string layer;  // fore or decor for o-pictures
    int line = 0;
};

struct TilesetManifest {
    std::string name;
    std::map<std::string, art::Rgb> colours;
    std::vector<TileEntry> tiles;

    // A named colour; a missing one is reported once by the parser's check.
    art::Rgb Colour(const std::string& key) const;
};

// A decimal whole number of at most six digits within lo..hi (no sign, no spaces).
bool ParseWholeNumber(const std::string& s, int lo, int hi, int& out);

// Parses the text of a manifest. On a malformed line it prints a message
// naming the file and line and returns false.
bool ParseTilesetManifest(const std::string& text, const std::string& fileName, TilesetManifest& out);

}  // namespace assetgen
