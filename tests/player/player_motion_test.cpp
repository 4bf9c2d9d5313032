// Forces, moves and fish, tick by tick, against numbers worked out by hand.
#include <gtest/gtest.h>

#include "player_world.h"

namespace {

const std::vector<std::string> kFlat = {
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "####################",
};

// Stands the penguin on the floor of kFlat at column x.
void Stand(PlayerWorld& w, float x) {
    // The floor is row 10 and he is one tile high, so Y 9.0 puts his feet right on it.
    w.Place(x, 9.0f);
    w.player->stateFlags = 0;
}

}  // namespace

TEST(PlayerMotion, StandingDecaysAndGravityIsCancelled) {
    PlayerWorld w(kFlat);
    Stand(w, 3);
    w.player->facing = -1;  // moving away from the facing: no ground drag
    w.player->velocityX = 0.1f;
    ApplyForces(*w.player);
    EXPECT_FLOAT_EQ(w.player->accelY, 0.0f);
    EXPECT_FLOAT_EQ(w.player->velocityY, 0.0f);
    // Only the resistance of 0.045 of the speed is left, so 0.1 falls to 0.0955.
    EXPECT_NEAR(w.player->velocityX, 0.1f * 0.955f, 1e-7);
}

TEST(PlayerMotion, RunningFromRestThenSettling) {
    PlayerWorld w({std::string(200, '.'), std::string(200, '.'), std::string(200, '#')});
    w.Place(2, 1);
    w.player->stateFlags = 0;
    w.Tick({KEY_RIGHT});
    // From rest there is no speed for the resistance or the ground drag to work against, so the
    // first tick shows the bare push of 0.007.
    EXPECT_NEAR(w.player->velocityX, 0.007f, 1e-7);
    // The gap to the settled speed shrinks by 0.955 a tick, so after 200 ticks practically nothing
    // of it is left.
    w.Ticks(200, {KEY_RIGHT});
    // 0.007 - 0.0005 = 0.045 v on the ground
    EXPECT_NEAR(w.player->velocityX, 0.0065f / 0.045f, 2e-4);
    EXPECT_FALSE(w.player->Has(ST_AIRBORNE));
}

TEST(PlayerMotion, AirSpeedSettlesHigherWithoutGroundDrag) {
    PlayerWorld w({"#...........................................................................................",
                   "............................................................................................"});
    w.Place(1, 0.0f);
    w.player->stateFlags = ST_AIRBORNE;
    for (int i = 0; i < 400; ++i) {
        // No key is pressed and no control runs here, so the running flag is set by hand before
        // each pass, and the fall is cleared so that only the sideways speed builds up.
        w.player->stateFlags |= ST_RUNNING;
        w.player->velocityY = 0;
        ApplyForces(*w.player);
    }
    EXPECT_NEAR(w.player->velocityX, 0.007f / 0.045f, 2e-4);
}

TEST(PlayerMotion, TurningAgainstTheMotion) {
    PlayerWorld w(kFlat);
    Stand(w, 5);
    w.player->velocityX = 0.1f;
    w.player->facing = -1;
    w.player->stateFlags = ST_RUNNING;
    ApplyForces(*w.player);
    // A plain push of 0.007 with a resistance of 0.0045 would give only -0.0115, so turning
    // against the motion has to brake much harder.
    EXPECT_NEAR(w.player->accelX, -0.0315f, 1e-7);
}

TEST(PlayerMotion, FallSettlesBelowTheLimit) {
    PlayerWorld w({"#", "."});
    w.player->stateFlags = ST_AIRBORNE;
    float highest = 0;
    for (int i = 0; i < 600; ++i) {
        ApplyForces(*w.player);
        highest = std::max(highest, w.player->velocityY);
    }
    // Gravity adds 0.02 and the resistance takes 0.03 of the speed, so they balance at about
    // 0.667, below the limit of 0.84.
    EXPECT_NEAR(w.player->velocityY, 0.02f / 0.03f, 1e-3);
    EXPECT_LE(highest, 0.84f);
}

TEST(PlayerMotion, MoveCrossesOneTile) {
    PlayerWorld w(kFlat);
    w.Place(4.99f, 2.0f);
    // Tile and fraction are set directly so that the start is exactly 4.99. The step of 0.02 then
    // has to carry the whole tile into tileX and leave only 0.01 in fracX.
    w.player->tileX = 4;
    w.player->fracX = 0.99f;
    w.player->velocityX = 0.02f;
    MoveByVelocity(*w.player);
    EXPECT_EQ(w.player->tileX, 5);
    EXPECT_NEAR(w.player->fracX, 0.01f, 1e-6);
}

