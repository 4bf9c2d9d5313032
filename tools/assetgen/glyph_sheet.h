// The image font: a grid of 16 square cells across and six rows, one glyph
// per cell in the order the game's text drawing expects.
#pragma once

#include "asset_job.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kGlyphCellsAcross = 16;
inline constexpr int kGlyphRows = 6;
inline constexpr int kGlyphCell = 64;

// The glyphs in cell order, each as UTF-8.
std::vector<std::string> GlyphOrder();

PictureSpec GlyphSheet();

}  // namespace assetgen
