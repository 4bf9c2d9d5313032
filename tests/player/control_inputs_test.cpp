// What a replay records of a tick: the control's slots, whatever the keys are
// bound to and whether a key or the controller moved them.
#include <gtest/gtest.h>

#include "player/player_control.h"
#include "player_world.h"

namespace {

struct Case {
    const char* what;
    std::vector<int> keys;  // keys going down this tick
    std::vector<int> pads;  // controller buttons going down this tick
    int slot;               // the slot that must read held and pressed, or -1 for none
};

}  // namespace

TEST(ControlInputs, ReboundKeysAndTheControllerReadAsTheirSlots) {
    // left A, right D, jump W, pogo S, float Q, grapple W, attack E
    const int32_t bindings[kKeySlots] = {30, 32, 17, 31, 16, 17, 18};
    const Case cases[] = {
        {"a rebound left key", {30}, {}, KEY_SLOT_LEFT},
        {"a rebound attack key", {18}, {}, KEY_SLOT_ATTACK},
        {"the default right key, no longer bound", {KEY_RIGHT}, {}, -1},
        {"the controller's A", {}, {PAD_A}, KEY_SLOT_JUMP},
        {"the controller's D-pad down", {}, {PAD_DPAD_DOWN}, KEY_SLOT_POGO},
    };
    for (const Case& c : cases) {
        PlayerWorld w({"#....#", "######"});
        InputState& in = Kit().input;
        for (int k : c.keys) in.KeyDown(k);
        for (int b : c.pads) in.PadButtonDown(b);
        in.BeginTick();
        const ControlInputs inputs = ReadControlInputs(bindings);
        for (int slot = 0; slot < kKeySlots; ++slot) {
            EXPECT_EQ(inputs.down[slot], slot == c.slot) << c.what << ", slot " << slot;
            EXPECT_EQ(inputs.pressed[slot], slot == c.slot) << c.what << ", slot " << slot;
        }
        for (int k : c.keys) in.KeyUp(k);
        for (int b : c.pads) in.PadButtonUp(b);
        in.BeginTick();
    }
}
