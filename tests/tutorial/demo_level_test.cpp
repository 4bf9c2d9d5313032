#include <gtest/gtest.h>

#include <vector>

#include "common/action_codes.h"
#include "common/kit_tick.h"
#include "effects/snowfall.h"
#include "level_harness.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"
#include "player/player.h"
#include "tutorial/demo_level.h"

namespace {

int32_t keys[7] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_Z};

std::unique_ptr<DemoLevel> demoOf(const MapData& map, int number) {
    return std::make_unique<DemoLevel>(streamOf(encodeMap(map)), keys, number, nullptr);
}

// One tick as the kit runs it, with or without the frame after it.
int tick(DemoLevel& level, bool draw = true) {
    int code = 0;
    RunKitTickWith([&] { code = level.update(); });
    if (draw) level.draw();
    return code;
}

void load(DemoLevel& level) {
    for (int i = 0; i < 100 && level.loader != nullptr && !level.isRefused(); ++i) tick(level);
    ASSERT_EQ(level.loader, nullptr);
}

// The penguin starts on the exit of a short map.
MapData exitAtStart() {
    MapData map = plainMap(8, 6);
    map.header.startX = map.exits[0][0];
    return map;
}

TEST(DemoLevel, EndsOnThe201stTickAfterTheExitFrame) {
    KitSession kit;
    auto level = demoOf(exitAtStart(), -2);
    load(*level);
    // Escape on the exit tick: the end wins, the pause menu stays shut.
    Kit().input.KeyDown(KEY_ESCAPE);
    EXPECT_EQ(tick(*level), 0);  // the exit tick
    Kit().input.KeyUp(KEY_ESCAPE);
    ASSERT_NE(level->result, 0);
    EXPECT_EQ(level->menuOpen, 0);
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(tick(*level), 0) << i;
    EXPECT_EQ(tick(*level), ACTION_EXIT_BRONZE);
    // The advice of that moment stays up to the end.
    EXPECT_EQ(level->messages().CurrentIndex(), 0);
}

TEST(DemoLevel, CatchUpTicksWaitForTheExitCapture) {
    KitSession kit;
    auto level = demoOf(exitAtStart(), 1);
    load(*level);
    tick(*level, false);  // the exit tick, no frame yet
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tick(*level, false), 0);
    level->draw();  // the capture
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(tick(*level), 0) << i;
    EXPECT_EQ(tick(*level), ACTION_EXIT_BRONZE);
}

TEST(DemoLevel, NoCountdownAndOneMessageStepPerTick) {
    // Lesson 1: five seconds, then a line at column 25 that the penguin already stands on.
    MapData map = plainMap(60, 16);
    for (int x = 20; x < 30; ++x) map.tile(x, 7).kind = KIND_SOLID;
    map.header.startX = 25;
    map.header.startY = 6;
    KitSession kit;
    auto level = demoOf(map, 1);
    load(*level);
    std::vector<int> indexes;
    for (int i = 0; i < 320; ++i) {
        tick(*level);
        indexes.push_back(level->messages().CurrentIndex());
    }
    EXPECT_EQ(level->elapsedTicks, 320.0f);  // play from the first tick after loading
    ASSERT_EQ(level->player->tileX, 25);
    // Second 5 is reached on the 300th play tick; the place line follows one tick later.
    EXPECT_EQ(indexes[298], 0);
    EXPECT_EQ(indexes[299], 1);
    EXPECT_EQ(indexes[300], 2);
    EXPECT_EQ(indexes[319], 2);
}

// The bar and its text are what the teaching level adds to the frame of a
// plain level on the same map (the snow cleared, which differs between them).
std::vector<uint32_t> bottomStrip(Level& level) {
    level.snow->count = 0;
    level.draw();
    const ImageX* screen = GameX.Screen();
    const int h = screen->GetHeight();
    const int w = screen->GetWidth();
    return {screen->Pixels() + (h - 64) * w, screen->Pixels() + h * w};
}

bool drawsBar(int number) {
    KitSession kit(true, SKIVVLE_BUILD_DATA);
    const MapData map = plainMap(20, 14);
    auto plain = std::make_unique<Level>(streamOf(encodeMap(map)), 0, keys, nullptr, 1);
    auto level = demoOf(map, number);
    for (Level* l : {plain.get(), static_cast<Level*>(level.get())}) {
        for (int i = 0; i < 100 && l->loader != nullptr; ++i) kit.tick(*l);
        kit.tick(*l);
    }
    return bottomStrip(*plain) != bottomStrip(*level);
}

TEST(DemoLevel, BarOnlyForChainsWithText) {
    EXPECT_TRUE(drawsBar(-2));
    EXPECT_TRUE(drawsBar(3));
    EXPECT_FALSE(drawsBar(0));
    EXPECT_FALSE(drawsBar(5));
}

TEST(DemoLevel, RefusedMapReturnsToTheMapOnAKey) {
    KitSession kit;
    auto level = std::make_unique<DemoLevel>(nullptr, keys, -2, nullptr);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(tick(*level), 0);
    ASSERT_TRUE(level->isRefused());
    Kit().input.KeyDown(KEY_SPACE);
    EXPECT_EQ(tick(*level), ACTION_RETURN_TO_MAP);
}

}  // namespace
