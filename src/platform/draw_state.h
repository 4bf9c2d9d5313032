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
    bool settingsPending = false;  // a SetDraw* call since the last draw
    ImageFont font;
};

// Inline: every draw call asks for it, thousands of times a frame headless.
inline DrawState& Drawing() {
    // Holds only memory, never a device resource, so it may outlive the kit.
    static DrawState state;
    return state;
}
