/*
 * Drives the world map tick by tick and checks what keys, clicks and the save record make of it:
 * walking, entering levels, changing worlds, the shop and the drawn markers. MakeWorld takes a
 * world counted from 1 and a map point, while record.worldIndex counts from 0. The cases then
 * change the shared record directly, send keys through Step, whose return value is the action code
 * for the caller, and read back both world and record. The drawing cases call DrawPixels first and
 * compare whole frames.
 */
#include <cmath>
#include <vector>

#include "common/action_codes.h"
#include "screens/world_tables.h"
#include "level_harness.h"
#include "world_harness.h"

namespace {

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

TEST_F(WorldTest, WalksToTheNextPointAndArrivesWithinFivePixels) {
    MakeWorld(1, 0);
    const auto target = world_tables::MapPoint(1, 1);
    EXPECT_EQ(Step(KEY_RIGHT), 0);
    EXPECT_TRUE(world->Walking());
    EXPECT_EQ(record.mapPosition, 1);
    // Each entry is the distance left before a step, so the last one is the distance from which
    // the hero was put on the point. The cap of 200 turns an endless walk into a failure.
    std::vector<float> gaps;
    float x = world->HeroX(), y = world->HeroY();
    while (world->Walking() && gaps.size() < 200) {
        gaps.push_back(distance(x, y, target.x, target.y));
        Step();
        // The arriving step lands on the point, whatever distance is left, so only steps that
        // leave the hero walking must measure 4 pixels.
        if (world->Walking()) {
            EXPECT_NEAR(distance(x, y, world->HeroX(), world->HeroY()), 4.0f, 1e-3f);
            EXPECT_TRUE(world->FacingRight());
        }
        x = world->HeroX();
        y = world->HeroY();
    }
    ASSERT_FALSE(world->Walking());
    // Arrival is decided before moving: from a gap of 7 the hero walks 4 and has 3 left, and the
    // next step lands.
    EXPECT_LT(gaps.back(), 5.0f);
    EXPECT_GE(gaps[gaps.size() - 2], 5.0f);
    EXPECT_EQ(world->HeroX(), target.x);
    EXPECT_EQ(world->HeroY(), target.y);
    EXPECT_EQ(world->HeroFrame(), 1.0f);

    // Back (the left binding, or Up) faces left and walks to the entry point.
    Step(KEY_UP);
    EXPECT_FALSE(world->FacingRight());
    EXPECT_TRUE(world->Walking());
    EXPECT_EQ(record.mapPosition, 0);
}

TEST_F(WorldTest, ForwardNeedsAMedalPastTheFirstLevel) {
    MakeWorld(1, 1);
    Step(KEY_DOWN);
    EXPECT_FALSE(world->Walking());
    EXPECT_TRUE(world->FacingRight());
    EXPECT_EQ(record.mapPosition, 1);
    record.SetMedal(1, 0, 1);
    Step(KEY_RIGHT);
    EXPECT_TRUE(world->Walking());
    EXPECT_EQ(record.mapPosition, 2);
}

TEST_F(WorldTest, EnterOnlyWhenStandingExactlyOnThePoint) {
    MakeWorld(1, 0);
    Step(KEY_RIGHT);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(Step(KEY_ENTER), 0);  // while walking
    EXPECT_FALSE(world->LevelRunning());
    // The map's menu stops the walk short of the point.
    Step(KEY_ESCAPE);
    EXPECT_TRUE(world->MenuOpen());
    EXPECT_EQ(ClickAt(kMenuX, kLoadGameY), ACTION_LOAD_GAME);
    EXPECT_FALSE(world->Walking());
    // The hero no longer walks, yet Enter is refused because he stands between points, although
    // record.mapPosition already names the target.
    Step(KEY_ENTER);
    EXPECT_FALSE(world->LevelRunning());
    world->PlaceHero(record);
    Step(KEY_ENTER);
    EXPECT_TRUE(world->LevelRunning());
    EXPECT_FALSE(world->LevelIsDemo());
}

TEST_F(WorldTest, EntryPointLeadsBackFromWorldsTwoToFive) {
    MakeWorld(1, 0);
    EXPECT_EQ(Step(KEY_ENTER), 0);
    EXPECT_EQ(record.worldIndex, 0);
    for (int w = 2; w <= 5; ++w) {
        MakeWorld(w, 0);
        EXPECT_EQ(Step(KEY_ENTER), ACTION_PREVIOUS_WORLD) << w;
        EXPECT_EQ(record.worldIndex, w - 2);
        EXPECT_EQ(record.mapPosition, 5);
    }
}

TEST_F(WorldTest, ExitPointOpensTheShopOrMovesOn) {
    MakeWorld(1, 5);
    record.progress = 0;
    EXPECT_EQ(Step(KEY_ENTER), 0);
    EXPECT_TRUE(world->ShopOpen());

    // A fresh world is needed because the shop opened above would still be up and take the Enter.
    MakeWorld(1, 5);
    record.progress = 1;
    EXPECT_EQ(Step(KEY_ENTER), ACTION_NEXT_WORLD);
    EXPECT_EQ(record.worldIndex, 1);
    EXPECT_EQ(record.mapPosition, 0);

    MakeWorld(5, 5);
    record.progress = 5;
    EXPECT_EQ(Step(KEY_ENTER), 0);
    EXPECT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(world->CurrentLevel()->mapName, "Levels\\level0-5.map");
}

TEST_F(WorldTest, ShopSellsTheFloatForSixPoints) {
    WriteMap("level0-1.map", plainMap(30, 8));
    for (int points : {5, 6}) {
        MakeWorld(1, 5);
        // A fresh record keeps the medals of the 5-point pass out of the 6-point pass, but it also
        // means the map position has to be set again.
        record = SaveRecord();
        record.progress = 0;
        record.mapPosition = 5;
        for (int i = 0; i < points; ++i) record.medalCounts[0] += 1;
        ASSERT_EQ(record.MedalPoints(), points);
        Step(KEY_ENTER);
        ASSERT_TRUE(world->ShopOpen());
        Step();
        Step(KEY_ENTER);
        EXPECT_FALSE(world->ShopOpen());
        EXPECT_EQ(world->LevelIsDemo(), points == 6) << points;
        EXPECT_EQ(record.progress, points == 6 ? 1 : 0) << points;
    }
}

// The parts of two frames that differ, as a bounding box.
struct Box {
    // The box starts inside out so that the first differing pixel sets all four sides; with no
    // difference right stays -1.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    Box box;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // With a width of 1024, index 2053 is x 5, y 2.
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

std::vector<uint32_t> frame() {
    const ImageX* screen = GameX.Screen();
    return {screen->Pixels(), screen->Pixels() + screen->GetWidth() * screen->GetHeight()};
}

TEST_F(WorldTest, FishFlagBesideTheFourthLevel) {
    DrawPixels();
    MakeWorld(1, 0);
    world->Draw(record);
    const auto without = frame();
    record.medals[4] = 2;
    world->Draw(record);
    const Box box = difference(without, frame(), GameX.GetWidth());
    const auto p = world_tables::MapPoint(1, 4);
    // Without this check two equal frames would pass, since left and top would still hold their
    // huge starting values.
    ASSERT_GE(box.right, 0);
    EXPECT_GE(box.left, p.x + 50);
    EXPECT_GE(box.top, p.y);
}

// The far edges x1 and y1 are excluded.
bool regionDiffers(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1) {
    const int width = GameX.GetWidth();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (a[y * width + x] != b[y * width + x]) return true;
        }
    }
    return false;
}

TEST_F(WorldTest, BestTimeOnlyForLevelsWithAMedal) {
    EXPECT_EQ(world_tables::BestTimeText(125), "Best Time: 2:05");
    DrawPixels();
    MakeWorld(1, 1);
    // The time is stored before the blank frame is taken, so the medal alone makes the text
    // appear.
    record.bestSeconds[0] = 125;
    world->Draw(record);
    const auto blank = frame();
    record.medals[0] = 2;
    record.RecountMedals();
    world->Draw(record);
    EXPECT_TRUE(regionDiffers(blank, frame(), 10, 36, 300, 54));
}

}  // namespace
