// Polar bears: patrol, swipes, the charge, being struck.
#include <gtest/gtest.h>

#include "enemy/bear_strike.h"
#include "player_world.h"

namespace {

// The cast is unchecked, so this may be used only on bears whose control really is an AIControl.
AIControl& Ai(Bear& b) { return *static_cast<AIControl*>(b.control.get()); }

// A floor at row 4; bears stand on rows 2-3.
std::vector<std::string> Floor(const std::string& ground, const std::string& body = "") {
    // The body string fills both rows 2 and 3, so a '#' in it makes a wall two tiles high. It
    // should be as long as the ground string to keep the grid rectangular.
    std::string open(ground.size(), '.');
    return {open, open, body.empty() ? open : body, body.empty() ? open : body, ground};
}

// Puts the player at the top left, above the bear's rows, so that the bear just patrols.
void PlacePlayerFar(PlayerWorld& w) { w.Place(0.0f, 0.0f); }

}  // namespace

TEST(BearTest, WallInFrontTurnsOnTheFirstTick) {
    PlayerWorld w(Floor("##########", "#........."));
    PlacePlayerFar(w);
    // The new bear heads left, straight at the wall in column 0. Turning and stepping happen in
    // the same update, hence 1 + 0.013.
    std::unique_ptr<Bear> bear = w.MakeBear(1, 2);
    UpdateBear(*bear);
    EXPECT_EQ(Ai(*bear).state, AI_WALK_RIGHT);
    EXPECT_FALSE(bear->facingLeft);
    EXPECT_NEAR(bear->X(), 1.013f, 1e-6) << "the turning tick already moves";
}

TEST(BearTest, TurnsAtAGapInTheFloor) {
    PlayerWorld w(Floor("..########"));
    PlacePlayerFar(w);
    std::unique_ptr<Bear> bear = w.MakeBear(2, 2);
    // The floor is probed 0.065 ahead, not just one walking step of 0.013: 2.05 - 0.013 = 2.037
    // would still be column 2, which has a floor.
    bear->fracX = 0.05f;
    UpdateBear(*bear);  // column trunc(2.05 - 0.065) = 1 has no floor
    EXPECT_EQ(Ai(*bear).state, AI_WALK_RIGHT);
}

TEST(BearTest, AtTheGridEdgeNothingIsReadOutside) {
    PlayerWorld w(Floor("####"));
    PlacePlayerFar(w);
    std::unique_ptr<Bear> bear = w.MakeBear(0, 2);
    EXPECT_FALSE(Ai(*bear).Walkable(-1, 2));
    EXPECT_FALSE(Ai(*bear).Walkable(4, 2));
    // At 0.013 a tick, 500 updates are 6.5 tiles of walking, more than the 4 tiles of the grid, so
    // the bear has to meet an edge and turn.
    for (int i = 0; i < 500; ++i) UpdateBear(*bear);
    EXPECT_GE(bear->tileX, 0);
    EXPECT_LE(bear->X() + bear->width, 4.0f);
}

TEST(BearTest, AFloorBelowTheGridIsNoFloor) {
    PlayerWorld w({"....", "....", "...."});
    PlacePlayerFar(w);
    // The bear fills rows 1 and 2, so its floor would be row 3, just past the last row. That must
    // count as no floor, even under the column it stands in.
    std::unique_ptr<Bear> bear = w.MakeBear(1, 1);
    EXPECT_FALSE(Ai(*bear).Walkable(1, 1));
    UpdateBear(*bear);
    EXPECT_FLOAT_EQ(bear->X(), 1.013f) << "it turns, since nothing ahead is walkable";
}

TEST(BearTest, SwiperSwipesEveryThirtyFirstTick) {
    for (uint8_t kind : {uint8_t{0}, uint8_t{2}}) {
        PlayerWorld w(Floor("############"));
        std::unique_ptr<Bear> bear = w.MakeBear(6, 2);
        bear->kind = kind;
        std::vector<int> swipes;
        for (int t = 0; t < 100; ++t) {
            // the player stands on the bear's floor just in front of it, and stays there
            w.Place(6.0f - 0.75f - 0.05f, 3.0f);
            // Cleared before the update, so that a stun of 120 afterwards can only come from a
            // swipe in this tick. A swipe sets the cooldown to 30, and the next one follows when
            // that has run out: ticks 0, 31, 62 and 93.
            w.player->stun = 0;
            UpdateBear(*bear);
            if (w.player->stun == 120) swipes.push_back(t);
        }
        ASSERT_GE(swipes.size(), 3u);
        EXPECT_EQ(swipes[1] - swipes[0], 31);
        EXPECT_EQ(swipes[2] - swipes[1], 31);
    }
}

