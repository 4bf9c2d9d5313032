#include "player/player_control.h"

#include <cmath>

#include "common/key_slots.h"
#include "level/level.h"
#include "player/player.h"
#include "player/player_physics.h"

PlayerControlCounters& SharedControlCounters() { return Context().controls; }

PlayerControl::PlayerControl(const Player* p, const int32_t* keyBindings)
    : player(p),
      keyLeft(keyBindings + KEY_SLOT_LEFT),
      keyRight(keyBindings + KEY_SLOT_RIGHT),
      keyPogo(keyBindings + KEY_SLOT_POGO),
      keyJump(keyBindings + KEY_SLOT_JUMP),
      keyFloat(keyBindings + KEY_SLOT_FLOAT),
      keyAttack(keyBindings + KEY_SLOT_ATTACK) {}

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

namespace {

// A command's key, or the controller input that stands for it, whatever the
// key is bound to: held, and newly pressed this tick.
struct Input {
    int key;
    int pad1;
    int pad2;
    bool Down() const {
        return GameX.IsKeyDown(key) || GameX.IsPadDown(pad1) || (pad2 >= 0 && GameX.IsPadDown(pad2));
    }
    bool Pressed() const {
        return GameX.IsKeyPressed(key) || GameX.IsPadPressed(pad1) || (pad2 >= 0 && GameX.IsPadPressed(pad2));
    }
};

}  // namespace

uint32_t PlayerControl::GetCommand() {
    PlayerControlCounters& c = SharedControlCounters();
    if (c.inputLockout > 0) {
        --c.inputLockout;
        return 0;
    }
    uint32_t bits = 0;
    const Player& p = *player;
    const Input leftIn{*keyLeft, PAD_DPAD_LEFT, PAD_STICK_LEFT};
    const Input rightIn{*keyRight, PAD_DPAD_RIGHT, PAD_STICK_RIGHT};
    const Input jumpIn{*keyJump, PAD_A, -1};
    const Input floatIn{*keyFloat, PAD_DPAD_UP, PAD_STICK_UP};
    const Input pogoIn{*keyPogo, PAD_DPAD_DOWN, PAD_STICK_DOWN};
    const Input attackIn{*keyAttack, PAD_X, -1};
    if (leftIn.Pressed()) {
        if (c.leftTapWindow > 0 && p.velocityX < 0)
            bits |= CMD_SLIDE;
        else
            c.leftTapWindow = 15;
    }
    if (rightIn.Pressed()) {
        if (c.rightTapWindow > 0 && p.velocityX > 0)
            bits |= CMD_SLIDE;
        else
            c.rightTapWindow = 15;
    }
    if (c.leftTapWindow > 0) --c.leftTapWindow;
    if (c.rightTapWindow > 0) --c.rightTapWindow;

    const bool left = leftIn.Down();
    const bool right = rightIn.Down();
    if (left && !right) bits |= CMD_LEFT;
    if (right && !left) bits |= CMD_RIGHT;

    const bool airborne = p.Has(ST_AIRBORNE);
    if (floatIn.Down() && p.umbrellaLevel >= UMBRELLA_FLOAT) {
        bits |= CMD_FLOAT;
    } else {
        if (jumpIn.Pressed()) {
            if (airborne && IsWallAhead(p)) {
                bits |= CMD_WALL_JUMP;
                c.inputLockout = 10;
            } else if (!airborne) {
                bits |= CMD_JUMP;
            } else {
                bits |= CMD_GRAPPLE;
            }
        } else if (jumpIn.Down()) {
            if (airborne && (p.Has(ST_JUMP_START) || p.Has(ST_JUMP_HOLD)))
                bits |= CMD_JUMP_HOLD;
            else if (airborne && p.Has(ST_GRAPPLING))
                bits |= CMD_GRAPPLE;
        } else if (pogoIn.Down() && airborne && p.umbrellaLevel >= UMBRELLA_POGO) {
            bits |= CMD_POGO;
        }
    }
    if (attackIn.Pressed() && !(bits & CMD_FLOAT) && !p.Has(ST_SLIDING)) bits |= CMD_ATTACK;
    return bits;
}
