// A colour of the art, apart from the drawing helpers so that readers of the
// tileset manifests (the game's level compiler too) need no Cairo.
#pragma once

#include <cstdint>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

}  // namespace art
