// The seven key bindings of a save record, in its order.
#pragma once

enum KeySlot : int {
    KEY_SLOT_LEFT = 0,
    KEY_SLOT_RIGHT = 1,
    KEY_SLOT_JUMP = 2,
    KEY_SLOT_POGO = 3,
    KEY_SLOT_FLOAT = 4,
    KEY_SLOT_GRAPPLE = 5,  // thrown with the jump key; the options never change it
    KEY_SLOT_ATTACK = 6,
};
constexpr int kKeySlots = 7;
