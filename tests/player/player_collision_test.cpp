// The penguin against the grid: landings, ceilings, walls, one-way tiles, slopes.
#include <gtest/gtest.h>

#include "player_world.h"

namespace {

// The rows above are open between two walls and the floor is added last, so it lies at row index
// rows: Shaft(6) has open rows 0 to 5 and its floor at row 6.
std::vector<std::string> Shaft(int rows) {
    std::vector<std::string> map(rows, "#.....#");
    map.push_back("#######");
    return map;
}

}  // namespace

TEST(PlayerCollision, LandingStunsOnlyAfterALongFall) {
    struct Case {
        float speed;
        bool stunned;
    };
    // The two speeds sit on either side of the limit: a landing at exactly 0.5 tiles a tick does
    // not stun, one at 0.51 does.
    for (Case c : {Case{0.5f, false}, Case{0.51f, true}}) {
        PlayerWorld w(Shaft(6));
        // The box's bottom just inside the floor row (row 6)
        w.Place(2, 5.02f);
        w.player->stateFlags = ST_AIRBORNE | ST_FLOATING;
        w.player->velocityY = c.speed;
        ResolveCollisions(*w.player);
        EXPECT_EQ(w.player->stun > 0, c.stunned) << c.speed;
        EXPECT_FLOAT_EQ(w.player->velocityY, 0);
        // The stop also lifts him out of the floor: Y goes from 5.02 back to 5.0, so the fraction
        // is 0.
        EXPECT_FLOAT_EQ(w.player->fracY, 0);
        EXPECT_FALSE(w.player->Has(ST_FLOATING)) << "landing closes the umbrella";
        EXPECT_FALSE(w.player->Has(ST_AIRBORNE));
    }
}

TEST(PlayerCollision, FreeFallNeedsFortySevenTicksToStun) {
    PlayerWorld w(Shaft(40));
    w.Place(2, 1);
    w.player->stateFlags = ST_AIRBORNE;
    int ticks = 0;
    // Only the forces run here, so no floor ends the fall. Each tick adds 0.02 and takes off 0.03
    // of the speed, which gives about 0.5025 after 46 ticks and 0.5074 after 47, the first value
    // above 0.503. The cap of 200 ends the loop if the speed never gets there.
    while (w.player->velocityY <= 0.503f && ticks < 200) {
        ApplyForces(*w.player);
        ++ticks;
    }
    EXPECT_EQ(ticks, 47);
}

TEST(PlayerCollision, CeilingStunsAFastRiseOnly) {
    struct Case {
        float speed;
        bool stunned;
    };
    // Up is negative. The limit for a stun lies between 0.3 and 0.5; the slower rise still has to
    // stop dead, only without the stun.
    for (Case c : {Case{-0.5f, true}, Case{-0.3f, false}}) {
        PlayerWorld w({"#######", "#.....#", "#.....#", "#######"});
        w.Place(2, 0.9f);  // head inside the ceiling row
        w.player->stateFlags = ST_AIRBORNE;
        w.player->velocityY = c.speed;
        ResolveCollisions(*w.player);
        EXPECT_EQ(w.player->stun > 0, c.stunned) << c.speed;
        EXPECT_FLOAT_EQ(w.player->velocityY, 0);
        // His top is set to the lower face of the ceiling, Y 1.0, written as a fraction of 1.0 and
        // not carried into the next row.
        EXPECT_FLOAT_EQ(w.player->fracY, 1.0f);
    }
}

TEST(PlayerCollision, WallImpacts) {
    struct Case {
        float speed;
        float stun;
    };
    // 0.144 is about the speed at which running settles on the ground, 0.0065 / 0.045, so plain
    // running into a wall must not stun. Harder hits stun for longer.
    for (Case c : {Case{0.144f, 0}, Case{0.45f, 30}, Case{0.6f, 60}}) {
        PlayerWorld w({"......#", "......#", "#######"});
        w.Place(5.3f, 1.0f);  // the right probe column lies in the wall
        w.player->velocityX = c.speed;
        ResolveCollisions(*w.player);
        EXPECT_FLOAT_EQ(w.player->stun, c.stun) << c.speed;
        EXPECT_FLOAT_EQ(w.player->velocityX, 0);
        // The right probe sits 0.75 from his corner and has to end 0.001 short of the wall at
        // column 6, so the corner may be at most 5.249. The 1e-6 allows for float rounding.
        EXPECT_LE(w.player->fracX, 1 - 0.75f - 0.001f + 1e-6);
    }
}

