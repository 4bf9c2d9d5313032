// The penguin against the tile grid: ground, slopes, ceilings and walls.
#include <algorithm>
#include <cmath>

#include "common/audio.h"
#include "level/level.h"
#include "player/player.h"

namespace {

int Trunc(float v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

SlopeVector SlopeDirection(const Tile& tile) {
    switch (tile.kind) {
        case 16: return {1, -1};
        case 20: return {1, 1};
        case 24: return {-1, 1};
        case 28: return {-1, -1};
        default: return {0, 0};
    }
}

void ResolveCollisions(Player& p) {
    Level& level = *p.level;
    auto tileAt = [&level](float x, float y) -> Tile& { return level.tileAt(Trunc(x), Trunc(y)); };
    auto isFloorSlope = [](const Tile& t) { return (t.kind & 16) != 0 && SlopeDirection(t).dy > 0; };

    const float X = p.tileX + p.fracX;
    const float Y = p.tileY + p.fracY;
    const float w = p.width;
    const float h = p.height;
    const float vx = p.velocityX;
    const float vy = p.velocityY;
    const float vy0 = p.velocityY;
    const float CX = X + w * 0.5f;
    const float BY = Y + h;
    const float LX = X + w * 0.125f;
    const float RX = X + w * 1.125f;
    const float MY = Y + h * 0.5f;

    // 1. Slope flags.
    const bool slopeBelow = isFloorSlope(tileAt(CX, BY + h / 64));
    const bool slopeInside = isFloorSlope(tileAt(CX, Y));
    const bool onSlope = slopeBelow || slopeInside;

    // 2. Side probes, each with a reference point on the other side of the body.
    const float dir = vx > 0 ? -1.0f : (vx < 0 ? 1.0f : 0.0f);
    const bool leftLow = tilePassable(tileAt(LX, MY + h * 0.125f), RX + dir, MY + h * 0.25f, vx, vy);
    const bool leftHigh = tilePassable(tileAt(LX, MY - h * 0.25f), RX + dir, MY - h * 0.25f, vx, vy);
    const bool rightLow = tilePassable(tileAt(RX, MY + h * 0.125f), LX + dir, MY + h * 0.25f, vx, vy);
    const bool rightHigh = tilePassable(tileAt(RX, MY - h * 0.25f), LX + dir, MY - h * 0.25f, vx, vy);

    // 3. Ground.
    if (vy >= 0) {
        Tile& ground = tileAt(CX, BY);
        const bool groundFree = tilePassable(ground, CX, BY - 1, 0, 0.2f);
        if (groundFree && !onSlope) {
            if (vy == 0) p.stateFlags |= ST_AIRBORNE;
        } else if (p.Airborne(ST_POGO) && vy > 0.16f) {
            p.velocityY = 0;
            p.stateFlags = ST_AIRBORNE | ST_POGO_BOUNCE;
            PlayEffect(p.pogoSound, 1.0f, 0.0f, 1.0f);
            if (ground.kind == 4)
                crumbleStep(ground);
            else if (p.umbrellaLevel >= 3)
                breakStep(ground, -90);
        } else if (!onSlope) {
            if (vy > 0.503f) Stun(p, 60);
            p.stateFlags &= ST_LANDING_KEEP;
            p.velocityY = 0;
            p.fracY = 0;
            if (ground.kind == 4) crumbleStep(ground);
        }
    } else if (!onSlope) {
        p.stateFlags |= ST_AIRBORNE;
    }

    // 4. Slopes.
    if (p.velocityY >= 0 && onSlope) {
        const float k = slopeInside ? -h : h / 64;
        const Tile& slope = tileAt(CX, BY + k);
        const SlopeVector direction = SlopeDirection(slope);
        if (p.Airborne(ST_POGO_BOUNCE)) {
            if (direction.dx == -1 && direction.dy == 1)
                p.velocityX -= 0.3f;
            else
                p.velocityX += 0.3f;
        } else {
            p.velocityY = 0;
            p.stateFlags &= ST_LANDING_KEEP;
            const float u = CX - std::floor(CX);
            const float a = p.Has(ST_SLIDING) ? 0.0065f : 0.003f;
            float surface;
            float target;
            if (direction.dx == -1 && direction.dy == 1) {
                p.velocityX -= a;
                surface = std::floor(BY + k) + w - u - p.velocityX;
                target = 1;
                p.velocityX = std::clamp(p.velocityX, -1.2f, 1.1f);
            } else {
                p.velocityX += a;
                surface = std::floor(BY + k) + u + p.velocityX;
                target = -1;
                p.velocityX = std::clamp(p.velocityX, -1.1f, 1.2f);
            }
            p.tilt += (target - p.tilt) * 0.1f;
            const float newX = CX - w * 0.5f;
            const float newY = surface + 0.001f - h * 7 / 8;
            p.tileX = static_cast<int16_t>(std::floor(newX));
            p.fracX = newX - p.tileX;
            p.tileY = static_cast<int16_t>(std::floor(newY));
            p.fracY = newY - p.tileY;
        }
    } else {
        p.tilt += (0 - p.tilt) * 0.2f;
    }

    // 5. Ceiling.
    if (p.velocityY < 0) {
        const Tile& head = tileAt(CX, Y);
        if (!tilePassable(head, CX, Y, vx, vy)) {
            if (std::fabs(p.velocityY) > 0.4f) {
                p.stun = 45;
                PlayEffect(p.dizzySound, 1.0f, 0.0f, 1.0f);
            }
            if (head.kind == 16 || head.kind == 28) {
                p.velocityY = 0;
            } else {
                p.fracY = std::max(p.fracY, h);
                p.velocityY = 0;
            }
            if (p.Airborne(ST_POGO_RISE)) p.stateFlags |= ST_STUNNED | ST_AIRBORNE;
        }
    }

    // 6. End of a slide.
    if (p.velocityY < 0 || p.velocityY > 0.35f || std::fabs(p.velocityX) <= 0.01f) {
        p.stateFlags &= ~ST_SLIDING;
        p.slideSound.Stop();
    }

    // 7. Which side is blocked.
    bool blockedLeft;
    bool blockedRight;
    if (onSlope) {
        const bool sideL = tilePassable(tileAt(LX, Y), RX, Y, 0, 0.2f);
        const bool sideR = tilePassable(tileAt(RX, Y), LX, Y, 0, 0.2f);
        blockedLeft = !sideL && sideR;
        blockedRight = sideL && !sideR;
    } else {
        blockedLeft = (rightLow || rightHigh) && !(leftLow && leftHigh);
        blockedRight = (leftLow || leftHigh) && !(rightLow && rightHigh);
    }
    if (blockedLeft == blockedRight) return;

    // 8. Side response.
    if (std::fabs(p.velocityX) > 0.5f) {
        p.stun = 60;
        PlayEffect(p.dizzySound, 1.0f, 0.0f, 1.0f);
    } else if (std::fabs(p.velocityX) > 0.4f) {
        Stun(p, 30);
    }
    const float a = p.velocityY > 0 ? 0.005f : 0.000125f;
    if (blockedLeft) {
        p.velocityX = std::max(p.velocityX + a, 0.0f);
        p.fracX = std::max(p.fracX, w);
    } else {
        p.velocityX = std::min(p.velocityX - a, 0.0f);
        p.fracX = std::min(p.fracX, 1 - w - 0.001f);
    }
    if (p.facing == -1 && (vy0 > 0 || (vy0 == 0 && p.velocityY > 0))) p.fracX += 0.01f;
}
