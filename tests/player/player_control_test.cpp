// The keyboard control: held and pressed keys, the double tap, the lock-out.
#include <gtest/gtest.h>

#include "player_world.h"

namespace {

// The command of one tick with these keys held; keys not listed go up.
uint32_t CommandWith(PlayerWorld& w, std::initializer_list<int> held) {
    InputState& in = Kit().input;
    // Only keys that are down and not listed are released, so a key listed in two calls running
    // stays held and does not go up in between.
    for (int k = 1; k < 256; ++k)
        if (in.IsKeyDown(k) && std::find(held.begin(), held.end(), k) == held.end()) in.KeyUp(k);
    for (int k : held) in.KeyDown(k);
    // The key changes come before BeginTick and the command after it, so the command is worked out
    // from this tick's keys.
    in.BeginTick();
    ++Kit().ticks;
    // Only the control runs. Nothing moves the player, so the speed, place and flags a test sets
    // hold from one call to the next.
    return w.control->GetCommand();
}

const std::vector<std::string> kRoom = {"#........#", "#........#", "#........#", "##########"};

}  // namespace

TEST(PlayerControlTest, BothDirectionsHeldGiveNeither) {
    PlayerWorld w(kRoom);
    EXPECT_EQ(CommandWith(w, {KEY_LEFT, KEY_RIGHT}) & (CMD_LEFT | CMD_RIGHT), 0u);
    EXPECT_EQ(CommandWith(w, {KEY_RIGHT}) & (CMD_LEFT | CMD_RIGHT), CMD_RIGHT);
}

TEST(PlayerControlTest, DoubleTapWindow) {
    struct Case {
        int gap;  // ticks between the two presses
        bool slides;
    };
    // The first press sets the window to 14 and each later tick takes off one, so it is still 1 as
    // tick 14 begins and 0 as tick 15 begins.
    for (Case c : {Case{14, true}, Case{15, false}}) {
        PlayerWorld w(kRoom);
        // A slide needs some speed; at 0 both cases would give no slide.
        w.player->velocityX = 0.1f;
        CommandWith(w, {KEY_RIGHT});
        for (int i = 1; i < c.gap; ++i) CommandWith(w, {});
        const uint32_t second = CommandWith(w, {KEY_RIGHT});
        EXPECT_EQ((second & CMD_SLIDE) != 0, c.slides) << c.gap;
    }
}

TEST(PlayerControlTest, DoubleTapStandingStillOnlyRestartsTheWindow) {
    PlayerWorld w(kRoom);
    w.player->velocityX = 0;
    CommandWith(w, {KEY_LEFT});
    CommandWith(w, {});
    EXPECT_EQ(CommandWith(w, {KEY_LEFT}) & CMD_SLIDE, 0u);
    // Counting on from the first press would leave 12 here. 14 shows that the refused tap opened a
    // new window.
    EXPECT_EQ(SharedControlCounters().leftTapWindow, 14);
}

TEST(PlayerControlTest, WallJumpLocksOutTenTicks) {
    PlayerWorld w(kRoom);
    w.Place(8.2f, 1.0f);  // right edge against the wall at column 9
    w.player->stateFlags = ST_AIRBORNE;
    w.player->facing = 1;
    EXPECT_EQ(CommandWith(w, {KEY_SPACE}) & CMD_WALL_JUMP, CMD_WALL_JUMP);
    // Z goes down on even passes and up on odd ones, so each even pass is a fresh press and not
    // one long hold.
    for (int i = 0; i < 10; ++i) {
        // A press during the lock-out is lost.
        EXPECT_EQ(CommandWith(w, i % 2 ? std::initializer_list<int>{} : std::initializer_list<int>{KEY_Z}), 0u) << i;
    }
    // The eleventh tick is the first that lets a command through.
    EXPECT_EQ(CommandWith(w, {KEY_RIGHT}), CMD_RIGHT);
}

TEST(PlayerControlTest, JumpOnTheGroundBesideAWallIsAJump) {
    PlayerWorld w(kRoom);
    w.Place(7.2f, 2.0f);
    w.player->stateFlags = 0;
    EXPECT_EQ(CommandWith(w, {KEY_SPACE}) & (CMD_JUMP | CMD_WALL_JUMP), CMD_JUMP);
}

TEST(PlayerControlTest, FloatSuppressesTheOthersOnlyWithTheAttachment) {
    {
        PlayerWorld w(kRoom, 1);
        w.player->stateFlags = ST_AIRBORNE;
        const uint32_t cmd = CommandWith(w, {KEY_UP, KEY_SPACE, KEY_Z});
        // The whole command is compared, so neither the grapple nor the attack may be set beside
        // the float.
        EXPECT_EQ(cmd, CMD_FLOAT);
    }
    {
        PlayerWorld w(kRoom, 0);
        w.player->stateFlags = ST_AIRBORNE;
        const uint32_t cmd = CommandWith(w, {KEY_UP, KEY_SPACE, KEY_Z});
        EXPECT_EQ(cmd & CMD_FLOAT, 0u);
        // The control asks for a grapple even at level 0; refusing it without the attachment is
        // left to StartGrapple.
        EXPECT_EQ(cmd & (CMD_GRAPPLE | CMD_ATTACK), CMD_GRAPPLE | CMD_ATTACK);
    }
}

TEST(PlayerControlTest, JumpAndPogoHeldGiveNoPogo) {
    PlayerWorld w(kRoom, 4);
    w.player->stateFlags = ST_AIRBORNE;
    CommandWith(w, {KEY_SPACE});
    EXPECT_EQ(CommandWith(w, {KEY_SPACE, KEY_DOWN}) & CMD_POGO, 0u);
    // DOWN was already held in the call before, so the pogo follows from the held key and needs no
    // new press once SPACE is up.
    EXPECT_EQ(CommandWith(w, {KEY_DOWN}) & CMD_POGO, CMD_POGO);
}

TEST(PlayerControlTest, CountersSurviveIntoTheNextLevel) {
    int window;
    {
        PlayerWorld w(kRoom);
        CommandWith(w, {KEY_RIGHT});
        window = SharedControlCounters().rightTapWindow;
        EXPECT_EQ(window, 14);
        // a new control, as the next level makes, shares the counters
        PlayerControl next(w.player, kTestBindings);
        // CommandWith would ask the control inside w, so the keys are driven by hand for the new
        // one.
        Kit().input.KeyUp(KEY_RIGHT);
        Kit().input.BeginTick();
        next.GetCommand();
        EXPECT_EQ(SharedControlCounters().rightTapWindow, 13);
    }
}

TEST(PlayerControlTest, RebindingCountsFromTheNextTick) {
    PlayerWorld w(kRoom);
    // The binding changes after the control was made, so this passes only if the control looks at
    // the array again on each command.
    kTestBindings[1] = KEY_X;
    EXPECT_EQ(CommandWith(w, {KEY_X}) & CMD_RIGHT, CMD_RIGHT);
    // The array is shared by the tests, so it has to be put back. The check above is an EXPECT,
    // which lets this line run even when it fails.
    kTestBindings[1] = KEY_RIGHT;
}
