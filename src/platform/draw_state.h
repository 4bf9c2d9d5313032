// The drawing state behind GameX: the frame, the current target, the pending
// per-draw settings and the font. One instance, made by InitDrawing.
#pragma once

#include "platform/draw_settings.h"
#include "platform/gamex.h"
#include "platform/image_font.h"

struct DrawState {
    ImageX frame;
    ImageX* target = nullptr;  // nullptr: the frame
    bool drawsPixels = false;
    DrawSettings settings;
    ImageFont font;
};

DrawState& Drawing();
