/*
 * Turns held and newly pressed keys or controller inputs into one tick's command bits. GetCommand
 * builds an Input for each slot it uses through SlotInput, then combines those with the player's
 * state flags, umbrella level and speed. The tap windows and the lockout live in the shared
 * counters, not in the control, and count calls, so GetCommand must run once per tick.
 * ReadControlInputs takes the same slot mapping but applies none of those rules.
 */
#include "player/player_control.h"

#include <cmath>

#include "common/key_slots.h"
#include "level/level.h"
#include "player/player.h"
#include "player/player_physics.h"

PlayerControlCounters& SharedControlCounters() { return Context().controls; }

// Only addresses are stored, so the bindings must outlive the control. GetCommand steps back from
// keyLeft to the array's start, so they must stay one contiguous array.
PlayerControl::PlayerControl(const Player* p, const int32_t* keyBindings, const ControlSource* from)
    : player(p),
      keyLeft(keyBindings + KEY_SLOT_LEFT),
      keyRight(keyBindings + KEY_SLOT_RIGHT),
      keyPogo(keyBindings + KEY_SLOT_POGO),
      keyJump(keyBindings + KEY_SLOT_JUMP),
      keyFloat(keyBindings + KEY_SLOT_FLOAT),
      keyAttack(keyBindings + KEY_SLOT_ATTACK),
      source(from) {}

// Probes from the leading edge at mid-height into the tile reached after this tick's velocity plus
// 0.3 tiles. Facing right at x 4.2 with width 0.75 and velocityX 0.1, the column is trunc(5.349) =
// 5, while the reference point stays at 4.949.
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
    const ControlSource& from;
    int key;
    int pad1;
    int pad2;
    // A negative pad2 means the slot has no second controller input.
    bool Down() const { return from.KeyDown(key) || from.PadDown(pad1) || (pad2 >= 0 && from.PadDown(pad2)); }
    bool Pressed() const {
        return from.KeyPressed(key) || from.PadPressed(pad1) || (pad2 >= 0 && from.PadPressed(pad2));
    }
};

// The controller inputs standing for each key slot (the grapple is thrown with the jump key).
Input SlotInput(const ControlSource& from, const int32_t* keyBindings, int slot) {
    const int key = keyBindings[slot];
    switch (slot) {
        case KEY_SLOT_LEFT: return {from, key, PAD_DPAD_LEFT, PAD_STICK_LEFT};
        case KEY_SLOT_RIGHT: return {from, key, PAD_DPAD_RIGHT, PAD_STICK_RIGHT};
        case KEY_SLOT_JUMP: return {from, key, PAD_A, -1};
        case KEY_SLOT_FLOAT: return {from, key, PAD_DPAD_UP, PAD_STICK_UP};
        case KEY_SLOT_POGO: return {from, key, PAD_DPAD_DOWN, PAD_STICK_DOWN};
        case KEY_SLOT_ATTACK: return {from, key, PAD_X, -1};
        default: return {from, -1, -1, -1};
    }
}

const ControlSource kKitInput;

}  // namespace

ControlInputs ReadControlInputs(const int32_t* keyBindings, const ControlSource& source) {
    ControlInputs inputs;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        // The grapple slot shares the jump key, so its entries stay false.
        if (slot == KEY_SLOT_GRAPPLE) continue;
        const Input in = SlotInput(source, keyBindings, slot);
        inputs.down[slot] = in.Down();
        inputs.pressed[slot] = in.Pressed();
    }
    return inputs;
}

uint32_t PlayerControl::GetCommand() {
    PlayerControlCounters& c = SharedControlCounters();
    // Returning here also freezes the tap windows, and a tap made during the lockout opens none.
    if (c.inputLockout > 0) {
        --c.inputLockout;
        return 0;
    }
    uint32_t bits = 0;
    const Player& p = *player;
    // The slots are read afresh: the options may change a binding between ticks.
    const int32_t* keys = keyLeft - KEY_SLOT_LEFT;
    const ControlSource& from = source != nullptr ? *source : kKitInput;
    const Input leftIn = SlotInput(from, keys, KEY_SLOT_LEFT);
    const Input rightIn = SlotInput(from, keys, KEY_SLOT_RIGHT);
    const Input jumpIn = SlotInput(from, keys, KEY_SLOT_JUMP);
    const Input floatIn = SlotInput(from, keys, KEY_SLOT_FLOAT);
    const Input pogoIn = SlotInput(from, keys, KEY_SLOT_POGO);
    const Input attackIn = SlotInput(from, keys, KEY_SLOT_ATTACK);
    if (leftIn.Pressed()) {
        // The window is set to 15 and loses one in the same call, so a second press counts up to
        // 14 calls later. He must also be moving left already; otherwise the press restarts the
        // window.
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
    // Holding both directions gives neither.
    if (left && !right) bits |= CMD_LEFT;
    if (right && !left) bits |= CMD_RIGHT;

    const bool airborne = p.Has(ST_AIRBORNE);
    // Floating takes priority: while it is held, jump, wall jump, grapple and pogo are not
    // considered, and the attack below is suppressed.
    if (floatIn.Down() && p.umbrellaLevel >= UMBRELLA_FLOAT) {
        bits |= CMD_FLOAT;
    } else {
        if (jumpIn.Pressed()) {
            // A wall within reach wins over the grapple, which gets the remaining airborne
            // presses.
            if (airborne && IsWallAhead(p)) {
                bits |= CMD_WALL_JUMP;
                // The next ten calls return no command, so steering cannot cancel the push off the
                // wall.
                c.inputLockout = 10;
            } else if (!airborne) {
                bits |= CMD_JUMP;
            } else {
                bits |= CMD_GRAPPLE;
            }
        } else if (jumpIn.Down()) {
            // Holding jump only prolongs a jump or swing already under way; it starts neither.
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
