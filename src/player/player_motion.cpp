// The player's tick, forces, move and fish pick-up.
#include <algorithm>
#include <cmath>

#include "common/audio.h"
#include "common/shared_resources.h"
#include "level/level.h"
#include "player/player.h"

void UpdatePlayer(Player* player) {
    if (player == nullptr || player->level == nullptr) return;
    Player& p = *player;
    ApplyCommands(p);
    StepAnimation(p);
    ApplyForces(p);
    const int16_t oldX = p.tileX;
    const int16_t oldY = p.tileY;
    MoveByVelocity(p);
    if (p.tileX != oldX || p.tileY != oldY) CollectFish(p);
    UpdateActions(p);
    ResolveCollisions(p);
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
    const float clamped = std::clamp(x, 0.0f, std::max(0.0f, right));
    p.tileX = static_cast<int16_t>(std::floor(clamped));
    p.fracX = clamped - p.tileX;
    p.velocityX = 0;
}

void ApplyForces(Player& p) {
    if (p.Airborne(ST_GRAPPLING)) {
        p.accelX = 0;
        p.accelY = 0;
        return;
    }
    const float facing = static_cast<float>(p.facing);
    p.accelX = 0;
    p.accelY = 0.02f;
    if (p.Has(ST_RUNNING)) p.accelX += 0.007f * facing;
    if (p.Has(ST_RUNNING) && p.velocityX * facing < 0) p.accelX += 0.02f * facing;
    if (!p.Has(ST_AIRBORNE)) {
        p.accelY -= 0.02f;
        if (p.velocityX * facing > 0) p.accelX -= 0.0005f * facing;
    }
    if (!p.Has(ST_SLIDING)) {
        p.accelX -= 0.045f * p.velocityX;
        p.accelY -= 0.03f * p.velocityY;
    }
    if (p.Airborne(ST_JUMP_START)) p.accelY -= 0.15f;
    if (p.Airborne(ST_JUMP_HOLD)) p.accelY -= 0.032f;
    if (p.Airborne(ST_POGO_BOUNCE)) {
        p.accelY -= 0.84f;
        p.stateFlags = ST_AIRBORNE | ST_POGO_RISE;
    }
    if (p.Airborne(ST_WALL_JUMP)) {
        p.velocityY = std::min(p.velocityY, -0.15f) - 0.3f;
        p.velocityX = 0.15f * facing - p.velocityX;
        p.stateFlags = (p.stateFlags & ~ST_WALL_JUMP) | ST_WALL_JUMPED;
    }
    p.velocityX += p.accelX;
    p.velocityY += p.accelY;
    if (p.Airborne(ST_FLOATING) && p.velocityY > 0) {
        p.velocityY *= 0.35f;
        p.velocityX *= 0.95f;
    }
    p.velocityX = std::clamp(p.velocityX, -0.85f, 0.85f);
    p.velocityY = std::clamp(p.velocityY, -0.84f, 0.84f);
}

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

void CollectFish(Player& p) {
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
        if (SharedResources* shared = Shared()) PlayEffect(shared->collectFish, 1.0f, 0.0f, 1.0f);
        tile.hasFish = 0;
        level.fishCollected += 1;
        if (level.fishCollected == 50) PlayEffect(level.allFishSound, 1.0f, 0.0f, 1.0f);
        return;
    }
}
