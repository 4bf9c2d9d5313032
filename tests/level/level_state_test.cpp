// The level's savestate record, as a tool calls it in-process: what a
// restore puts back that no trace shows (block pictures, the double-tap
// counters, the snow), and the levels it refuses.
#include <gtest/gtest.h>

#include "common/game_context.h"
#include "common/random.h"
#include "effects/snowfall.h"
#include "enemy/ai_control.h"
#include "enemy/bear.h"
#include "level/level_state.h"
#include "level_harness.h"
#include "player/player.h"

namespace {

// A floor with a breakable block and two crumbling ones in it, and a bear.
MapData blockMap() {
    MapData map = plainMap(30, 6);
    map.header.blockCount = 3;
    map.tile(8, 5) = TileRecord{0, 1, KIND_BREAKABLE, 0, 0, 0, 0};
    map.tile(12, 5) = TileRecord{0, 2, KIND_CRUMBLING, 0, 0, 0, 0};
    map.tile(13, 5) = TileRecord{0, 2, KIND_CRUMBLING, 0, 0, 0, 0};
    map.tile(20, 3).fish = 1;
    map.bears.push_back(BearRecord{22, 3, BEAR_CHARGER, 0});
    map.header.bearCount = 1;
    return map;
}

TEST(LevelState, ARestorePutsBackWhatTheLevelHadAtTheCapture) {
    KitSession kit;
    auto level = loadedLevel(kit, blockMap());
    level->countdown = 0;
    for (int i = 0; i < 30; ++i) kit.tick(*level);
    Tile& broken = level->tile(8, 5);
    Tile& crumbled = level->tile(12, 5);
    ImageX* const breakPicture = broken.blockImage;
    ImageX* const crumblePicture = crumbled.blockImage;
    ASSERT_NE(breakPicture, nullptr);
    ASSERT_NE(crumblePicture, nullptr);
    level->crumble(level->tile(13, 5));  // a crumble under way at the capture
    Context().controls.rightTapWindow = 9;
    const int flakes = level->snow->count;

    ASSERT_EQ(CaptureRefusal(*level), "");
    const LevelState state = CaptureLevelState(*level);
    const int64_t tick = GameX.GetTickCount();
    const uint32_t random = RandomState();

    while (broken.kind == KIND_BREAKABLE) level->breakBlock(broken, 0);
    while (crumbled.kind == KIND_CRUMBLING) level->crumble(crumbled);
    level->tile(20, 3).hasFish = 0;
    level->fishCollected = 1;
    placePlayer(*level, 15, 2);
    level->bears[0]->stun = kBearKnockedOut;
    dynamic_cast<AIControl&>(*level->bears[0]->control).state = AI_ATTACKING;
    Context().controls = ControlCounters{};
    Context().timeUpAnnounced = true;
    for (int i = 0; i < 50; ++i) kit.tick(*level);
    ASSERT_EQ(broken.blockImage, nullptr);

    ASSERT_EQ(RestoreLevelState(*level, state), "");
    EXPECT_EQ(broken.kind, KIND_BREAKABLE);
    EXPECT_EQ(broken.blockImage, breakPicture);  // the level's own picture, not a copy
    EXPECT_EQ(crumbled.kind, KIND_CRUMBLING);
    EXPECT_EQ(crumbled.blockImage, crumblePicture);
    EXPECT_EQ(level->tile(13, 5).counter, CRUMBLE_TICKS - 1);
    EXPECT_EQ(level->tile(13, 5).triggered, 1);
    EXPECT_EQ(level->tile(20, 3).hasFish, 1);
    EXPECT_EQ(level->fishCollected, 0);
    EXPECT_EQ(level->player->tileX, state.player.body.tileX);
    EXPECT_EQ(level->bears[0]->stun, state.bears[0].body.stun);
    EXPECT_EQ(dynamic_cast<AIControl&>(*level->bears[0]->control).state, state.bears[0].aiState);
    EXPECT_EQ(Context().controls.rightTapWindow, 9);
    EXPECT_FALSE(Context().timeUpAnnounced);
    EXPECT_EQ(level->snow->count, flakes);
    EXPECT_EQ(GameX.GetTickCount(), tick);
    EXPECT_EQ(RandomState(), random);
}

// A search may keep one level and branch in it, or load a state into a second
// level of the same map: both run on alike, blocks breaking and the bear
// walking its row.
TEST(LevelState, AStateRunsOnAlikeInAnotherLevelOfTheSameMap) {
    KitSession kit;
    auto first = loadedLevel(kit, blockMap());
    first->countdown = 0;
    placePlayer(*first, 7.2f, 3.0f);
    for (int i = 0; i < 20; ++i) kit.tick(*first);
    first->breakBlock(first->tile(8, 5), 0);  // a break under way at the capture
    first->crumble(first->tile(12, 5));
    const LevelState state = CaptureLevelState(*first);
    for (int i = 0; i < 90; ++i) kit.tick(*first);
    const LevelState later = CaptureLevelState(*first);
    EXPECT_NE(later, state);

    auto second = loadedLevel(kit, blockMap());
    ASSERT_EQ(RestoreLevelState(*second, state), "");
    EXPECT_EQ(CaptureLevelState(*second), state);
    for (int i = 0; i < 90; ++i) kit.tick(*second);
    EXPECT_EQ(CaptureLevelState(*second), later);
    EXPECT_EQ(second->tile(8, 5).kind, KIND_PASSABLE);  // the break went through in both
}

TEST(LevelState, LevelsThatCannotBeCapturedOrRestoredAreNamedAndLeftAlone) {
    KitSession kit;
    auto level = loadedLevel(kit, blockMap());
    const LevelState state = CaptureLevelState(*level);

    // Still loading: nothing to capture and nothing to restore into.
    Level loading(streamOf(encodeMap(blockMap())), 0, nullptr, nullptr, 1);
    EXPECT_EQ(CaptureRefusal(loading), "the level is still loading");
    EXPECT_EQ(RestoreLevelState(loading, state), "the level is not in play");

    level->menuOpen = 1;
    EXPECT_EQ(CaptureRefusal(*level), "the pause menu is open");
    level->menuOpen = 0;

    auto other = loadedLevel(kit, plainMap(30, 7));
    placePlayer(*other, 3, 2);
    const int64_t tick = GameX.GetTickCount();
    EXPECT_EQ(RestoreLevelState(*other, state), "the state was saved in another level");
    EXPECT_EQ(other->player->tileX, 3);
    EXPECT_EQ(GameX.GetTickCount(), tick);

    MapData broken = blockMap();
    broken.header.width = -1;
    auto refused = loadedLevel(kit, broken);
    ASSERT_TRUE(refused->isRefused());
    EXPECT_EQ(CaptureRefusal(*refused), "the level was refused");
}

}  // namespace
