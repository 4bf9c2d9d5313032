// Which animation and frame the penguin shows, tick by tick.
#include <gtest/gtest.h>

#include "player_world.h"

namespace {

int Anim(const Player& p) { return p.animation / 1000; }
int Frame(const Player& p) { return (p.animation % 1000) / p.ticksPerFrame[Anim(p)]; }

const std::vector<std::string> kRoom = {std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                                        std::string(40, '.'), std::string(40, '#')};

}  // namespace

TEST(PlayerAnimation, StandingCycle) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    std::vector<int> frames;
    for (int i = 0; i < 122; ++i) {
        StepAnimation(*w.player);
        frames.push_back(Frame(*w.player));
    }
    // frames 0..6 for 15 ticks each, frame 7 for one tick, then again
    EXPECT_EQ(frames[0], 0);  // t 1
    EXPECT_EQ(frames[13], 0);  // t 14
    EXPECT_EQ(frames[14], 1);  // t 15
    EXPECT_EQ(frames[104], 7);  // t 105
    EXPECT_EQ(frames[105], 0) << "restarts after one tick of frame 7";
}

TEST(PlayerAnimation, JumpShowsRisingThenInTheAir) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = 0;
    std::vector<int> anims;
    for (int i = 0; i < 30; ++i) {
        w.Tick({KEY_SPACE});
        anims.push_back(Anim(*w.player));
    }
    EXPECT_EQ(anims[0], 3);
    EXPECT_EQ(anims[12], 3);
    EXPECT_EQ(anims[15], 4) << "after the lift the in-the-air animation shows";
}

TEST(PlayerAnimation, SwingLocksTwentyFiveTicks) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = 0;
    w.Tick({KEY_Z});
    ASSERT_EQ(Anim(*w.player), 11);
    int locked = 1;
    while (Anim(*w.player) == 11 && locked < 60) {
        w.Tick({KEY_RIGHT});
        ++locked;
    }
    EXPECT_EQ(locked, 27) << "t 0..24 locked, one restart tick, then the running choice";
    EXPECT_EQ(Anim(*w.player), 1);
}

TEST(PlayerAnimation, WallJumpFlipRunsThirtyFourTicks) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = ST_AIRBORNE | ST_WALL_JUMP;
    StepAnimation(*w.player);
    ASSERT_EQ(w.player->animation, 9000);
    w.player->stateFlags = 0;  // landed at once: the flip still plays out
    int ticks = 1;
    while (Anim(*w.player) == 9 && ticks < 100) {
        StepAnimation(*w.player);
        ++ticks;
    }
    EXPECT_EQ(ticks, 36) << "t 0..33 of the flip, one restart tick, then the next choice";
}

TEST(PlayerAnimation, UmbrellaOpensThenSways) {
    PlayerWorld w(kRoom, 1);
    w.Place(5, 0);
    w.player->stateFlags = ST_AIRBORNE | ST_FLOATING;
    int opening = 0;
    while (Anim(*w.player) != 5 && opening < 100) {
        StepAnimation(*w.player);
        ++opening;
    }
    EXPECT_EQ(opening, 37) << "36 ticks of opening, then the sway";
    EXPECT_FLOAT_EQ(w.player->angle, 0);
    for (float angle : {3.0f, 6.0f, 9.0f}) {
        StepAnimation(*w.player);
        EXPECT_FLOAT_EQ(w.player->angle, angle);
        const int t = static_cast<int>(std::trunc(std::fabs(std::sin(angle / 57.29578f)) * 12.9f));
        EXPECT_EQ(Frame(*w.player), t / 3);
    }
}

TEST(PlayerAnimation, DizzyLoopsFromFrameSix) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = ST_STUNNED;
    std::vector<int> frames;
    for (int i = 0; i < 100; ++i) {
        StepAnimation(*w.player);
        frames.push_back(Frame(*w.player));
    }
    EXPECT_EQ(Anim(*w.player), 10);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(*std::min_element(frames.begin() + 50, frames.end()), 6);
    EXPECT_EQ(*std::max_element(frames.begin() + 50, frames.end()), 11);
}

TEST(PlayerAnimation, HangingFramesFollowTheSwing) {
    PlayerWorld w(kRoom, 2);
    w.Place(5, 1);
    w.player->stateFlags = ST_AIRBORNE | ST_GRAPPLING;
    w.player->angle = -91;  // the next step reaches -85
    w.player->swingForward = true;
    StepAnimation(*w.player);
    EXPECT_EQ(Anim(*w.player), 7);
    EXPECT_EQ(Frame(*w.player), 2);
    w.player->angle = 84;
    StepAnimation(*w.player);
    EXPECT_EQ(Frame(*w.player), 5);
}

TEST(PlayerAnimation, DrawingAStripThatFailedToLoadDrawsNothing) {
    PlayerWorld w(kRoom);
    ImageX empty[kPlayerAnimations];
    w.player->images = empty;
    DrawPlayer(w.player, 100, 100);  // a 0 x 0 picture: no division, no draw
    SUCCEED();
}
