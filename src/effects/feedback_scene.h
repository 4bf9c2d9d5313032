// What the effects see of a level at one moment: plain values copied by the
// level, so that the effects read the game without reaching into it.
// Positions and sizes are in tiles, the box's top-left corner.
#pragma once

#include <cstdint>

enum class Surface : uint8_t { Snow, Ice, Rock };

struct HeroView {
    float x = 0, y = 0, width = 0, height = 0;
    float velocityX = 0, velocityY = 0;
    float stun = 0;
    int facing = 1;
    int animation = 0;
    bool airborne = false, running = false, sliding = false, floating = false, grappling = false;
    bool pogo = false, pogoBounce = false, wallJumped = false, jumpHold = false, stunned = false;
    Surface ground = Surface::Snow;  // what is under his feet
};

struct BearView {
    float x = 0, y = 0, width = 0, height = 0;
    float stun = 0;
    int animation = 0;
    int kind = 0;
    bool facingLeft = true;
    bool wallAhead = false;  // the column it faces cannot be walked into
};

// A breaking or crumbling block that is on its way out.
struct TileView {
    int16_t x = 0, y = 0;
    uint8_t crumbling = 0;  // 1: a crumbling block, 0: breaking ice
    int counter = 0;
};

struct FeedbackScene {
    static constexpr int kMaxBears = 32;
    static constexpr int kMaxTiles = 48;

    float elapsedTicks = 0;  // play ticks so far: the effects' clock
    int countdown = -1;      // the count-down picture shown (3, 2, 1, 0 = go), -1 none
    int fishCollected = 0;
    HeroView hero;
    int bearCount = 0;
    BearView bears[kMaxBears];
    int tileCount = 0;
    TileView tiles[kMaxTiles];
    // Where the fish of the last play tick were taken (tiles), when known.
    static constexpr int kMaxFish = 4;
    int fishTakenCount = 0;
    int16_t fishTaken[kMaxFish][2] = {};
    // The view in tiles, for what is on screen and where a sound sits.
    float viewX = 0, viewY = 0;
};
