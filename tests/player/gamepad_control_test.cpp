// The penguin steered by a controller: the same rules as the keyboard.
#include <gtest/gtest.h>

#include "player_world.h"

namespace {

// One tick with these controller buttons held (the others up) and the stick at (x, y).
uint32_t PadCommand(PlayerWorld& w, std::initializer_list<int> held, float x = 0, float y = 0) {
    InputState& in = Kit().input;
    // Buttons left out of the list are released, so an empty list is how a test lets go of them.
    // The input is shared through Kit(), and what is not changed here carries over from the
    // previous call.
    for (int b = 0; b < PAD_STICK_UP; ++b)
        if (std::find(held.begin(), held.end(), b) == held.end()) in.PadButtonUp(b);
    for (int b : held) in.PadButtonDown(b);
    in.PadStick(x, y);
    // BeginTick makes the new input readable, so it has to come before GetCommand. The tick count
    // moves along with it, which makes calls in a row successive ticks.
    in.BeginTick();
    ++Kit().ticks;
    return w.control->GetCommand();
}

const std::vector<std::string> kRoom = {"#........#", "#........#", "#........#", "##########"};

}  // namespace

TEST(GamepadControl, DpadAndStickRun) {
    PlayerWorld w(kRoom);
    EXPECT_EQ(PadCommand(w, {PAD_DPAD_RIGHT}) & (CMD_LEFT | CMD_RIGHT), CMD_RIGHT);
    EXPECT_EQ(PadCommand(w, {}, -0.9f, 0) & (CMD_LEFT | CMD_RIGHT), CMD_LEFT);
    EXPECT_EQ(PadCommand(w, {PAD_DPAD_LEFT, PAD_DPAD_RIGHT}) & (CMD_LEFT | CMD_RIGHT), 0u);
}

TEST(GamepadControl, StickInsideItsDeadZoneGivesNothing) {
    PlayerWorld w(kRoom, 4);
    // The same set-up as in FloatUpAndPogoDown, where up and down give commands, so a leak on the
    // vertical axis would show as well.
    w.player->stateFlags = ST_AIRBORNE;
    EXPECT_EQ(PadCommand(w, {}, 0.2f, 0.2f), 0u);
    EXPECT_EQ(PadCommand(w, {}, -0.24f, -0.1f), 0u);
    EXPECT_FLOAT_EQ(GameX.GetStickX(), 0);
}

TEST(GamepadControl, DoubleTapOnTheDpadSlides) {
    PlayerWorld w(kRoom);
    w.player->velocityX = 0.1f;
    PadCommand(w, {PAD_DPAD_RIGHT});
    // The release in between makes the third call a second press instead of a button still held.
    PadCommand(w, {});
    EXPECT_NE(PadCommand(w, {PAD_DPAD_RIGHT}) & CMD_SLIDE, 0u);
}

TEST(GamepadControl, WallJumpWithAThenTheLockOut) {
    PlayerWorld w(kRoom);
    // With a width of 0.75 his right edge is at 8.95, just short of the wall in column 9 that he
    // faces.
    w.Place(8.2f, 1.0f);
    w.player->stateFlags = ST_AIRBORNE;
    w.player->facing = 1;
    EXPECT_NE(PadCommand(w, {PAD_A}) & CMD_WALL_JUMP, 0u);
    // For ten ticks no command comes through, not even the attack. Right stays held all along and
    // counts again on the eleventh.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PadCommand(w, {PAD_X, PAD_DPAD_RIGHT}), 0u) << i;
    EXPECT_EQ(PadCommand(w, {PAD_DPAD_RIGHT}), CMD_RIGHT);
}

TEST(GamepadControl, FloatUpAndPogoDown) {
    PlayerWorld w(kRoom, 4);
    w.player->stateFlags = ST_AIRBORNE;
    EXPECT_EQ(PadCommand(w, {PAD_DPAD_UP}), CMD_FLOAT);
    // Negative y is up on the stick, so this must match the D-pad's up.
    EXPECT_EQ(PadCommand(w, {}, 0, -1), CMD_FLOAT);
    EXPECT_EQ(PadCommand(w, {PAD_DPAD_DOWN}), CMD_POGO);
    EXPECT_EQ(PadCommand(w, {PAD_A, PAD_DPAD_DOWN}) & CMD_POGO, 0u) << "jump and pogo together give no pogo";
    EXPECT_EQ(PadCommand(w, {PAD_X}) & CMD_ATTACK, CMD_ATTACK);
}

TEST(GamepadControl, UnpluggedControllerReleasesEverything) {
    PlayerWorld w(kRoom);
    InputState& in = Kit().input;
    in.PadButtonDown(PAD_DPAD_RIGHT);
    in.PadButtonDown(PAD_A);
    in.PadStick(1, 0);
    in.BeginTick();
    EXPECT_NE(w.control->GetCommand() & CMD_RIGHT, 0u);
    // No button-up events are sent, so this call has to clear the buttons, the stick and the mouse
    // button that A stands for.
    in.PadDisconnected();
    in.BeginTick();
    EXPECT_EQ(w.control->GetCommand(), 0u);
    EXPECT_FALSE(GameX.IsPadDown(PAD_A));
    EXPECT_FALSE(GameX.IsMouseDown());
}

TEST(GamepadControl, StartAndBStandForEscape) {
    PlayerWorld w(kRoom);
    InputState& in = Kit().input;
    in.PadButtonDown(PAD_START);
    in.BeginTick();
    EXPECT_TRUE(GameX.IsKeyPressed(KEY_ESCAPE));
    EXPECT_EQ(GameX.GetBufferedKey(), 0) << "a controller never types into the key queue";
    in.BeginTick();
    EXPECT_FALSE(GameX.IsKeyPressed(KEY_ESCAPE)) << "pressed for one tick only";
    in.PadButtonUp(PAD_START);
    // Start goes up and B goes down within the same tick, and Escape must still read as a new
    // press.
    in.PadButtonDown(PAD_B);
    in.BeginTick();
    EXPECT_TRUE(GameX.IsKeyPressed(KEY_ESCAPE));
}

TEST(GamepadControl, StickMovesThePointerAndAClicks) {
    PlayerWorld w(kRoom);
    InputState& in = Kit().input;
    in.MouseMove(500, 400);
    in.PadStick(1, 0);
    // Getting from 500 past 600 in ten ticks takes more than 10 pixels a tick on average. The
    // stick's y is 0, so the height set by the mouse is kept.
    for (int i = 0; i < 10; ++i) in.BeginTick();
    EXPECT_GT(GameX.GetMouseX(), 600);
    EXPECT_EQ(GameX.GetMouseY(), 400);
    in.PadStick(0, 0);
    for (int i = 0; i < 200; ++i) in.BeginTick();
    EXPECT_LE(GameX.GetMouseX(), 1023) << "the pointer stays on the screen";
    in.PadButtonDown(PAD_A);
    in.BeginTick();
    EXPECT_TRUE(GameX.IsMouseClicked());
    in.BeginTick();
    EXPECT_FALSE(GameX.IsMouseClicked());
    EXPECT_TRUE(GameX.IsMouseDown()) << "held A drags like a held button";
}
