// The penguin's keyboard control: key bindings read afresh every tick, the
// double tap that starts a slide, and the lock-out after a wall jump.
#pragma once

#include <cstdint>

#include "common/game_context.h"
#include "common/key_slots.h"
#include "player/control.h"
#include "player/control_source.h"

struct Player;

// One set for the whole run, in the game context: they survive from level to level.
using PlayerControlCounters = ControlCounters;
PlayerControlCounters& SharedControlCounters();

class PlayerControl : public Control {
public:
    // keyBindings: the record's seven codes (left, right, jump, pogo, float, grapple, attack).
    // source: where they are read (null: the kit's input); kept by address.
    PlayerControl(const Player* player, const int32_t* keyBindings, const ControlSource* source = nullptr);
    uint32_t GetCommand() override;

    const Player* player;
    const int32_t* keyLeft;
    const int32_t* keyRight;
    const int32_t* keyPogo;
    const int32_t* keyJump;
    const int32_t* keyFloat;
    const int32_t* keyAttack;
    const ControlSource* source;
};

bool IsWallAhead(const Player& player);

// What the control sees of each of the record's key slots this tick, by key or
// controller, whatever the key is bound to: held, and newly pressed.
struct ControlInputs {
    bool down[kKeySlots] = {};
    bool pressed[kKeySlots] = {};
};
ControlInputs ReadControlInputs(const int32_t* keyBindings, const ControlSource& source = {});
