// A polar bear: patrols its row, swipes or charges, and can be struck dizzy.
#pragma once

#include <cstdint>
#include <memory>

#include "player/control.h"
#include "player/player_events.h"

class ImageX;
class Level;

// Bear kinds (a map's bear record); other kinds never attack.
constexpr uint8_t BEAR_LIGHT_SWIPER = 0;
constexpr uint8_t BEAR_CHARGER = 1;
constexpr uint8_t BEAR_HEAVY_SWIPER = 2;

// Animations: the thousands of `animation`, and the index of the strip.
enum BearAnimation : int32_t { BEAR_START = 0, BEAR_WALK = 1, BEAR_SWIPE = 2, BEAR_CHARGE = 3, BEAR_DIZZY = 4 };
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
    std::unique_ptr<Control> control;  // an AIControl
    ImageX* images = nullptr;          // the first of this bear's set of the level's frames
    int32_t animation = 0;
    const int32_t* lastFrame = nullptr;      // the shared table, by animation
    const int32_t* ticksPerFrame = nullptr;  // the shared table, by animation
    Level* level = nullptr;
    uint8_t kind = 0;
    uint8_t facingLeft = 1;
    int32_t cooldown = 0;
    // What the bear did to the penguin this tick (his dizzy sound), for the level to apply.
    PlayerEvents events;

    Bear() = default;
    explicit Bear(Level* owner) : level(owner) {}
    Bear(const Bear&) = delete;
    Bear& operator=(const Bear&) = delete;

    float X() const { return tileX + fracX; }
    float Y() const { return tileY + fracY; }
};

// Points the bear at the two animation tables.
void SetUpBearAnimations(Bear& bear);
void UpdateBear(Bear& bear);
void DrawBear(Bear& bear, int16_t x, int16_t y);
