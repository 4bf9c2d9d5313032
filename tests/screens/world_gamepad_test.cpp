// The world map played with a controller: the D-pad walks, A enters.
#include "common/action_codes.h"
#include "platform/kit_state.h"
#include "world_harness.h"

// One tick with the button down is enough to start a walk. The record already names the new point
// while the hero is on the way, but A is pressed only after he arrives; the loop's limit keeps a
// stuck walk from hanging the test.
TEST_F(WorldTest, ControllerWalksAndEnters) {
    MakeWorld(1, 0);
    Kit().input.PadButtonDown(PAD_DPAD_RIGHT);
    Step();
    Kit().input.PadButtonUp(PAD_DPAD_RIGHT);
    EXPECT_TRUE(world->Walking());
    EXPECT_EQ(record.mapPosition, 1);
    for (int i = 0; i < 200 && world->Walking(); ++i) Step();
    ASSERT_FALSE(world->Walking());
    Kit().input.PadButtonDown(PAD_A);
    Step();
    Kit().input.PadButtonUp(PAD_A);
    EXPECT_TRUE(world->LevelRunning()) << "A starts the level at the point";
}

TEST_F(WorldTest, ControllerWalksBackWithTheDpad) {
    MakeWorld(1, 1);
    Kit().input.PadButtonDown(PAD_DPAD_LEFT);
    Step();
    Kit().input.PadButtonUp(PAD_DPAD_LEFT);
    EXPECT_FALSE(world->FacingRight());
    EXPECT_EQ(record.mapPosition, 0);
}
