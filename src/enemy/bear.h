// A polar bear's record. Its first ten fields match Player's in order, type
// and meaning.
#pragma once

#include <cstdint>

class Control;
class ImageX;
class Level;

struct Bear {
    int16_t tileX = 0;
    int16_t tileY = 0;
    float fracX = 0;
    float fracY = 0;
    float velocityX = 0;
    float velocityY = 0;
    float height = 0;
    float width = 0;
    float stun = 0;
    Control* control = nullptr;  // owned
    ImageX** images = nullptr;   // five frames of the level's set for `kind`
    int32_t animation = 0;
    int32_t* lastFrame = nullptr;
    int32_t* ticksPerFrame = nullptr;
    Level* level = nullptr;
    uint8_t kind = 0;
    uint8_t facingLeft = 1;
    int32_t cooldown = 0;
};