TEST(BearTest, SwipeOrdersAndAmounts) {
    struct Case {
        uint8_t kind;
        float knock;
    };
    for (Case c : {Case{0, -0.125f}, Case{2, -0.33f}}) {
        PlayerWorld w(Floor("############"));
        std::unique_ptr<Bear> bear = w.MakeBear(6, 2);
        bear->kind = c.kind;
        // The player is 0.75 wide, so his right edge is 0.05 short of the bear's left edge at 6.
        // Rows count downward, so the negative velocities expected below throw him left, away from
        // the bear, and up.
        w.Place(6.0f - 0.75f - 0.05f, 3.0f);
        UpdateBear(*bear);
        EXPECT_FLOAT_EQ(w.player->velocityX, c.knock);
        EXPECT_FLOAT_EQ(w.player->velocityY, -std::fabs(c.knock));
        EXPECT_FLOAT_EQ(w.player->stun, 120);
        EXPECT_EQ(bear->cooldown, 30);
        EXPECT_EQ(bear->animation / 1000, 2);
    }
}

TEST(BearTest, ChargerChargesAlongAClearPathAndStops) {
    PlayerWorld w(Floor("####################"));
    std::unique_ptr<Bear> bear = w.MakeBear(12, 2);
    bear->kind = 1;
    w.Place(8.0f, 2.5f);  // 3.25 tiles in front, within the height window
    const float x0 = bear->X();
    // A charging bear covers 0.065 a tick, five times the walking step of 0.013 that returns at
    // the end of this test.
    UpdateBear(*bear);
    EXPECT_NEAR(x0 - bear->X(), 0.065f, 1e-6);
    EXPECT_EQ(bear->animation / 1000, 3);
    // The target jumps out of the window: no movement this tick, then walking.
    w.Place(8.0f, -1.0f);
    const float x1 = bear->X();
    UpdateBear(*bear);
    EXPECT_FLOAT_EQ(bear->X(), x1);
    UpdateBear(*bear);
    EXPECT_NEAR(x1 - bear->X(), 0.013f, 1e-6);
}

TEST(BearTest, ChargerNeedsAClearPath) {
    PlayerWorld w(Floor("####################", "..........#........."));
    std::unique_ptr<Bear> bear = w.MakeBear(12, 2);
    bear->kind = 1;
    w.Place(7.0f, 2.5f);  // the wall at column 10 stands between them
    // The player's right edge is at 7.75 and the bear's left edge at 12, so column 10 lies in the
    // path. The height is the one at which the charge above succeeds.
    EXPECT_FALSE(Ai(*bear).AttackTest());
}

TEST(BearTest, ChargerRecoilsFromThePlayerThenTurns) {
    PlayerWorld w(Floor("####################"));
    std::unique_ptr<Bear> bear = w.MakeBear(10, 2);
    bear->kind = 1;
    // Set by hand to start in mid-charge. ContactTest then does the whole exchange: it throws the
    // player left, stuns both and puts the bear into recovery.
    Ai(*bear).state = AI_ATTACKING;
    w.Place(9.5f, 3.0f);  // over the bear's left edge
    EXPECT_TRUE(Ai(*bear).ContactTest());
    EXPECT_FLOAT_EQ(w.player->velocityX, -0.2475f);
    EXPECT_FLOAT_EQ(bear->stun, 45);
    EXPECT_EQ(Ai(*bear).state, AI_RECOVERING);
    EXPECT_FLOAT_EQ(w.player->stun, 90);
    // dizzy for 45 ticks, then it turns and walks away
    w.Place(0, 0);
    // The stun falls by one a tick, so 45 updates bring it to 0 and the turn comes with the 46th.
    for (int i = 0; i < 45; ++i) UpdateBear(*bear);
    EXPECT_FLOAT_EQ(bear->stun, 0);
    UpdateBear(*bear);
    EXPECT_EQ(Ai(*bear).state, AI_WALK_RIGHT);
}

TEST(BearTest, DizzyAndKnockedOutBearsNeitherMoveNorHarm) {
    // The 60 updates below end before a stun of 120 has run out, so the dizzy bear is still dizzy
    // when it is checked.
    for (float stun : {120.0f, kBearKnockedOut}) {
        PlayerWorld w(Floor("############"));
        std::unique_ptr<Bear> bear = w.MakeBear(6, 2);
        bear->stun = stun;
        w.Place(6.5f, 3.0f);  // inside the bear's span
        const float x0 = bear->X();
        for (int i = 0; i < 60; ++i) UpdateBear(*bear);
        EXPECT_FLOAT_EQ(bear->X(), x0);
        EXPECT_FLOAT_EQ(w.player->stun, 0);
        EXPECT_EQ(bear->animation / 1000, 4);
    }
}