TEST(PlayerCollision, OneWayTilesFromEachSide) {
    // 132 holds a player falling on it and lets him jump up through it.
    {
        PlayerWorld w({"...", "...", "TTT", "..."});
        w.Place(1, 1.05f);
        w.player->stateFlags = ST_AIRBORNE;
        w.player->velocityY = 0.1f;
        ResolveCollisions(*w.player);
        EXPECT_FALSE(w.player->Has(ST_AIRBORNE)) << "132 from above is ground";
        // The landing above cleared the airborne flag and the speed, so position, flags and speed
        // are all set again, now with his head inside row 2.
        w.Place(1, 2.5f);
        w.player->stateFlags = ST_AIRBORNE;
        w.player->velocityY = -0.2f;
        ResolveCollisions(*w.player);
        EXPECT_LT(w.player->velocityY, 0) << "132 from below lets him through";
    }
    // 136, 140 and 160 are no ground.
    for (char kind : {'U', 'L', 'R'}) {
        std::string row(3, kind);
        PlayerWorld w({"...", "...", row, "..."});
        w.Place(1, 1.05f);
        w.player->stateFlags = ST_AIRBORNE;
        w.player->velocityY = 0.1f;
        ResolveCollisions(*w.player);
        EXPECT_TRUE(w.player->Has(ST_AIRBORNE)) << kind;
    }
    // 140 stops motion to the left into it, 160 motion to the right.
    struct Side {
        char kind;
        float vx;
        bool stops;
    };
    // Each kind is tried in both directions, since a tile that blocked from both sides would pass
    // the two stopping cases alone.
    for (Side s : {Side{'L', -0.1f, true}, Side{'L', 0.1f, false}, Side{'R', 0.1f, true}, Side{'R', -0.1f, false}}) {
        // The tile stands at the end he moves toward: column 0 for a move to the left, column 5
        // for a move to the right.
        std::string row = s.vx < 0 ? std::string(1, s.kind) + "....." : std::string(".....") + s.kind;
        PlayerWorld w({row, row, "######"});
        w.Place(s.vx < 0 ? 0.85f : 4.3f, 1.0f);
        w.player->velocityX = s.vx;
        const float before = w.player->velocityX;
        ResolveCollisions(*w.player);
        // Any change of speed counts as a stop, so a case that lets him through must leave
        // velocityX exactly as it was.
        EXPECT_EQ(w.player->velocityX != before, s.stops) << s.kind << " " << s.vx;
    }
}

TEST(PlayerCollision, SlopesAddSpeedAndTilt) {
    struct Case {
        char slope;
        bool sliding;
        float gain;
        float tiltSign;
    };
    // The backslash falls to the right and the slash to the left, so the gain has the sign of the
    // downhill direction and the tilt the opposite one.
    for (Case c : {Case{'\\', false, 0.003f, -1}, Case{'\\', true, 0.0065f, -1}, Case{'/', false, -0.003f, 1},
                   Case{'/', true, -0.0065f, 1}}) {
        std::string row(8, c.slope);
        PlayerWorld w({"........", "........", row, "########"});
        w.Place(3.2f, 1.5f);
        // He moves downhill in each case, so the slope speeds him up: without a slide 0.05 becomes
        // 0.053, and -0.05 becomes -0.053.
        w.player->velocityX = 0.05f * (c.gain > 0 ? 1 : -1);
        w.player->stateFlags = c.sliding ? ST_SLIDING : 0;
        // ApplyForces is not called, so the difference is the slope's share alone, with no
        // resistance or push mixed in.
        const float before = w.player->velocityX;
        ResolveCollisions(*w.player);
        EXPECT_NEAR(w.player->velocityX - before, c.gain, 1e-6) << c.slope << c.sliding;
        EXPECT_GT(w.player->tilt * c.tiltSign, 0) << "leans toward " << c.tiltSign;
        EXPECT_FLOAT_EQ(w.player->velocityY, 0);
    }
}

TEST(PlayerCollision, SlideKeepsSpeedOnFlatGroundAndEnds) {
    std::vector<std::string> map = {std::string(200, '.'), std::string(200, '.'), std::string(200, '#')};
    PlayerWorld w(map);
    w.Place(2, 1);
    w.player->stateFlags = 0;
    // Run right, tap twice to slide.
    w.Ticks(20, {KEY_RIGHT});
    w.Release();
    w.Tick({KEY_RIGHT});
    w.Release();
    w.Tick({KEY_RIGHT});
    ASSERT_TRUE(w.player->Has(ST_SLIDING));
    const float speed = w.player->velocityX;
    // The usual resistance of 0.045 of the speed would leave about a quarter after 30 ticks (0.955
    // to the 30th is 0.25). The slide may lose only 0.015 in all.
    w.Ticks(30);
    EXPECT_TRUE(w.player->Has(ST_SLIDING));
    // no proportional resistance: only the ground drag of 0.0005 a tick
    EXPECT_NEAR(w.player->velocityX, speed - 30 * 0.0005f, 1e-5);
    // A jump ends it.
    w.Tick({KEY_SPACE});
    w.Tick({KEY_SPACE});
    EXPECT_FALSE(w.player->Has(ST_SLIDING));
}

