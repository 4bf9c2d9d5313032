// A polar bear: patrols its row, swipes or charges, and can be struck dizzy.
#pragma once

#include <cstdint>

class Control;
class ImageX;
class Level;

constexpr int kBearAnimations = 5;
constexpr float kBearKnockedOut = -2.0f;  // stun value of a bear out for good

// The first ten fields are shared in order and meaning with Player, and the
// next four in order and type.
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
    Control* control = nullptr;  // an AIControl, owned
    ImageX** images = nullptr;   // this bear's set of the level's frames
    int32_t animation = 0;
    int32_t* lastFrame = nullptr;      // owned
    int32_t* ticksPerFrame = nullptr;  // owned
    Level* level = nullptr;
    uint8_t kind = 0;
    uint8_t facingLeft = 1;
    int32_t cooldown = 0;

    Bear() = default;
    explicit Bear(Level* owner) : level(owner) {}
    ~Bear();
    Bear(const Bear&) = delete;
    Bear& operator=(const Bear&) = delete;

    float X() const { return tileX + fracX; }
    float Y() const { return tileY + fracY; }
};

// Allocates and fills the two animation tables.
void SetUpBearAnimations(Bear& bear);
void UpdateBear(Bear& bear);
void DrawBear(Bear& bear, int16_t x, int16_t y);
