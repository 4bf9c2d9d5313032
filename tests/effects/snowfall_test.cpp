// The snow: the shared random sequence, the fixed array of flakes with its
// cap and gap filling, the removal bounds, and identical runs.
#include <gtest/gtest.h>


#include "common/game_context.h"
#include "common/random.h"
#include "effects/snowfall.h"
#include "platform/audio_device.h"
#include "platform/gamex.h"
#include "platform/draw_context.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"

namespace {

class SnowTest : public ::testing::Test {
protected:
    // The backend has to be set before Initialize uses GameX. The context is reset last, so each
    // test begins with the starting random state.
    void SetUp() override {
        ResetKit();
        GameX.SetBackend(&backend_);
        GameX.Initialize("snow", 0, 1024, 768, 60);
        ResetGameContext();
    }
    void TearDown() override {
        audio::Close();
        ShutdownDrawing();
        backend_.Close();
        // backend_ is a member and goes away with the fixture, so GameX must let go of its pointer
        // first.
        GameX.SetBackend(nullptr);
        ResetKit();
    }
    HeadlessBackend backend_;
};

TEST_F(SnowTest, SequenceFromStateOne) {
    SetRandomState(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int v : expected) EXPECT_EQ(Random(), v);
    SetRandomState(1);
    // Both ends are included: 0 to 3 is four values, hence 41 % 4 = 1, and 10 to 14 is five, hence
    // 10 + 18467 % 5 = 12.
    EXPECT_EQ(RandomInt(0, 3), 41 % 4);
    EXPECT_EQ(RandomInt(10, 14), 10 + 18467 % 5);
}

TEST_F(SnowTest, AddFlakeMakesHalfTheFlakesFast) {
    Snowfall snow;
    SetRandomState(1);  // RandomInt(0, 3) gives 1, then 3
    snow.AddFlake(2.0f, 3.0f, 0.001f, 0.01f);
    snow.AddFlake(2.0f, 3.0f, 0.001f, 0.01f);
    ASSERT_EQ(snow.count, 2);
    EXPECT_TRUE(snow.flakes[0].fast);
    // A fast flake moves at one and a half times the given speed on both axes: 0.001 becomes
    // 0.0015 and 0.01 becomes 0.015.
    EXPECT_FLOAT_EQ(snow.flakes[0].vx, 0.0015f);
    EXPECT_FLOAT_EQ(snow.flakes[0].vy, 0.015f);
    EXPECT_FALSE(snow.flakes[1].fast);
    EXPECT_FLOAT_EQ(snow.flakes[1].vy, 0.01f);
}

TEST_F(SnowTest, FullArrayTakesNoRandomValue) {
    Snowfall snow;
    for (int i = 0; i < Snowfall::kMaxFlakes; ++i) snow.AddFlake(1, 1, 0, 0.01f);
    ASSERT_EQ(snow.count, 256);
    // A refused flake must not draw a number, or a full array would shift the sequence for all
    // other code that shares it.
    const uint32_t before = RandomState();
    snow.AddFlake(5, 5, 0, 0.01f);
    EXPECT_EQ(snow.count, 256);
    EXPECT_EQ(RandomState(), before);
}

// Screen x exactly -64 or W + 64 stays; one pixel further is removed. The
// last flake fills the gap and still moves in the same pass.
TEST_F(SnowTest, RemovalBoundsAndGapFilling) {
    struct Case {
        float x, y;
        bool stays;
    };
    // Positions are in tiles of 64 pixels: 17 tiles are 1024 + 64 and 13 are 768 + 64.
    // Sixty-fourths are exact in a float, so the one pixel step is not blurred by rounding.
    const Case cases[] = {
        {-1.0f, 5, true},   {-65.0f / 64, 5, false}, {17.0f, 5, true},  {17.0f + 1.0f / 64, 5, false},
        {5, -1.0f, true},   {5, -65.0f / 64, false}, {5, 13.0f, true},  {5, 13.0f + 1.0f / 64, false},
    };
    for (const Case& c : cases) {
        Snowfall snow;
        snow.count = 1;
        snow.flakes[0] = Flake{c.x, c.y, 0, 0, 0};
        snow.Update(0, 0);
        EXPECT_EQ(snow.count, c.stays ? 1 : 0) << c.x << "," << c.y;
    }
    Snowfall snow;
    snow.count = 3;
    snow.flakes[0] = Flake{-5, 5, 0, 0, 0};
    snow.flakes[1] = Flake{3, 5, 0, 0, 0};
    snow.flakes[2] = Flake{4, 5, 0.5f, 0, 0};
    // Flake 0 is out at x = -5, so flake 2 takes its slot and is moved there by its own speed, 4 +
    // 0.5 = 4.5. Skipping the refilled slot would leave it at 4.
    snow.Update(0, 0);
    ASSERT_EQ(snow.count, 2);
    EXPECT_FLOAT_EQ(snow.flakes[0].x, 4.5f);
    EXPECT_FLOAT_EQ(snow.flakes[1].x, 3.0f);
    // Removing the last one in use only shortens the list.
    snow.flakes[1].x = 40;
    snow.Update(0, 0);
    EXPECT_EQ(snow.count, 1);
}

TEST_F(SnowTest, TwoRunsGiveIdenticalFlakes) {
    auto run = [] {
        SetRandomState(1);
        auto snow = std::make_unique<Snowfall>();
        for (int tick = 0; tick < 600; ++tick) {
            // One flake every third tick makes 200 in 600 ticks, below the cap of 256, so no flake
            // is refused for want of room.
            if (tick % 3 == 0) snow->AddFlake(RandomInt(0, 15) + 0.5f, 0, 0.0005f, 0.01f);
            snow->Update(tick * 0.01f, 0);
        }
        return snow;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a->count, b->count);
    EXPECT_GT(a->count, 0);
    for (int i = 0; i < a->count; ++i) {
        const Flake& f = a->flakes[i];
        const Flake& g = b->flakes[i];
        // Compared with == and not with a tolerance: the same start must give exactly the same
        // values.
        EXPECT_TRUE(f.x == g.x && f.y == g.y && f.vx == g.vx && f.vy == g.vy && f.fast == g.fast) << i;
    }
}

}  // namespace
