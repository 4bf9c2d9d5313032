// Tiles: passability by kind and point, and the break and crumble timelines.
#include <gtest/gtest.h>

#include "level/tile.h"

namespace {

Tile tileOf(uint8_t kind, int counter = 0) {
    Tile t;
    t.x = 5;
    t.y = 7;
    t.kind = kind;
    t.counter = counter;
    return t;
}

TEST(Tile, PassabilityByKindPointAndMotion) {
    struct Case {
        uint8_t kind;
        float u, v, dx, dy;
        bool passable;
    };
    const Case cases[] = {
        {1, 0.5f, 0.5f, 0, 0, true},       {3, 0.5f, 0.5f, 0, 0, true},
        {0, 0.5f, 0.5f, 0, 0, false},      {2, 0.5f, 0.5f, 0, 0, false},
        {4, 0.5f, 0.5f, 0, 0, false},      {8, 0.5f, 0.5f, 0, 0, false},
        {16, 0.4f, 0.55f, 0, 0, false},    {16, 0.4f, 0.65f, 0, 0, true},
        {20, 0.0f, 0.0f, 0, 0, true},      {24, 0.0f, 0.0f, 0, 0, true},
        {28, 0.6f, 0.55f, 0, 0, false},    {28, 0.6f, 0.65f, 0, 0, true},
        {132, 0.5f, 0.0f, 0, 0.1f, false}, {132, 0.5f, 0.0f, 0, 0, false},
        {132, 0.5f, 0.0f, 0, -0.1f, true}, {132, 0.5f, 0.01f, 0, 0.1f, true},
        {136, 0.5f, 0.95f, 0, -0.1f, false}, {136, 0.5f, 0.94f, 0, -0.1f, true},
        {136, 0.5f, 0.99f, 0, 0.1f, true}, {140, 0.96f, 0.5f, -0.1f, 0, false},
        {140, 0.95f, 0.5f, -0.1f, 0, true}, {140, 0.99f, 0.5f, 0, 0, true},
        {160, -0.01f, 0.5f, 0.1f, 0, false}, {160, 0.0f, 0.5f, 0.1f, 0, true},
        {160, -0.01f, 0.5f, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Tile t = tileOf(c.kind);
        EXPECT_EQ(tilePassable(t, t.x + c.u, t.y + c.v, c.dx, c.dy), c.passable)
            << "kind " << int(c.kind) << " at " << c.u << "," << c.v << " moving " << c.dx << "," << c.dy;
    }
}

TEST(Tile, FrontTilesAreSolidOnesAndSlopes) {
    for (int kind : {0, 16, 20, 24, 28, 17}) EXPECT_TRUE(isFrontTile(tileOf(uint8_t(kind)))) << kind;
    for (int kind : {1, 2, 4, 132, 136, 140, 160}) EXPECT_FALSE(isFrontTile(tileOf(uint8_t(kind)))) << kind;
}

// One row per step: the counter after it, the frame drawn, and whether the
// tile is passable (kind 1 without a picture) afterwards.
struct Step {
    int counter;
    int frame;
    bool passable;
};

void expectTimeline(Tile& t, int steps, Step (*expected)(int), void (*advance)(Tile&, int)) {
    ImageX* picture = reinterpret_cast<ImageX*>(&t);  // only compared, never drawn
    t.blockImage = picture;
    for (int i = 1; i <= steps; ++i) {
        advance(t, i);
        const Step e = expected(i);
        ASSERT_EQ(t.counter, e.counter) << "step " << i;
        ASSERT_EQ(t.frame, e.frame) << "step " << i;
        ASSERT_EQ(t.kind == KIND_PASSABLE, e.passable) << "step " << i;
        ASSERT_EQ(t.blockImage == nullptr, e.passable) << "step " << i;
        ASSERT_TRUE(t.triggered);
    }
}

TEST(Tile, CrumbleTimeline) {
    Tile t = tileOf(KIND_CRUMBLING, CRUMBLE_TICKS);
    expectTimeline(
        t, 30,
        [](int i) {
            const int counter = 30 - i;
            return Step{counter, counter == 0 ? 0 : (30 - counter) / 3, counter == 0};
        },
        [](Tile& tile, int) { crumbleStep(tile); });
    // Frames 0 at counters 29..28, 1 at 27..25: checked by the formula above,
    // and spot-checked here against the numbers worked out by hand.
    Tile u = tileOf(KIND_CRUMBLING, CRUMBLE_TICKS);
    crumbleStep(u);
    crumbleStep(u);
    EXPECT_EQ(u.frame, 0);
    crumbleStep(u);
    EXPECT_EQ(u.frame, 1);
}

TEST(Tile, BreakFromTheSideWaitsElevenTicks) {
    Tile t = tileOf(KIND_BREAKABLE, BREAK_TICKS);
    expectTimeline(
        t, 34,
        [](int i) {
            const int counter = 35 - i;
            const int frame = counter == 0 ? 0 : counter <= 23 ? (24 - counter) / 4 : 0;
            return Step{counter, frame, counter == 0};
        },
        [](Tile& tile, int i) { breakStep(tile, i == 1 ? 180 : -1); });
    EXPECT_EQ(t.hitAngle, 180);
}

TEST(Tile, BreakFromAboveStartsAtOnce) {
    Tile t = tileOf(KIND_BREAKABLE, BREAK_TICKS);
    breakStep(t, -90);
    EXPECT_EQ(t.counter, 23);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.hitAngle, -90);
    for (int i = 0; i < 22; ++i) breakStep(t, -1);
    EXPECT_EQ(t.counter, 1);
    EXPECT_EQ(t.frame, 5);
    EXPECT_EQ(t.kind, KIND_BREAKABLE);
    breakStep(t, -1);
    EXPECT_EQ(t.kind, KIND_PASSABLE);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.hitAngle, -90);
}

TEST(Tile, BreakStepIgnoresOtherKinds) {
    for (int kind : {0, 1, 3, 4, 16, 130}) {
        Tile t = tileOf(uint8_t(kind), 35);
        breakStep(t, 0);
        EXPECT_EQ(t.counter, 35) << kind;
        EXPECT_FALSE(t.triggered) << kind;
        EXPECT_EQ(t.kind, kind);
    }
}

}  // namespace
