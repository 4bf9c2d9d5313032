// Reduces a straight-RGBA picture to at most 256 indexed colours for GIF.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen {

struct GifIndexedPicture {
    std::vector<std::array<uint8_t, 3>> palette;  // a power of two in size, 2..256
    std::vector<uint8_t> pixels;                   // one index per pixel, row by row
    int transparentIndex = -1;                     // set when some pixel has alpha < 128
};

// Exact colours when they fit, otherwise a median cut; deterministic.
GifIndexedPicture QuantizeForGif(const std::vector<uint8_t>& rgba, int width, int height, bool keepTransparency);

}  // namespace assetgen