TEST(PlayerCollision, NoSlideFromStandingStill) {
    PlayerWorld w({"......", "......", "######"});
    w.Place(2, 1);
    w.player->stateFlags = 0;
    w.Tick({KEY_LEFT});
    w.Release();
    // The second tap still falls within the window, so the missing speed is what has to refuse the
    // slide.
    w.player->velocityX = 0;
    w.Tick({KEY_LEFT});
    EXPECT_FALSE(w.player->Has(ST_SLIDING));
}

TEST(PlayerCollision, WalkingOffALedgeFallsFromTheNextTick) {
    PlayerWorld w({"......", "......", "###..."});
    w.Place(2.5f, 1.0f);
    w.player->stateFlags = 0;
    w.player->velocityX = 0.0f;
    w.player->fracX = 0.9f;  // centre over the gap
    ResolveCollisions(*w.player);
    EXPECT_TRUE(w.player->Has(ST_AIRBORNE));
    // The collision only sets the flag. Gravity acts when the forces next run, so the speed is
    // still 0 here.
    EXPECT_FLOAT_EQ(w.player->velocityY, 0);
}

TEST(PlayerCollision, PogoBouncesOnlyWhenFast) {
    struct Case {
        float speed;
        bool bounces;
    };
    // Below the limit, which lies between 0.1 and 0.2, a pogo landing must not set the bounce
    // flag.
    for (Case c : {Case{0.1f, false}, Case{0.2f, true}}) {
        PlayerWorld w({"....", "....", "####"}, 4);
        w.Place(1, 1.05f);
        w.player->stateFlags = ST_AIRBORNE | ST_POGO;
        w.player->velocityY = c.speed;
        ResolveCollisions(*w.player);
        EXPECT_EQ(w.player->Has(ST_POGO_BOUNCE), c.bounces) << c.speed;
    }
}

TEST(PlayerCollision, PogoBounceRisesAboutNinePointEightTiles) {
    std::vector<std::string> map(30, "#...#");
    map.push_back("#####");
    PlayerWorld w(map, 4);
    w.Place(1.5f, 29.0f);
    // The bounce flag is set by hand on the floor, so the measured rise does not depend on a
    // landing speed.
    w.player->stateFlags = ST_AIRBORNE | ST_POGO_BOUNCE;
    const float start = w.Y();
    float top = start;
    for (int i = 0; i < 100; ++i) {
        w.Tick({KEY_DOWN});
        // Y grows downward, so the highest point reached is the smallest Y.
        top = std::min(top, w.Y());
    }
    EXPECT_NEAR(start - top, 9.8f, 0.15f);
}

// The collision only reports the bounce's sound and the block's step; the
// level applies them.
TEST(PlayerCollision, PogoBreaksIceWithTheDiamondTipAndCrumbles) {
    for (char below : {'B', 'C'}) {
        PlayerWorld w({"...", "...", std::string(3, below)}, 4);
        w.Place(1, 1.05f);
        w.player->stateFlags = ST_AIRBORNE | ST_POGO;
        w.player->velocityY = 0.3f;
        const PlayerEvents events = ResolveCollisions(*w.player);
        EXPECT_FALSE(w.At(1, 2).triggered) << below;
        // The events are read by index below, so a list that is too short has to end the test
        // here. Their order counts as well: the sound first, then the block.
        ASSERT_GE(events.size(), 2) << below;
        EXPECT_EQ(events[0].kind, PlayerEvent::kPlaySound);
        EXPECT_EQ(events[0].sound, PlayerSound::Pogo);
        EXPECT_EQ(events[1].kind, below == 'B' ? PlayerEvent::kBreak : PlayerEvent::kCrumble) << below;
        // The event points at the level's own tile, not at a copy, so that tile must still exist
        // when the events are applied.
        EXPECT_EQ(events[1].tile, &w.At(1, 2));
        w.level->apply(events);
        EXPECT_TRUE(w.At(1, 2).triggered) << below;
        EXPECT_EQ(w.At(1, 2).counter, below == 'B' ? 23 : 29) << below;
    }
}

TEST(PlayerCollision, StandingOnACrumblingBlockCrumblesIt) {
    PlayerWorld w({"...", "...", "#C#"});
    w.Place(1.1f, 1.0f);
    w.player->stateFlags = 0;
    // The loop ends as soon as the kind is no longer 4, so the check after it sees what the block
    // first turns into. If it never crumbles, the cap of 40 ends the loop and the check fails.
    for (int i = 0; i < 40 && w.At(1, 2).kind == 4; ++i) w.Tick();
    EXPECT_EQ(w.At(1, 2).kind, 1);
}

