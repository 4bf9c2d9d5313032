// Hooking onto pegs, the swing and the release.
#include <gtest/gtest.h>

#include "player/vector2.h"
#include "player_world.h"

namespace {

std::vector<std::string> Open(int w, int h) { return std::vector<std::string>(h, std::string(w, '.')); }

}  // namespace

TEST(PlayerGrapple, ReachIsBelowOnePointTwo) {
    struct Case {
        float distance;
        bool hooks;
    };
    // 1.2 itself is not a float; just above it the hook fails
    for (Case c : {Case{1.19f, true}, Case{1.2001f, false}}) {
        // Maps are indexed by row first: map[4][5] is column 5 in row 4.
        auto map = Open(10, 10);
        map[4][5] = 'P';  // hook point (5.5, 4.17)
        PlayerWorld w(map, 2);
        // reference point (X + 0.5, Y + 0.25) straight below the hook
        w.Place(5.0f, 4.17f + c.distance - 0.25f);
        EXPECT_EQ(StartGrapple(*w.player), c.hooks) << c.distance;
    }
}

TEST(PlayerGrapple, NoHookWithoutTheAttachment) {
    auto map = Open(10, 10);
    map[4][5] = 'P';
    PlayerWorld w(map, 1);
    // The reference point is (5.5, 4.75), only 0.58 below the hook, so distance cannot be the
    // reason for the refusal.
    w.Place(5.0f, 4.5f);
    EXPECT_FALSE(StartGrapple(*w.player));
}

TEST(PlayerGrapple, TiesKeepTheSmallerColumnOffset) {
    auto map = Open(12, 12);
    map[5][4] = 'P';
    map[5][6] = 'P';
    PlayerWorld w(map, 2);
    w.Place(5.0f, 5.0f);  // reference (5.5, 5.25): both hooks 1.0 across, 0.08 up
    ASSERT_TRUE(StartGrapple(*w.player));
    // Hooking moves his tile from column 5 to the peg's own column, which shows the peg that was
    // chosen: offset -1 wins over +1.
    EXPECT_EQ(w.player->tileX, 4);
    EXPECT_EQ(w.player->tileY, 5);
    EXPECT_FLOAT_EQ(w.player->angle, -85);
}

TEST(PlayerGrapple, ReleaseComesInTheTwentySixthOrTwentyEighthTick) {
    for (bool forward : {true, false}) {
        auto map = Open(20, 20);
        map[10][10] = 'P';
        PlayerWorld w(map, 2);
        w.Place(10.0f, 10.3f);
        w.player->stateFlags = ST_AIRBORNE;
        w.player->swingForward = forward;
        // SPACE in the air asks for a grapple, and the hook is only 0.38 above the reference
        // point.
        w.Tick({KEY_SPACE});
        ASSERT_TRUE(w.player->Has(ST_GRAPPLING));
        // The tick that hooked him counts as the first.
        int ticks = 1;
        // SPACE stays held throughout, so the swing ends by itself and not because the key went
        // up. The cap of 60 keeps a swing that never ends from hanging the test.
        while (w.player->Has(ST_GRAPPLING) && ticks < 60) {
            w.Tick({KEY_SPACE});
            ++ticks;
        }
        EXPECT_EQ(ticks, forward ? 26 : 28);
    }
}

TEST(PlayerGrapple, ReleaseVelocities) {
    {
        PlayerWorld w(Open(20, 20), 2);
        w.Place(10, 10);
        w.player->facing = 1;
        ReleaseGrapple(*w.player);
        // With no peg ahead the release gives a fixed throw, forward and up.
        EXPECT_FLOAT_EQ(w.player->velocityX, 0.3f);
        EXPECT_FLOAT_EQ(w.player->velocityY, -0.25f);
        EXPECT_EQ(w.player->stateFlags, ST_AIRBORNE);
    }
    {
        auto map = Open(20, 20);
        map[8][13] = 'P';  // three columns ahead, two rows up
        PlayerWorld w(map, 2);
        w.Place(10, 10);
        w.player->facing = 1;
        ReleaseGrapple(*w.player);
        // The direction is (3, -2.08) over its length of 3.65, about (0.822, -0.570). The speed
        // across is then about 0.189; the one upward is clamped to -0.4 and ends at -0.5.
        const Vector2 d = DirectionTo({10.5f, 10.25f}, {13.5f, 8.17f});
        EXPECT_NEAR(w.player->velocityX, 0.23f * d.x, 1e-6);
        EXPECT_NEAR(w.player->velocityY, std::clamp(d.y, -0.4f, -0.2f) - 0.1f, 1e-6);
    }
}

TEST(PlayerGrapple, VectorHelpers) {
    EXPECT_FLOAT_EQ(Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Distance({1, 1}, {1, 1}), 0);
    // A vector of length 0 has no direction. It has to come back as zero, since dividing by its
    // length would give NaN.
    const Vector2 zero = Normalize({0, 0});
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    const Vector2 d = DirectionTo({1, 1}, {1, 3});
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_FLOAT_EQ(d.y, 1);
}

TEST(PlayerAbilities, KnockBackMovesAtOnce) {
    PlayerWorld w(Open(6, 6));
    w.Place(2.5f, 2.5f);
    // A push of -0.2 also throws him up by the same amount, and both are added to the position
    // within the call: 2.5 becomes 2.3 on each axis.
    KnockBack(*w.player, -0.2f);
    EXPECT_FLOAT_EQ(w.player->velocityX, -0.2f);
    EXPECT_FLOAT_EQ(w.player->velocityY, -0.2f);
    EXPECT_NEAR(w.X(), 2.3f, 1e-6);
    EXPECT_NEAR(w.Y(), 2.3f, 1e-6);
}

TEST(PlayerAbilities, SwingTapsIceOrBreaksItWithTheDiamondTip) {
    // Level 0 may only tap the ice and leaves it untriggered; level 3 has the diamond tip.
    for (int16_t level : {0, 3}) {
        PlayerWorld w({"......", "...B..", "######"}, level);
        w.Place(2.0f, 1.0f);
        w.player->stateFlags = 0;
        w.Tick({KEY_Z});
        EXPECT_EQ(w.At(3, 1).triggered != 0, level >= 3) << level;
    }
}

TEST(PlayerAbilities, SecondSwingWithinTenTicksIsIgnored) {
    PlayerWorld w({"......", "......", "######"});
    w.Place(2.0f, 1.0f);
    w.player->stateFlags = 0;
    w.Tick({KEY_Z});
    // The swing sets the cooldown to 10 and the same tick already takes off one.
    EXPECT_EQ(w.player->attackCooldown, 9);
    w.Release();
    w.Tick({KEY_Z});
    // The release and the second press each took off one, from 9 to 7. A new swing would have put
    // it back to 9.
    EXPECT_EQ(w.player->attackCooldown, 7) << "the second press started nothing";
}
