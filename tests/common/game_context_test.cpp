// The program-wide state lives in one context: a reset brings all of it back,
// and a second context in the same process keeps its own.
#include <gtest/gtest.h>

#include "common/audio.h"
#include "common/game_context.h"
#include "common/random.h"
#include "player/player_control.h"

namespace {

void Disturb() {
    Random();
    SetMusicVolume(0.25f);
    SetEffectsVolume(0.5f);
    Context().timeUpAnnounced = true;
    SharedControlCounters().inputLockout = 7;
}

TEST(GameContext, ResetBringsBackEveryStartingValue) {
    ResetGameContext();
    const uint32_t first = RandomState();
    Disturb();
    ResetGameContext();
    EXPECT_EQ(RandomState(), first);
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(EffectsVolume(), 1.0f);
    EXPECT_FALSE(Context().timeUpAnnounced);
    EXPECT_EQ(SharedControlCounters().inputLockout, 0);
}

TEST(GameContext, TwoContextsDoNotMeet) {
    ResetGameContext();
    const int a1 = Random();
    GameContext other;
    GameContext* before = SwitchGameContext(&other);
    // The second context starts its own sequence from the start.
    EXPECT_EQ(Random(), a1);
    Disturb();
    SwitchGameContext(before);
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_FALSE(Context().timeUpAnnounced);
    EXPECT_EQ(SharedControlCounters().inputLockout, 0);
    const int a2 = Random();
    ResetGameContext();
    EXPECT_EQ(Random(), a1);
    EXPECT_EQ(Random(), a2);
    EXPECT_EQ(other.musicVolume, 0.25f);
    EXPECT_TRUE(other.timeUpAnnounced);
}

}  // namespace
