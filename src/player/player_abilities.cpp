// Commands into states, the swing, the grapple, and being pushed or stunned.
#include <algorithm>
#include <cmath>

#include "common/audio.h"
#include "level/level.h"
#include "player/control.h"
#include "player/player.h"
#include "player/player_events.h"
#include "player/player_physics.h"
#include "player/vector2.h"

namespace {

// Turns command bits into state flags, cooldowns and events, and moves the player onto and off
// pegs. ApplyCommands reads the control once and hands the same bits to the helpers in a fixed
// order, where a later helper may overwrite flags set by an earlier one. UpdateActions acts on the
// attack and then clears the running and attacking flags, so code that needs them must run between
// the two. Sounds and tile breaking are returned as PlayerEvents, not carried out here.
bool IsPeg(const Tile& tile) { return (tile.kind & KIND_PEG) == KIND_PEG; }
Vector2 HookPoint(int column, int row) { return {column + 0.5f, row + 0.17f}; }
Vector2 ReferencePoint(const Player& p) { return {p.tileX + p.fracX + 0.5f, p.tileY + p.fracY + 0.25f}; }
bool InGrid(const Level& level, int column, int row) {
    return column >= 0 && column < level.width && row >= 0 && row < level.height;
}

}  // namespace

namespace {

// Letting go of everything ends a held jump, a float and a pogo.
void LetGo(Player& p, uint32_t cmd) {
    // An exact match: left together with a held jump is 0x201, which fails the test, so the jump
    // goes on.
    if (cmd == 0 || cmd == CMD_LEFT || cmd == CMD_RIGHT) {
        if (p.Airborne(ST_JUMP_HOLD) || p.Airborne(ST_FLOATING)) p.stateFlags &= ~(ST_JUMP_HOLD | ST_FLOATING);
        if (p.Airborne(ST_POGO)) p.stateFlags &= ~ST_POGO;
    }
}

// Left or right: he faces that way and runs, unless a slide carries him the other way.
void Run(Player& p, uint32_t cmd) {
    if (cmd & CMD_LEFT) {
        // Sliding right at 0.5, a left command is ignored; once the slide has slowed to 0.001 or
        // less, he turns.
        if (!(p.Has(ST_SLIDING) && p.velocityX > 0.001f) && !p.Airborne(ST_GRAPPLING)) {
            p.facing = -1;
            p.stateFlags |= ST_RUNNING;
        }
    } else if (cmd & CMD_RIGHT) {
        if (!(p.Has(ST_SLIDING) && p.velocityX < -0.001f) && !p.Airborne(ST_GRAPPLING)) {
            p.facing = 1;
            p.stateFlags |= ST_RUNNING;
        }
    }
}

// One of a jump, a held jump, a wall jump or a float.
void Jump(Player& p, uint32_t cmd, PlayerEvents& events) {
    const bool airborne = p.Has(ST_AIRBORNE);
    // Only the first matching command counts, so a jump asked for in the air does nothing and also
    // hides a float asked for in the same tick.
    if (cmd & CMD_JUMP) {
        if (!airborne) {
            p.stateFlags &= ~ST_SLIDING;
            p.stateFlags |= ST_AIRBORNE | ST_JUMP_START;
        }
    } else if (cmd & CMD_JUMP_HOLD) {
        // Holding only prolongs a jump already under way; it cannot start one.
        if (p.Airborne(ST_JUMP_START) || p.Airborne(ST_JUMP_HOLD)) {
            p.stateFlags &= ~ST_JUMP_START;
            p.stateFlags |= ST_JUMP_HOLD | ST_AIRBORNE;
        }
    } else if (cmd & CMD_WALL_JUMP) {
        if (!p.Airborne(ST_WALL_JUMPED) && airborne) {
            p.stateFlags |= ST_WALL_JUMP;
            p.facing = -p.facing;
        }
    } else if (cmd & CMD_FLOAT) {
        if (p.floatCooldown == 0 && airborne) {
            if (!p.Airborne(ST_FLOATING)) events.play(PlayerSound::UmbrellaOpen);
            p.stateFlags &= ~ST_SLIDING;
            p.stateFlags |= ST_AIRBORNE | ST_FLOATING;
            // ApplyCommands lowers this in the same call, so 20 calls pass before the umbrella can
            // open again. Holding the command meanwhile keeps the float going without replaying
            // the sound.
            p.floatCooldown = 20;
        }
    }
    if (!(cmd & CMD_FLOAT) && !p.Airborne(ST_GRAPPLING)) p.stateFlags &= ~ST_FLOATING;
}

// The umbrella's swing, or else the grapple.
void SwingOrGrapple(Player& p, uint32_t cmd, PlayerEvents& events) {
    // An attack still cooling down falls through to the grapple test.
    if ((cmd & CMD_ATTACK) && p.attackCooldown == 0) {
        p.stateFlags |= ST_ATTACKING;
        p.attackCooldown = 10;
        events.play(PlayerSound::UmbrellaHit);
        events.strike();
    } else if (cmd & CMD_GRAPPLE) {
        if (StartGrapple(p)) {
            // Assignment, not OR: running, sliding and any jump or float end as the swing begins.
            p.stateFlags = ST_AIRBORNE | ST_GRAPPLING;
            events.play(PlayerSound::Grapple);
        }
    }
}

// The pogo, or else a slide.
void PogoOrSlide(Player& p, uint32_t cmd, PlayerEvents& events) {
    if ((cmd & CMD_POGO) && p.Has(ST_AIRBORNE) && !p.Airborne(ST_POGO_RISE) && !p.Airborne(ST_POGO_BOUNCE) &&
        !p.Has(ST_SLIDING)) {
        p.stateFlags = ST_AIRBORNE | ST_POGO;
    } else if (cmd & CMD_SLIDE) {
        // A slide needs some speed to start, but one already begun continues at rest while the
        // command is held.
        if (p.Has(ST_SLIDING) || std::fabs(p.velocityX) > 0.001f) {
            p.stateFlags |= ST_SLIDING;
            if (!p.slideSound.IsPlaying()) events.play(PlayerSound::Slide);
        }
    }
}

}  // namespace

