// The camera: where it settles, its dead band, its clamps, and the snow it
// seeds in what scrolls into view.
#include <gtest/gtest.h>

#include "common/random.h"
#include "effects/snowfall.h"
#include "level_harness.h"
#include "player/player.h"

namespace {

TEST(LevelCamera, SettlesEightTilesLeftOfAStandingPlayer) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(100, 12));
    placePlayer(*level, 50.0f, 10.0f);
    for (int i = 0; i < 300; ++i) level->updateCamera();
    EXPECT_NEAR(level->cameraX, 42.0f, 1e-3f);
    EXPECT_EQ(level->cameraY, 0.0f);  // a level one screen high never scrolls
}

TEST(LevelCamera, FollowsAnEighthOfTheWayEachTick) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(100, 12));
    level->cameraX = 10.0f;
    placePlayer(*level, 34.0f, 10.0f);  // 16 tiles right of where it would settle
    level->updateCamera();
    EXPECT_FLOAT_EQ(level->cameraX, 12.0f);
}

TEST(LevelCamera, VerticalDeadBand) {
    struct Case {
        float below;  // the player's distance below the screen's middle row
        float moved;
    };
    KitSession kit;
    for (const Case& c : {Case{0.0f, 0.0f}, Case{2.3f, 0.0f}, Case{-2.3f, 0.0f}, Case{3.6f, 0.5f},
                          Case{4.8f, 1.0f}, Case{-4.8f, -1.0f}}) {
        auto level = loadedLevel(kit, plainMap(16, 100));
        level->cameraX = 0.0f;
        level->cameraY = 40.0f;
        placePlayer(*level, 8.0f, 46.0f + c.below);
        level->updateCamera();
        EXPECT_NEAR(level->cameraY - 40.0f, c.moved, 1e-4f) << c.below;
    }
}

TEST(LevelCamera, ClampsToTheGrid) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(40, 30));
    placePlayer(*level, 0.0f, 0.0f);
    for (int i = 0; i < 100; ++i) level->updateCamera();
    EXPECT_EQ(level->cameraX, 0.0f);
    EXPECT_EQ(level->cameraY, 0.0f);
    placePlayer(*level, 39.0f, 29.0f);
    for (int i = 0; i < 100; ++i) level->updateCamera();
    EXPECT_EQ(level->cameraX, 24.0f);
    EXPECT_EQ(level->cameraY, 18.0f);
}

int flakesFrom(const Snowfall& snow, int first, float minX) {
    int n = 0;
    for (int i = first; i < snow.count; ++i) n += snow.flakes[i].x >= minX;
    return n;
}

TEST(LevelCamera, SnowColumnOnlyWhenTheCameraScrolls) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(100, 12));
    level->snow->count = 0;
    // At the left edge the camera stays at 0: no column, only the top-row sprinkle.
    placePlayer(*level, 2.0f, 10.0f);
    for (int i = 0; i < 50; ++i) level->updateCamera();
    EXPECT_EQ(level->cameraX, 0.0f);
    EXPECT_EQ(flakesFrom(*level->snow, 0, 16.0f), 0);
    for (int i = 0; i < level->snow->count; ++i) EXPECT_EQ(level->snow->flakes[i].y, 0.0f);
    // Scrolling right seeds the column that comes into view.
    level->snow->count = 0;
    placePlayer(*level, 60.0f, 10.0f);
    level->updateCamera();
    ASSERT_GT(level->cameraX, 0.01f);
    for (int i = 0; i < 20; ++i) level->updateCamera();
    EXPECT_GT(flakesFrom(*level->snow, 0, 16.0f), 0);
}

// Count the random values a seeding draws: a success draws three more, and
// after the second flake one more value is drawn before stopping.
TEST(LevelCamera, SeedSnowDrawsItsValuesInOrder) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(20, 12));
    auto stepsFrom = [](uint32_t from, uint32_t to) {
        int n = 0;
        while (from != to && n < 100) {
            from = from * 214013u + 2531011u;
            ++n;
        }
        return n;
    };
    level->snow->count = 0;
    uint32_t before = RandomState();
    level->seedSnow(3, 4, 5, 5);  // every attempt succeeds
    EXPECT_EQ(level->snow->count, 2);
    EXPECT_EQ(stepsFrom(before, RandomState()), 1 + 3 + 1 + 1 + 3 + 1 + 1);  // each AddFlake draws one too
    for (int i = 0; i < 2; ++i) {
        const Flake& f = level->snow->flakes[i];
        EXPECT_GE(f.x, 3.0f);
        EXPECT_LE(f.x, 4.0f);
        EXPECT_GE(f.y, 4.0f);
        EXPECT_LE(f.y, 5.0f);
        EXPECT_FLOAT_EQ(f.vy, f.fast ? 0.015f : 0.01f);
    }
    before = RandomState();
    level->seedSnow(3, 4, -1, 5);  // every attempt fails
    EXPECT_EQ(level->snow->count, 2);
    EXPECT_EQ(stepsFrom(before, RandomState()), 1);
}

}  // namespace
