// Draws the pictures of a tileset from its manifest entries: one set of
// shapes for every world, coloured by the tileset's palette.
#pragma once

#include "art_kit.h"
#include "tileset_manifest.h"

#include <cairo.h>

#include <cmath>

namespace assetgen {

// The lower edge of the snow on a flat top: repeats every tile width.
inline double SnowWave(double x) {
    return 2.5 * std::sin(x * 2 * M_PI / 32) + 2.0 * std::sin(x * 2 * M_PI / 64 + 1.3);
}
// How deep a flat top's snow (and its shaded underside) reaches at the tile's
// left and right edges; slopes and their joins take the same depth there.
inline const double kSnowDepth = 13 + SnowWave(0);
inline const double kSnowShadeDepth = kSnowDepth + 3;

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