PlayerEvents ApplyCommands(Player& p) {
    PlayerEvents events;
    const uint32_t cmd = p.control ? p.control->GetCommand() : 0;
    // Recorded before the early returns, so the input display shows commands even while he is
    // stunned or swinging.
    p.heldCommands = cmd;
    // Only the stun counts down here; both cooldowns wait. UpdateActions lifts the flag once the
    // count reaches 0.
    if (p.Has(ST_STUNNED)) {
        p.stun -= 1;
        return events;
    }
    if (p.Airborne(ST_GRAPPLING)) return events;
    LetGo(p, cmd);
    Run(p, cmd);
    Jump(p, cmd, events);
    SwingOrGrapple(p, cmd, events);
    PogoOrSlide(p, cmd, events);
    p.floatCooldown = std::max(0, p.floatCooldown - 1);
    p.attackCooldown = std::max(0, p.attackCooldown - 1);
    return events;
}

PlayerEvents UpdateActions(Player& p) {
    PlayerEvents events;
    // StepAnimation adds 6 degrees a tick on a forward swing, so from -85 the angle is 65 after 25
    // ticks and 71 after 26, when he lets go.
    if (p.Airborne(ST_GRAPPLING) && p.angle > 65) ReleaseGrapple(p);

    if (p.Has(ST_ATTACKING)) {
        const float x = p.tileX + p.fracX;
        const float y = p.tileY + p.fracY;
        // The probe starts from the edge he faces: at x = 5 with width 1, facing right gives 6.4
        // and column 6, facing left 4.6 and column 4.
        const float e = p.facing == 1 ? p.width : 0.0f;
        Tile& tile = p.level->tileAt(static_cast<int>(std::trunc(x + 0.4f * p.facing + e)),
                                     static_cast<int>(std::trunc(y + e)));
        if (p.umbrellaLevel >= UMBRELLA_DIAMOND_TIP)
            events.breakTile(tile, p.facing == 1 ? 0 : 180);
        else if (tile.kind == KIND_BREAKABLE)
            events.play(PlayerSound::Tap);
    }

    p.stateFlags &= ~(ST_RUNNING | ST_ATTACKING);

    if (p.Airborne(ST_JUMP_START)) {
        p.stateFlags &= ~(ST_AIRBORNE | ST_JUMP_START);
        p.stateFlags |= ST_JUMP_HOLD;
        p.jumpHoldTicks = 0;
    }
    if (p.Airborne(ST_JUMP_HOLD)) {
        p.jumpHoldTicks += 1;
        // The count starts at 0, so the hold ends on the thirteenth counted tick.
        if (p.jumpHoldTicks > 12) p.stateFlags &= ~(ST_JUMP_HOLD | ST_AIRBORNE);
    }

    if (p.stun > 0)
        p.stateFlags = ST_STUNNED | (p.stateFlags & ST_AIRBORNE);
    else
        p.stateFlags &= ~ST_STUNNED;
    return events;
}