TEST(BearTest, StrikeHitsTheFirstBearInReachOnly) {
    PlayerWorld w(Floor("####################"));
    std::vector<std::unique_ptr<Bear>> two;
    two.push_back(w.MakeBear(6, 2));
    two.push_back(w.MakeBear(6, 2));
    w.SetBears(std::move(two));
    // His right edge is at 5.5, half a tile short of both bears. They share one tile, so their
    // order in the level decides which one is hit.
    w.Place(6.0f - 0.75f - 0.5f, 3.0f);
    w.player->facing = 1;
    StrikeBears(*w.level, *w.player);
    EXPECT_FLOAT_EQ(w.level->bears[0]->stun, 120);
    EXPECT_FLOAT_EQ(w.level->bears[1]->stun, 0);
}

TEST(BearTest, DiamondTipKnocksOutForGood) {
    PlayerWorld w(Floor("####################"), 3);
    std::vector<std::unique_ptr<Bear>> one;
    one.push_back(w.MakeBear(10, 2));
    // The level owns the bear from here on, so the reference below is taken from the level and not
    // from the vector.
    w.SetBears(std::move(one));
    Bear& bear = *w.level->bears[0];
    w.Place(12.3f, 3.0f);
    w.player->facing = -1;
    StrikeBears(*w.level, *w.player);
    EXPECT_FLOAT_EQ(bear.stun, kBearKnockedOut);
    std::vector<int> frames;
    for (int i = 0; i < 200; ++i) {
        UpdateBear(bear);
        // The remainder is the tick within the animation. The checks below skip the first 60
        // samples to get past the opening frames; from then on frames 4 to 7 must repeat.
        frames.push_back((bear.animation % 1000) / bear.ticksPerFrame[4]);
    }
    EXPECT_EQ(bear.animation / 1000, 4);
    EXPECT_EQ(*std::min_element(frames.begin() + 60, frames.end()), 4);
    EXPECT_EQ(*std::max_element(frames.begin() + 60, frames.end()), 7);
}

TEST(BearTest, StaysOnItsRowWhenItsFloorGoesAway) {
    PlayerWorld w(Floor("############"));
    PlacePlayerFar(w);
    std::unique_ptr<Bear> bear = w.MakeBear(5, 2);
    for (int x = 4; x < 8; ++x) w.At(x, 4).kind = 1;  // the floor crumbled away
    // A bear does not fall: its row and its offset within the row must be unchanged after 200
    // ticks over the hole.
    for (int i = 0; i < 200; ++i) UpdateBear(*bear);
    EXPECT_EQ(bear->tileY, 2);
    EXPECT_FLOAT_EQ(bear->fracY, 0);
}

TEST(BearTest, HarmlessWhileCoolingDownDizzyOrOut) {
    struct Case {
        const char* what;
        int cooldown;
        float stun;
    };
    // The player stands inside the bear's span, where a ready bear would push him out.
    for (Case c : {Case{"cooling down", 30, 0.0f}, Case{"dizzy", 0, 120.0f}, Case{"knocked out", 0, kBearKnockedOut}}) {
        SCOPED_TRACE(c.what);
        PlayerWorld w(Floor("############"));
        std::unique_ptr<Bear> bear = w.MakeBear(6, 2);
        bear->cooldown = c.cooldown;
        bear->stun = c.stun;
        // 20 ticks are fewer than the cooldown of 30 and the stun of 120, so the bear does not
        // become ready during the loop. Position and speed are set anew each time, so a push in
        // any single tick shows.
        for (int t = 0; t < 20; ++t) {
            w.Place(6.4f, 3.0f);
            w.player->velocityX = 0.1f;  // walking through, right
            UpdateBear(*bear);
            ASSERT_FLOAT_EQ(w.player->velocityX, 0.1f) << "tick " << t;
            ASSERT_FLOAT_EQ(w.player->stun, 0.0f) << "tick " << t;
        }
    }
}

TEST(BearTest, KindsPastTwoNeverAttack) {
    for (uint8_t kind : {uint8_t{3}, uint8_t{7}}) {
        PlayerWorld w(Floor("############"));
        std::unique_ptr<Bear> bear = w.MakeBear(6, 2);
        bear->kind = kind;
        w.Place(6.0f - 0.75f - 0.05f, 3.0f);  // where a swiper strikes, not yet touching
        // Three ticks of walking are at most 3 x 0.013 = 0.039, which stays inside the gap of
        // 0.05. More ticks could bring the bear into contact and test something else.
        for (int t = 0; t < 3; ++t) UpdateBear(*bear);
        EXPECT_FLOAT_EQ(w.player->stun, 0.0f) << int(kind);
        EXPECT_EQ(bear->cooldown, 0) << int(kind);
    }
}
