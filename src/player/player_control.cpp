#include "player/player_control.h"

#include <cmath>

#include "level/level.h"
#include "player/player.h"

PlayerControlCounters& SharedControlCounters() {
    static PlayerControlCounters counters;
    return counters;
}

PlayerControl::PlayerControl(const Player* p, const int32_t* keyBindings)
    : player(p),
      keyLeft(keyBindings + 0),
      keyRight(keyBindings + 1),
      keyPogo(keyBindings + 3),
      keyJump(keyBindings + 2),
      keyFloat(keyBindings + 4),
      keyAttack(keyBindings + 6) {}

bool IsWallAhead(const Player& p) {
    const float x = p.tileX + p.fracX;
    const float y = p.tileY + p.fracY;
    const float probeY = y + p.height * 0.5f;
    float probeX;
    int column;
    if (p.facing == -1) {
        probeX = x;
        column = static_cast<int>(std::trunc(x + p.velocityX - 0.3f));
    } else {
        probeX = x + p.width - 0.001f;
        column = static_cast<int>(std::trunc(x + p.width - 0.001f + p.velocityX + 0.3f));
    }
    const int row = static_cast<int>(std::trunc(probeY + p.velocityY));
    const Tile& tile = p.level->tileAt(column, row);
    return !tilePassable(tile, probeX, probeY, p.velocityX, p.velocityY);
}

uint32_t PlayerControl::GetCommand() {
    PlayerControlCounters& c = SharedControlCounters();
    if (c.inputLockout > 0) {
        --c.inputLockout;
        return 0;
    }
    uint32_t bits = 0;
    const Player& p = *player;
    if (GameX.IsKeyPressed(*keyLeft)) {
        if (c.leftTapWindow > 0 && p.velocityX < 0)
            bits |= CMD_SLIDE;
        else
            c.leftTapWindow = 15;
    }
    if (GameX.IsKeyPressed(*keyRight)) {
        if (c.rightTapWindow > 0 && p.velocityX > 0)
            bits |= CMD_SLIDE;
        else
            c.rightTapWindow = 15;
    }
    if (c.leftTapWindow > 0) --c.leftTapWindow;
    if (c.rightTapWindow > 0) --c.rightTapWindow;

    const bool left = GameX.IsKeyDown(*keyLeft);
    const bool right = GameX.IsKeyDown(*keyRight);
    if (left && !right) bits |= CMD_LEFT;
    if (right && !left) bits |= CMD_RIGHT;

    const bool airborne = p.Has(ST_AIRBORNE);
    if (GameX.IsKeyDown(*keyFloat) && p.umbrellaLevel >= 1) {
        bits |= CMD_FLOAT;
    } else {
        if (GameX.IsKeyPressed(*keyJump)) {
            if (airborne && IsWallAhead(p)) {
                bits |= CMD_WALL_JUMP;
                c.inputLockout = 10;
            } else if (!airborne) {
                bits |= CMD_JUMP;
            } else {
                bits |= CMD_GRAPPLE;
            }
        } else if (GameX.IsKeyDown(*keyJump)) {
            if (airborne && (p.Has(ST_JUMP_START) || p.Has(ST_JUMP_HOLD)))
                bits |= CMD_JUMP_HOLD;
            else if (airborne && p.Has(ST_GRAPPLING))
                bits |= CMD_GRAPPLE;
        } else if (GameX.IsKeyDown(*keyPogo) && airborne && p.umbrellaLevel >= 4) {
            bits |= CMD_POGO;
        }
    }
    if (GameX.IsKeyPressed(*keyAttack) && !(bits & CMD_FLOAT) && !p.Has(ST_SLIDING)) bits |= CMD_ATTACK;
    return bits;
}
