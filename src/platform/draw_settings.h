// What GameX's SetDraw* calls leave for the next picture or text draw.
#pragma once

#include <cstdint>

struct DrawSettings {
    bool hasSourceRect = false;
    int srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
    float angle = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t flags = 0;
    // Multiplies the picture's colour and alpha (255: as it is).
    uint8_t tintR = 255, tintG = 255, tintB = 255, tintA = 255;
};