TEST(PlayerCollision, TopSlideSpeedNeverLeavesTheGrid) {
    std::vector<std::string> map = {std::string(30, '.'), std::string(30, '.'), std::string(30, '#')};
    PlayerWorld w(map);
    w.Place(20, 1);
    w.player->stateFlags = ST_SLIDING;
    // From column 20 he reaches the right edge in about a dozen ticks, and the rest push on
    // against it. No wall tile stands there, so only the grid's limit of 30 columns can hold him.
    for (int i = 0; i < 60; ++i) {
        w.player->velocityX = 0.85f;  // held at the top speed of a slide
        w.Tick({KEY_RIGHT});
        ASSERT_LE(w.X() + w.player->width, 30.0f) << "tick " << i;
    }
}

namespace {

// Whether the middle of his box lies inside a tile that blocks.
bool MiddleInsideRock(PlayerWorld& w) {
    // The middle is tested and not the edges, because the left probe sits 0.25 inside the box: at
    // rest against a face at 1.0 his corner is at 0.75, already over the wall tile.
    const float cx = w.X() + w.player->width * 0.5f;
    const float my = w.Y() + w.player->height * 0.5f;
    // The cast drops the fraction, which gives the right tile only for coordinates of 0 or more;
    // -0.3 would also become 0.
    const Tile& t = w.At(static_cast<int>(cx), static_cast<int>(my));
    return !tilePassable(t, cx, my, 0, 0);
}

}  // namespace

TEST(PlayerCollision, FullSpeedSlideIntoAWallStopsAtItsFaceAtEveryPhase) {
    // Across the room at the top speed of a slide, from start points a twentieth
    // of a tile apart, so that some tick's move carries both side probes past
    // the wall's face.
    struct Side {
        float speed;
        float wallFace;
        float rest;  // where a stop right against that face leaves the box
    };
    const std::vector<std::string> room = {"#.................#", "#.................#", "#.................#",
                                           "#.................#", "###################"};
    // The rests follow from the probes: the right one, 0.75 from the corner, stops 0.001 short of
    // 18.0, while the left one, 0.25 from it, stops on 1.0.
    for (Side s : {Side{0.85f, 18.0f, 18.0f - 0.751f}, Side{-0.85f, 1.0f, 0.75f}}) {
        for (int phase = 0; phase < 20; ++phase) {
            PlayerWorld w(room);
            // The twenty starts span 0.95 of a tile, more than the 0.85 he covers in a tick, so
            // the steps meet the face at many different depths.
            w.Place(s.speed > 0 ? 4.0f + phase * 0.05f : 13.0f + phase * 0.05f, 1.0f);
            w.player->stateFlags = ST_AIRBORNE | ST_SLIDING;
            w.player->facing = s.speed > 0 ? 1 : -1;
            w.player->velocityX = s.speed;
            // A stop sets the speed to exactly 0, so comparing with 0 is enough. The longest way,
            // from 4.0 to 17.249, takes about 16 ticks at 0.85, well within 30.
            for (int t = 0; t < 30 && w.player->velocityX != 0; ++t) {
                w.Tick();
                ASSERT_FALSE(MiddleInsideRock(w)) << s.speed << " phase " << phase << " tick " << t;
            }
            EXPECT_EQ(w.player->velocityX, 0) << s.speed << " phase " << phase;
            // stopped where the probe caught the face, never past a stop against it
            EXPECT_LE((w.X() - s.rest) * (s.speed > 0 ? 1 : -1), 1e-4f) << s.speed << " phase " << phase;
            EXPECT_GT(w.player->stun, 0) << "a hit at full speed makes him dizzy, phase " << phase;
        }
    }
}

TEST(PlayerCollision, BearsPushAgainstAWallLeavesHimOutsideIt) {
    // Standing against a wall on his left, a big bear's swipe pushes him
    // into it at once and his next move carries him further.
    PlayerWorld w({"#.......", "#.......", "#.......", "########"});
    w.Place(0.75f, 2.0f);
    w.player->stateFlags = 0;
    ResolveCollisions(*w.player);
    ASSERT_NEAR(w.X(), 0.75f, 1e-6) << "held against the wall";
    PlayerEvents events;
    Stun(*w.player, 120, events);
    // The push moves him at once, from X 0.75 to about 0.42, and leaves him a speed that would
    // take him to about 0.09 in the next tick, deep in column 0.
    KnockBack(*w.player, -0.33f);
    for (int t = 0; t < 120; ++t) {
        w.Tick();
        ASSERT_FALSE(MiddleInsideRock(w)) << "tick " << t;
        // The first tick already has to bring him back to the resting place at 0.75, and no later
        // one may let him in again.
        ASSERT_GE(w.X(), 0.75f - 1e-5) << "tick " << t;
    }
    EXPECT_FALSE(w.player->Has(ST_AIRBORNE)) << "back on the floor";
}
