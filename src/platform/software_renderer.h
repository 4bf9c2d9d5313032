// The pixel work behind GameX's drawing: every operation clips to its target
// and never writes outside it, whatever the numbers it is given.
//
// A target marked `opaque` (the frame) stays fully opaque: it is what the
// player sees, so copying it (the level's snapshot) or saving it (`shot`)
// gives exactly that. Other targets blend with straight alpha.
#pragma once

#include <cstdint>

class ImageX;

namespace render {

enum class Blend { Alpha, Add };

// One picture draw: the source rectangle (which may reach outside the
// picture; pixels outside it are transparent) mapped onto the rectangle
// (left, top, width, height) of the target, then turned clockwise about that
// rectangle's centre.
struct Blit {
    const ImageX* source = nullptr;
    int64_t srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
    double left = 0, top = 0, width = 0, height = 0;
    double angleDegrees = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    // Unrounded placement and bilinear sampling; otherwise the rectangle's
    // edges are rounded to whole pixels and the nearest pixel is taken.
    bool subpixel = false;
    Blend blend = Blend::Alpha;
    // Multiplies the source colour and alpha (text colour).
    uint8_t tintR = 255, tintG = 255, tintB = 255, tintA = 255;
};

void Draw(ImageX& target, bool opaque, const Blit& blit);

// Colour 0xAARRGGBB blended over [x1, x2) x [y1, y2); alpha 255 replaces.
void Fill(ImageX& target, bool opaque, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour);

// Transparent black, or opaque black for an opaque target.
void Clear(ImageX& target, bool opaque);

// A Gaussian-like blur (three box passes each way); amount 0 leaves the
// picture as it is, 1 is the strongest.
void Blur(ImageX& target, float amount);

// Multiplies red, green and blue of n pixels, clamped to 0..255.
void ScaleColors(uint32_t* pixels, int64_t n, float r, float g, float b);

}  // namespace render
