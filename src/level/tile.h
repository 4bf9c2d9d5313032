// One cell of a level's grid, the meaning of its kind byte, and the steps
// that break and crumble blocks.
#pragma once

#include <cstdint>

class ImageX;

// Kind values. Any odd kind (the KIND_PASSABLE bit) is passable.
constexpr uint8_t KIND_PASSABLE = 1;
constexpr uint8_t KIND_SOLID = 0;
constexpr uint8_t KIND_BREAKABLE = 2;
constexpr uint8_t KIND_PEG = 3;  // any kind with both low bits set holds a grapple peg
constexpr uint8_t KIND_CRUMBLING = 4;
constexpr uint8_t KIND_SLOPE = 16;  // the bit every slope kind has
constexpr uint8_t KIND_SLOPE_UP_RIGHT = 16;    // direction (1, -1)
constexpr uint8_t KIND_SLOPE_DOWN_RIGHT = 20;  // (1, 1)
constexpr uint8_t KIND_SLOPE_DOWN_LEFT = 24;   // (-1, 1)
constexpr uint8_t KIND_SLOPE_UP_LEFT = 28;     // (-1, -1)
constexpr uint8_t KIND_ONEWAY_TOP = 132;       // solid from above
constexpr uint8_t KIND_ONEWAY_BOTTOM = 136;    // solid from below
constexpr uint8_t KIND_ONEWAY_RIGHT = 140;     // solid from the right
constexpr uint8_t KIND_ONEWAY_LEFT = 160;      // solid from the left

// Ticks of a break and of a crumble, as a fresh tile holds them.
constexpr int BREAK_TICKS = 35;
constexpr int CRUMBLE_TICKS = 30;

struct Tile {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t kind = KIND_PASSABLE;
    uint8_t hasFish = 0;
    ImageX* foreImage = nullptr;   // over the actors
    ImageX* decorImage = nullptr;  // behind the actors
    ImageX* blockImage = nullptr;  // a strip of 64 x 64 frames
    int32_t frame = 0;
    int32_t counter = 0;
    uint8_t triggered = 0;
    int32_t hitAngle = 0;
};

// Whether the point (x, y), in tiles, passes through the tile for an actor
// moving by (dx, dy).
bool tilePassable(const Tile& tile, float x, float y, float dx, float dy);

// Solid tiles and slopes draw their block picture in front of the actors.
inline bool isFrontTile(const Tile& tile) {
    return tile.kind == KIND_SOLID || (tile.kind & KIND_SLOPE) != 0;
}

// A block on its way out: struck or stood on, and still breaking or crumbling.
inline bool isGoing(const Tile& tile) {
    return tile.triggered != 0 && (tile.kind == KIND_BREAKABLE || tile.kind == KIND_CRUMBLING);
}
// Whether any tile of columns [x0, x1) and rows [y0, y1) of a grid stored
// column by column, `height` tiles to a column, is going. Most ticks none
// is, and this one plain pass costs less than the ones that act on them.
bool anyGoing(const Tile* grid, int height, int x0, int y0, int x1, int y1);

// One tick of a crumbling block (kind 4); true on the tick its sound starts.
bool crumbleStep(Tile& tile);
// One tick of a breaking block (kind exactly 2). angle -1 continues a break.
// True on the tick its sound starts.
bool breakStep(Tile& tile, int angle);
