/*
 * Feeds key and mouse events to an input state and checks what each tick reports. Events gather
 * until BeginTick, which turns them into presses that last for that one tick, while a separate key
 * buffer is read one key at a time.
 */
#include <gtest/gtest.h>

#include "platform/gamex.h"
#include "platform/input_state.h"

namespace {

TEST(InputState, PressesCountOnceAndAutoRepeatIsNeverANewPress) {
    InputState in;
    in.KeyDown(KEY_Z);
    in.BeginTick();
    EXPECT_TRUE(in.IsKeyPressed(KEY_Z));
    EXPECT_TRUE(in.IsAnyKeyPressed());
    in.KeyDown(KEY_Z, true);  // auto-repeat
    in.KeyDown(KEY_Z);        // a second down without an up (lost key-up)
    in.BeginTick();
    EXPECT_FALSE(in.IsKeyPressed(KEY_Z));
    EXPECT_FALSE(in.IsAnyKeyPressed());
    EXPECT_TRUE(in.IsKeyDown(KEY_Z));
    // Three downs left one entry, which outlived a tick; 0 then means the buffer is empty.
    EXPECT_EQ(in.GetBufferedKey(), KEY_Z);
    EXPECT_EQ(in.GetBufferedKey(), 0);
}

TEST(InputState, ATapBetweenTwoTicksIsStillAPress) {
    InputState in;
    in.KeyDown(KEY_SPACE);
    in.KeyUp(KEY_SPACE);
    in.MouseButton(true);
    in.MouseButton(false);
    in.BeginTick();
    EXPECT_TRUE(in.IsKeyPressed(KEY_SPACE));
    EXPECT_FALSE(in.IsKeyDown(KEY_SPACE));
    EXPECT_TRUE(in.IsMouseClicked());
    EXPECT_FALSE(in.IsMouseDown());
    in.BeginTick();
    EXPECT_FALSE(in.IsKeyPressed(KEY_SPACE));
    EXPECT_FALSE(in.IsMouseClicked());
}

TEST(InputState, ReleaseAllLetsGoOfEverythingAndBadCodesAreIgnored) {
    InputState in;
    in.KeyDown(KEY_LEFT);
    in.MouseButton(true);
    in.BeginTick();
    // After this, a new down counts as a press even though no key-up came.
    in.ReleaseAll();
    in.BeginTick();
    EXPECT_FALSE(in.IsKeyDown(KEY_LEFT));
    EXPECT_FALSE(in.IsMouseDown());
    in.KeyDown(KEY_LEFT);  // down again after the focus came back: a new press
    in.BeginTick();
    EXPECT_TRUE(in.IsKeyPressed(KEY_LEFT));
    // 0 and 256 lie just outside the accepted codes.
    for (int bad : {0, -1, 256, 100000}) {
        in.KeyDown(bad);
        in.KeyUp(bad);
        EXPECT_FALSE(in.IsKeyDown(bad));
        EXPECT_FALSE(in.IsKeyPressed(bad));
    }
    in.ClearKeyBuffer();
    EXPECT_EQ(in.GetBufferedKey(), 0);
}

}  // namespace
