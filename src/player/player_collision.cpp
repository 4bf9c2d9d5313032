// The penguin against the tile grid: ground, slopes, ceilings and walls.
// Every probe reads the box as it stood when the resolution began.
#include <algorithm>
#include <cmath>

#include "level/level.h"
#include "player/player.h"
#include "player/player_events.h"
#include "player/player_physics.h"

namespace {

int Trunc(float v) { return static_cast<int>(std::trunc(v)); }

bool IsFloorSlope(const Tile& t) { return (t.kind & KIND_SLOPE) != 0 && SlopeDirection(t).dy > 0; }

// The box at the start of the resolution and what its probes found.
struct Probe {
    Level& level;
    float X = 0, Y = 0, w = 0, h = 0, vx = 0, vy = 0;
    float CX = 0, BY = 0, LX = 0, RX = 0, MY = 0;
    bool slopeBelow = false, slopeInside = false, onSlope = false;
    bool leftLow = false, leftHigh = false, rightLow = false, rightHigh = false;

    Tile& tileAt(float x, float y) const { return level.tileAt(Trunc(x), Trunc(y)); }

    // The low or high side probe in column x, with its reference point in
    // column `other` on the far side of the body, shifted against the motion.
    bool sidePassable(float x, float other, bool low) const {
        const float dir = vx > 0 ? -1.0f : (vx < 0 ? 1.0f : 0.0f);
        const float probeY = low ? MY + h * 0.125f : MY - h * 0.25f;
        const float referenceY = low ? MY + h * 0.25f : MY - h * 0.25f;
        return tilePassable(tileAt(x, probeY), other + dir, referenceY, vx, vy);
    }
};

// 1. Slope flags and 2. side probes, each with a reference point on the
// other side of the body.
Probe ProbeBody(const Player& p) {
    Probe b{*p.level};
    b.X = p.tileX + p.fracX;
    b.Y = p.tileY + p.fracY;
    b.w = p.width;
    b.h = p.height;
    b.vx = p.velocityX;
    b.vy = p.velocityY;
    b.CX = b.X + b.w * 0.5f;
    b.BY = b.Y + b.h;
    b.LX = b.X + b.w * 0.125f;
    b.RX = b.X + b.w * 1.125f;
    b.MY = b.Y + b.h * 0.5f;

    b.slopeBelow = IsFloorSlope(b.tileAt(b.CX, b.BY + b.h / 64));
    b.slopeInside = IsFloorSlope(b.tileAt(b.CX, b.Y));
    b.onSlope = b.slopeBelow || b.slopeInside;

    b.leftLow = b.sidePassable(b.LX, b.RX, true);
    b.leftHigh = b.sidePassable(b.LX, b.RX, false);
    b.rightLow = b.sidePassable(b.RX, b.LX, true);
    b.rightHigh = b.sidePassable(b.RX, b.LX, false);
    return b;
}

// A move of more than about 0.6 tiles (a slide at top speed, or a bear's push
// on top of his own move while he stands against a wall) can carry both probe
// columns past a wall's face in one tick. All four side probes are then inside
// it and neither side counts as blocked, so he would stay in the rock. When the
// trailing probes, one move back, were free, he came in from that side: put
// the box back where a stop against that face leaves it, before anything else
// is probed.
bool PutBackAgainstWall(Player& p, const Probe& b) {
    if (b.onSlope || b.vx == 0) return false;
    if (b.leftLow || b.leftHigh || b.rightLow || b.rightHigh) return false;
    const float back = (b.vx > 0 ? b.LX : b.RX) - b.vx;
    const float across = (b.vx > 0 ? b.RX : b.LX) - b.vx;
    if (!b.sidePassable(back, across, true) || !b.sidePassable(back, across, false)) return false;
    if (b.vx > 0) {
        p.tileX = static_cast<int16_t>(Trunc(b.LX) - 1);
        p.fracX = 1 - b.w - 0.001f;
    } else {
        p.tileX = static_cast<int16_t>(Trunc(b.RX));
        p.fracX = b.w;
    }
    return true;
}

// 3. Ground: landing, a pogo bounce, or leaving it.
void LandOnGround(Player& p, const Probe& b, PlayerEvents& events) {
    if (b.vy < 0) {
        if (!b.onSlope) p.stateFlags |= ST_AIRBORNE;
        return;
    }
    Tile& ground = b.tileAt(b.CX, b.BY);
    const bool groundFree = tilePassable(ground, b.CX, b.BY - 1, 0, 0.2f);
    if (groundFree && !b.onSlope) {
        if (b.vy == 0) p.stateFlags |= ST_AIRBORNE;
    } else if (p.Airborne(ST_POGO) && b.vy > kPhysics.pogoBounceSpeed) {
        p.velocityY = 0;
        p.stateFlags = ST_AIRBORNE | ST_POGO_BOUNCE;
        events.play(PlayerSound::Pogo);
        if (ground.kind == KIND_CRUMBLING)
            events.crumble(ground);
        else if (p.umbrellaLevel >= UMBRELLA_DIAMOND_TIP)
            events.breakTile(ground, -90);
    } else if (!b.onSlope) {
        if (b.vy > kPhysics.hardLandingSpeed) Stun(p, 60, events);
        p.stateFlags &= ST_LANDING_KEEP;
        p.velocityY = 0;
        p.fracY = 0;
        if (ground.kind == KIND_CRUMBLING) events.crumble(ground);
    }
}

// 4. Slopes: bounced off by a pogo, else carried along the surface.
void FollowSlope(Player& p, const Probe& b) {
    if (!(p.velocityY >= 0 && b.onSlope)) {
        p.tilt += (0 - p.tilt) * 0.2f;
        return;
    }
    const float w = b.w;
    const float h = b.h;
    const float k = b.slopeInside ? -h : h / 64;
    const Tile& slope = b.tileAt(b.CX, b.BY + k);
    const SlopeVector direction = SlopeDirection(slope);
    const bool fallsLeft = direction.dx == -1 && direction.dy == 1;
    if (p.Airborne(ST_POGO_BOUNCE)) {
        p.velocityX += fallsLeft ? -kPhysics.slopePogoKick : kPhysics.slopePogoKick;
        return;
    }
    p.velocityY = 0;
    p.stateFlags &= ST_LANDING_KEEP;
    const float u = b.CX - std::floor(b.CX);
    const float a = p.Has(ST_SLIDING) ? kPhysics.slopeSlideAccel : kPhysics.slopeAccel;
    float surface;
    float target;
    if (fallsLeft) {
        p.velocityX -= a;
        surface = std::floor(b.BY + k) + w - u - p.velocityX;
        target = 1;
        p.velocityX = std::clamp(p.velocityX, -kPhysics.slopeMaxSpeed, kPhysics.slopeMaxClimb);
    } else {
        p.velocityX += a;
        surface = std::floor(b.BY + k) + u + p.velocityX;
        target = -1;
        p.velocityX = std::clamp(p.velocityX, -kPhysics.slopeMaxClimb, kPhysics.slopeMaxSpeed);
    }
    p.tilt += (target - p.tilt) * 0.1f;
    const float newX = b.CX - w * 0.5f;
    const float newY = surface + 0.001f - h * 7 / 8;
    p.tileX = static_cast<int16_t>(std::floor(newX));
    p.fracX = newX - p.tileX;
    p.tileY = static_cast<int16_t>(std::floor(newY));
    p.fracY = newY - p.tileY;
}

// 5. Ceiling: a hard knock makes him dizzy.
void HitCeiling(Player& p, const Probe& b, PlayerEvents& events) {
    if (p.velocityY >= 0) return;
    const Tile& head = b.tileAt(b.CX, b.Y);
    if (tilePassable(head, b.CX, b.Y, b.vx, b.vy)) return;
    if (std::fabs(p.velocityY) > kPhysics.ceilingStunSpeed) Stun(p, 45, events);
    if (head.kind == KIND_SLOPE_UP_RIGHT || head.kind == KIND_SLOPE_UP_LEFT) {
        p.velocityY = 0;
    } else {
        p.fracY = std::max(p.fracY, b.h);
        p.velocityY = 0;
    }
    if (p.Airborne(ST_POGO_RISE)) p.stateFlags |= ST_STUNNED | ST_AIRBORNE;
}

// 6. End of a slide.
void EndSlide(Player& p, PlayerEvents& events) {
    if (p.velocityY < 0 || p.velocityY > kPhysics.slideMaxFall || std::fabs(p.velocityX) <= kPhysics.slideMinSpeed) {
        p.stateFlags &= ~ST_SLIDING;
        events.stop(PlayerSound::Slide);
    }
}

// 7. Which side is blocked, and 8. the response: stopped, dizzy from a fast knock.
void BlockSides(Player& p, const Probe& b, PlayerEvents& events) {
    bool blockedLeft;
    bool blockedRight;
    if (b.onSlope) {
        const bool sideL = tilePassable(b.tileAt(b.LX, b.Y), b.RX, b.Y, 0, 0.2f);
        const bool sideR = tilePassable(b.tileAt(b.RX, b.Y), b.LX, b.Y, 0, 0.2f);
        blockedLeft = !sideL && sideR;
        blockedRight = sideL && !sideR;
    } else {
        blockedLeft = (b.rightLow || b.rightHigh) && !(b.leftLow && b.leftHigh);
        blockedRight = (b.leftLow || b.leftHigh) && !(b.rightLow && b.rightHigh);
    }
    if (blockedLeft == blockedRight) return;

    if (std::fabs(p.velocityX) > kPhysics.wallStunSpeed) {
        Stun(p, 60, events);
    } else if (std::fabs(p.velocityX) > kPhysics.wallDazeSpeed) {
        Stun(p, 30, events);
    }
    const float a = p.velocityY > 0 ? kPhysics.wallSlipFalling : kPhysics.wallSlip;
    const float w = b.w;
    if (blockedLeft) {
        p.velocityX = std::max(p.velocityX + a, 0.0f);
        p.fracX = std::max(p.fracX, w);
    } else {
        p.velocityX = std::min(p.velocityX - a, 0.0f);
        p.fracX = std::min(p.fracX, 1 - w - 0.001f);
    }
    if (p.facing == -1 && (b.vy > 0 || (b.vy == 0 && p.velocityY > 0))) p.fracX += 0.01f;
}

}  // namespace

SlopeVector SlopeDirection(const Tile& tile) {
    switch (tile.kind) {
        case KIND_SLOPE_UP_RIGHT: return {1, -1};
        case KIND_SLOPE_DOWN_RIGHT: return {1, 1};
        case KIND_SLOPE_DOWN_LEFT: return {-1, 1};
        case KIND_SLOPE_UP_LEFT: return {-1, -1};
        default: return {0, 0};
    }
}

PlayerEvents ResolveCollisions(Player& p) {
    PlayerEvents events;
    const Probe moved = ProbeBody(p);
    const Probe body = PutBackAgainstWall(p, moved) ? ProbeBody(p) : moved;
    LandOnGround(p, body, events);
    FollowSlope(p, body);
    HitCeiling(p, body, events);
    EndSlide(p, events);
    BlockSides(p, body, events);
    return events;
}
