/*
 * Decides whether a point gets through a tile, and moves crumbling and breaking blocks on by one
 * tick per call. Both steps count the tile's counter down and set triggered, which anyGoing looks
 * for through isGoing. At zero the tile turns passable and loses its block picture, so it no
 * longer counts as going.
 */
#include "level/tile.h"

#include <cstddef>

bool tilePassable(const Tile& tile, float x, float y, float dx, float dy) {
    const float u = x - tile.x;
    const float v = y - tile.y;
    switch (tile.kind) {
        case KIND_SLOPE_UP_RIGHT: return u + v >= 1.0f;
        case KIND_SLOPE_DOWN_RIGHT:
        case KIND_SLOPE_DOWN_LEFT: return true;
        case KIND_SLOPE_UP_LEFT: return v >= u;
        case KIND_ONEWAY_TOP: return dy < 0 || y > tile.y;
        // The 0.95 leaves a thin solid strip at the far edge: with tile.y 3, an upward move is
        // stopped from y 3.95 on.
        case KIND_ONEWAY_BOTTOM: return dy > 0 || y < tile.y + 0.95f;
        case KIND_ONEWAY_RIGHT: return dx >= 0 || x <= tile.x + 0.95f;
        case KIND_ONEWAY_LEFT: return dx <= 0 || x >= tile.x;
        default: return (tile.kind & KIND_PASSABLE) != 0;  // any odd kind
    }
}

bool anyGoing(const Tile* grid, int height, int x0, int y0, int x1, int y1) {
    bool any = false;
    for (int x = x0; x < x1; ++x) {
        const Tile* column = grid + static_cast<std::size_t>(x) * height;
        for (int y = y0; y < y1; ++y) any |= isGoing(column[y]);
    }
    return any;
}

// The kind is not checked here, so call it only on a crumbling tile. From 30, the first call gives
// 29 and the sound; counter 1 shows frame 9.
bool crumbleStep(Tile& tile) {
    tile.counter -= 1;
    tile.triggered = 1;
    tile.frame = (CRUMBLE_TICKS - tile.counter) / 3;
    const bool sound = tile.counter == CRUMBLE_TICKS - 1;
    if (tile.counter == 0) {
        tile.kind = KIND_PASSABLE;
        tile.blockImage = nullptr;
        tile.frame = 0;
    }
    return sound;
}

bool breakStep(Tile& tile, int angle) {
    if (tile.kind != KIND_BREAKABLE) return false;
    if (angle != -1) {
        // Skips the lead-in: 24 drops to 23 below, so the sound starts this tick, while other
        // angles on a fresh 35 reach it on the twelfth.
        if (angle == -90) tile.counter = 24;
        tile.hitAngle = angle;
    }
    tile.counter -= 1;
    tile.triggered = 1;
    tile.frame = tile.counter <= 23 ? (24 - tile.counter) / 4 : 0;
    const bool sound = tile.counter == 23;
    if (tile.counter == 0) {
        tile.kind = KIND_PASSABLE;
        tile.blockImage = nullptr;
        tile.frame = 0;
    }
    return sound;
}