// Leaves the player untouched unless it succeeds; the caller then sets the flags.
bool StartGrapple(Player& p) {
    if (p.umbrellaLevel < UMBRELLA_GRAPPLE) return false;
    const Level& level = *p.level;
    const Vector2 reference = ReferencePoint(p);
    int bestColumn = 9000;
    int bestRow = 9000;
    float bestDistance = Distance(reference, HookPoint(bestColumn, bestRow));
    bool found = false;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const int column = p.tileX + dx;
            const int row = p.tileY + dy;
            if (!InGrid(level, column, row) || !IsPeg(level.tile(column, row))) continue;
            const float d = Distance(reference, HookPoint(column, row));
            // Strictly nearer, so of two equally distant pegs the first scanned wins: the lower
            // column, then the lower row.
            if (d < bestDistance) {
                bestDistance = d;
                bestColumn = column;
                bestRow = row;
                found = true;
            }
        }
    }
    // From a tile's corner, a peg directly above is 1.08 away and in reach; one two tiles above is
    // 2.08 away and is not.
    if (!found || bestDistance >= 1.2f) return false;
    p.tileX = static_cast<int16_t>(bestColumn);
    p.tileY = static_cast<int16_t>(bestRow);
    p.fracX = p.fracY = 0;
    p.velocityX = p.velocityY = 0;
    p.angle = -85;
    return true;
}

void ReleaseGrapple(Player& p) {
    p.stateFlags = ST_AIRBORNE;
    const Level& level = *p.level;
    const Vector2 reference = ReferencePoint(p);
    Vector2 best = HookPoint(9999, 9999);
    float bestDistance = Distance(reference, best);
    bool found = false;
    // Looks one to four columns ahead, from his own row to three above it, for the next peg to fly
    // towards.
    for (int k = 1; k <= 4; ++k) {
        for (int j = 0; j <= 3; ++j) {
            const int column = p.tileX + k * p.facing;
            const int row = p.tileY - j;
            if (!InGrid(level, column, row) || !IsPeg(level.tile(column, row))) continue;
            const Vector2 hook = HookPoint(column, row);
            const float d = Distance(reference, hook);
            if (d < bestDistance) {
                bestDistance = d;
                best = hook;
                found = true;
            }
        }
    }
    if (!found) {
        p.velocityX = 0.3f * p.facing;
        p.velocityY = -0.25f;
        return;
    }
    const Vector2 direction = DirectionTo(reference, best);
    // The upward speed always lies between 0.3 and 0.5: a direction of -0.7 gives -0.5, and a
    // level one gives -0.3.
    p.velocityY = std::clamp(direction.y, -0.4f, -0.2f) - 0.1f;
    p.velocityX = 0.23f * direction.x;
}

// The sign of v picks the side, and the push is upward either way. The first step is applied at
// once without adjusting tileX, so fracX can leave 0..1, as 0.9 + 0.3 = 1.2.
void KnockBack(Player& p, float v) {
    p.velocityX = v;
    p.velocityY = -std::fabs(v);
    p.fracX += v;
    p.fracY -= std::fabs(v);
}

// Replaces any stun still running instead of adding to it. The state flag follows in
// UpdateActions.
void Stun(Player& p, float ticks, PlayerEvents& events) {
    p.stun = ticks;
    events.play(PlayerSound::Dizzy);
}
