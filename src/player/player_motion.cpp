// The player's tick, forces, move and fish pick-up.
#include <algorithm>
#include <cmath>

#include "level/level.h"
#include "player/player.h"
#include "player/player_events.h"
#include "player/player_physics.h"

// Runs one tick in a fixed order: commands set the state flags that the forces read, and
// collisions are resolved on the moved box. Each batch of events is applied before the next step
// reads the level. The grid clamp comes last because collision handling can also shift the box.
void UpdatePlayer(Player* player) {
    if (player == nullptr || player->level == nullptr) return;
    Player& p = *player;
    Level& level = *p.level;
    level.apply(ApplyCommands(p));
    StepAnimation(p);
    ApplyForces(p);
    const int16_t oldX = p.tileX;
    const int16_t oldY = p.tileY;
    MoveByVelocity(p);
    // Fish are looked for only when the box's origin enters another tile.
    if (p.tileX != oldX || p.tileY != oldY) level.apply(CollectFish(p));
    level.apply(UpdateActions(p));
    level.apply(ResolveCollisions(p));
    KeepInsideGrid(p);
}

// At the top speed of a belly slide the box can cross a thin wall between two
// probes; the grid's own edges still hold it, so he is never lost off the map.
void KeepInsideGrid(Player& p) {
    const Level& level = *p.level;
    if (level.width <= 0) return;
    const float x = p.tileX + p.fracX;
    const float right = static_cast<float>(level.width) - p.width;
    if (x >= 0 && x <= right) return;
    // The inner max keeps the upper bound from dropping below zero when the grid is narrower than
    // the body, since std::clamp needs ordered bounds.
    const float clamped = std::clamp(x, 0.0f, std::max(0.0f, right));
    p.tileX = static_cast<int16_t>(std::floor(clamped));
    p.fracX = clamped - p.tileX;
    p.velocityX = 0;
}

void ApplyForces(Player& p) {
    // A swing keeps its velocity: no force, drag or speed limit below touches it.
    if (p.Airborne(ST_GRAPPLING)) {
        p.accelX = 0;
        p.accelY = 0;
        return;
    }
    const PlayerPhysics& k = kPhysics;
    const float facing = static_cast<float>(p.facing);
    p.accelX = 0;
    p.accelY = k.gravity;
    if (p.Has(ST_RUNNING)) p.accelX += k.runAccel * facing;
    if (p.Has(ST_RUNNING) && p.velocityX * facing < 0) p.accelX += k.turnAccel * facing;
    // The ground cancels gravity exactly. Running along his facing, he levels off where 0.007 -
    // 0.0005 = 0.045 * v, at about 0.144 tiles per tick.
    if (!p.Has(ST_AIRBORNE)) {
        p.accelY -= k.gravity;
        if (p.velocityX * facing > 0) p.accelX -= k.groundBrake * facing;
    }
    if (!p.Has(ST_SLIDING)) {
        p.accelX -= k.dragX * p.velocityX;
        p.accelY -= k.dragY * p.velocityY;
    }
    if (p.Airborne(ST_JUMP_START)) p.accelY -= k.jumpStartAccel;
    if (p.Airborne(ST_JUMP_HOLD)) p.accelY -= k.jumpHoldAccel;
    if (p.Airborne(ST_POGO_BOUNCE)) {
        p.accelY -= k.pogoBounceAccel;
        // Replacing the flags makes the push happen once and drops every other state. From
        // velocityY 0 it gives 0.02 - 0.84 = -0.82, just within the limit.
        p.stateFlags = ST_AIRBORNE | ST_POGO_RISE;
    }
    if (p.Airborne(ST_WALL_JUMP)) {
        // A fall is overridden, while a fast rise is kept: velocityY 0.2 becomes -0.45 and -0.25
        // becomes -0.55, before accelY is added.
        p.velocityY = std::min(p.velocityY, -k.wallJumpMinRise) - k.wallJumpRise;
        p.velocityX = k.wallJumpPush * facing - p.velocityX;
        p.stateFlags = (p.stateFlags & ~ST_WALL_JUMP) | ST_WALL_JUMPED;
    }
    p.velocityX += p.accelX;
    p.velocityY += p.accelY;
    if (p.Airborne(ST_FLOATING) && p.velocityY > 0) {
        p.velocityY *= k.floatFall;
        p.velocityX *= k.floatDrift;
    }
    p.velocityX = std::clamp(p.velocityX, -k.maxSpeedX, k.maxSpeedX);
    p.velocityY = std::clamp(p.velocityY, -k.maxSpeedY, k.maxSpeedY);
}

// Carries at most one tile per axis, so each speed must stay below 1. From tile 5 at 0.9, a
// velocity of 0.3 gives tile 6 at 0.2.
void MoveByVelocity(Player& p) {
    p.fracX += p.velocityX;
    p.fracY += p.velocityY;
    if (p.fracX >= 1.0f) {
        p.tileX += 1;
        p.fracX -= 1.0f;
    } else if (p.fracX < 0) {
        p.tileX -= 1;
        p.fracX += 1.0f;
    }
    if (p.fracY >= 1.0f) {
        p.tileY += 1;
        p.fracY -= 1.0f;
    } else if (p.fracY < 0) {
        p.tileY -= 1;
        p.fracY += 1.0f;
    }
}

// Tests four points a quarter of the way in from the box's edges. It stops at the first fish,
// since several points may share a tile whose hasFish is still set.
PlayerEvents CollectFish(Player& p) {
    PlayerEvents events;
    const float x = p.tileX + p.fracX;
    const float y = p.tileY + p.fracY;
    const float points[4][2] = {{x + 0.25f * p.width, y + 0.25f * p.height},
                                {x + 0.75f * p.width, y + 0.25f * p.height},
                                {x + 0.75f * p.width, y + 0.75f * p.height},
                                {x + 0.25f * p.width, y + 0.75f * p.height}};
    Level& level = *p.level;
    for (const auto& point : points) {
        Tile& tile = level.tileAt(static_cast<int>(std::trunc(point[0])), static_cast<int>(std::trunc(point[1])));
        if (!tile.hasFish) continue;
        events.fish(tile);
        break;
    }
    return events;
}
