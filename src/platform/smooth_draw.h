// The renderer's fast path for the commonest smooth draw (snowflakes): a
// whole picture at a subpixel position, neither turned, scaled nor mirrored.
#pragma once

#include "platform/software_renderer.h"

namespace render {

// Draws the blit when it is such a draw and returns true; false (nothing
// drawn) for every other draw, which the general path then takes. The
// pixels are the same, to the bit, as the general path's.
bool DrawWholeSmooth(ImageX& target, bool opaque, const Blit& b);

}  // namespace render
