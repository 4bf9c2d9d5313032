// Draws the pictures of a tileset from its manifest entries: one set of
// shapes for every world, coloured by the tileset's palette.
#pragma once

#include "art_kit.h"
#include "tileset_manifest.h"

#include <cairo.h>

namespace assetgen {

// Whether a block or decoration art name can be drawn.
bool BlockArtKnown(const std::string& art);
bool DecorArtKnown(const std::string& art);

// Width of an entry's picture: 64 per frame.
int TilePictureWidth(const TileEntry& e);

// Draws the entry (all of its frames) at the origin. Returns false with a
// message when the entry's art is unknown.
bool PaintTile(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed);

// Decorations (o-pictures); the same contract.
bool PaintDecor(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed);

// Seamless textures shared by fills and back walls: a 64 x 64 pattern that
// repeats without a seam. Variants differ only inside the tile, never at its
// borders, so they can sit beside each other.
cairo_pattern_t* MaterialPattern(const TilesetManifest& m, const std::string& material, unsigned seed,
                                 int variant = 0);

}  // namespace assetgen