TEST(PlayerMotion, JumpHeights) {
    struct Case {
        int heldTicks;
        float rise;
    };
    // A tap rises about 0.44 tiles; a jump held through its 13 lift ticks about 3.3.
    for (Case c : {Case{1, 0.44f}, Case{40, 3.3f}}) {
        PlayerWorld w(kFlat);
        Stand(w, 4);
        // Y grows downward, so the rise is the start less the smallest Y seen.
        const float start = w.Y();
        float top = start;
        // 120 ticks cover the rise and the fall back, so the last check sees him standing again.
        for (int t = 0; t < 120; ++t) {
            // Holding for 40 ticks outlasts the 13 lift ticks, so the second case gets the full
            // lift.
            if (t < c.heldTicks)
                w.Tick({KEY_SPACE});
            else
                w.Tick();
            top = std::min(top, w.Y());
        }
        EXPECT_NEAR(start - top, c.rise, 0.06f) << "held " << c.heldTicks;
        EXPECT_FLOAT_EQ(w.Y(), start) << "lands again";
    }
}

TEST(PlayerMotion, FloatSlowsTheFallAndSettles) {
    std::vector<std::string> shaft(60, "...");
    PlayerWorld w(shaft, 1);
    w.Place(1, 1);
    w.player->stateFlags = ST_AIRBORNE;
    w.player->velocityY = 0.6f;
    w.Tick({KEY_UP});
    // The forces come first, 0.02 of gravity less 0.03 of 0.6, and the umbrella then keeps 0.35 of
    // the result: 0.602 becomes about 0.211.
    EXPECT_NEAR(w.player->velocityY, (0.6f + 0.02f - 0.018f) * 0.35f, 1e-4);
    for (int i = 0; i < 40; ++i) w.Tick({KEY_UP});
    // The speed settles where v = 0.35 (0.97 v + 0.02), that is 0.007 / 0.6605 or about 0.0106.
    EXPECT_NEAR(w.player->velocityY, 0.0106f, 5e-4);
}

TEST(PlayerMotion, FloatCooldownAfterClosing) {
    // The shaft is deep enough that no landing closes the umbrella during the test.
    std::vector<std::string> shaft(200, "...");
    PlayerWorld w(shaft, 1);
    w.Place(1, 1);
    w.player->stateFlags = ST_AIRBORNE;
    w.Tick({KEY_UP});
    EXPECT_TRUE(w.player->Has(ST_FLOATING));
    w.Tick();
    EXPECT_FALSE(w.player->Has(ST_FLOATING));
    // 18 ticks of cooldown remain: pressing again does nothing yet
    w.Tick({KEY_UP});
    EXPECT_FALSE(w.player->Has(ST_FLOATING));
    // The refused press used up one of the 18 ticks and these use the other 17, so the next press
    // is the first that can open it again.
    w.Ticks(17, {});
    w.Tick({KEY_UP});
    EXPECT_TRUE(w.player->Has(ST_FLOATING));
    // held, the umbrella stays open far past the cooldown
    w.Ticks(100, {KEY_UP});
    EXPECT_TRUE(w.player->Has(ST_FLOATING));
}

TEST(PlayerMotion, FishOnlyOnATileCrossing) {
    PlayerWorld w({"..........",
                   "..FF......",
                   "##########"});
    w.Place(0.9f, 1.0f);
    w.player->stateFlags = 0;
    // Corner moves 0.9 -> 1.x: crosses, the first body point lies over column 1, no fish there
    w.player->velocityX = 0.2f;
    MoveByVelocity(*w.player);
    // CollectFish returns events, and the count changes once the level applies them.
    w.level->apply(CollectFish(*w.player));
    EXPECT_EQ(w.level->fishCollected, 0);
    // 1.1 -> 2.05: crossing; the first point at 2.24 takes the fish of column 2 only
    w.player->velocityX = 0.95f;
    // The first body point lies 0.19 right of his corner, so the fish in column 3 is still out of
    // its reach.
    MoveByVelocity(*w.player);
    w.level->apply(CollectFish(*w.player));
    EXPECT_EQ(w.level->fishCollected, 1);
    EXPECT_FALSE(w.At(2, 1).hasFish);
    EXPECT_TRUE(w.At(3, 1).hasFish);
}

TEST(PlayerMotion, FiftiethFishCountsOnce) {
    PlayerWorld w({"..F.", "####"});
    w.level->fishCollected = 49;
    w.Place(1.9f, 0.0f);
    // The move goes from 1.9 to 2.1, so it crosses into column 2, where the fish is.
    w.player->velocityX = 0.2f;
    MoveByVelocity(*w.player);
    w.level->apply(CollectFish(*w.player));
    // Exactly 50 is expected: reaching the round number must add no second fish.
    EXPECT_EQ(w.level->fishCollected, 50);
}
