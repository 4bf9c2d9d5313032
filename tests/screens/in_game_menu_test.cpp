/*
 * Clicks and presses keys on the level menu and the world menu, each update running inside one kit
 * tick, and checks the action code that comes back. Both menus share their button places and
 * differ only in the codes of the second and third buttons.
 */
#include "common/action_codes.h"
#include "common/content_names.h"
#include "kit_harness.h"
#include "screens/in_game_menu.h"

namespace {

class InGameMenuTest : public KitTest {
protected:
    int ClickOn(InGameMenu& menu, int x, int y) { return Click(x, y, [&] { return menu.Update(); }); }

    InGameMenu level_{names::kLevelMenu, names::kLevelMenuAlpha, false};
    InGameMenu world_{names::kWorldMenu, names::kWorldMenuAlpha, true};
};

TEST_F(InGameMenuTest, ButtonsAnswerInsideTheirStrictBounds) {
    struct Case {
        int x, y, level, world;
    };
    // The bounds themselves are outside: x 372 and 652 give 0, while 373 and 651 hit the button.
    const Case cases[] = {
        {512, 290, 0, 0},  // between buttons 1 and 2
        {372, 260, 0, 0},  // on the left bound
        {373, 260, ACTION_BACK, ACTION_BACK},
        {651, 260, ACTION_BACK, ACTION_BACK},
        {652, 260, 0, 0},
        {512, 244, 0, 0},
        {512, 245, ACTION_BACK, ACTION_BACK},
        {512, 288, 0, 0},
        {512, 330, ACTION_RETURN_TO_MAP, ACTION_SAVE_GAME},
        {512, 384, ACTION_RESTART_LEVEL, ACTION_LOAD_GAME},
        {512, 406, 0, 0},
        {512, 440, ACTION_OPTIONS, ACTION_OPTIONS},
        {512, 500, ACTION_QUIT, ACTION_QUIT},
        {512, 524, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ClickOn(level_, c.x, c.y), c.level);
        EXPECT_EQ(ClickOn(world_, c.x, c.y), c.world);
    }
}

TEST_F(InGameMenuTest, EscapeHeldAcrossTheOpeningTickDoesNotClose) {
    auto update = [&] { return level_.Update(); };
    Input().KeyDown(KEY_ESCAPE);
    // Uses up the new press, so the ticks after it see Escape as merely held. Only a release and a
    // second press close the menu.
    Tick([] { return 0; });  // the tick on which the level opens the menu
    EXPECT_EQ(Tick(update), 0);
    EXPECT_EQ(Tick(update), 0);
    Input().KeyUp(KEY_ESCAPE);
    EXPECT_EQ(Tick(update), 0);
    EXPECT_EQ(Press(KEY_ESCAPE, update), ACTION_BACK);
    // A click on no button still lets Escape resume.
    Input().KeyDown(KEY_ESCAPE);
    EXPECT_EQ(ClickOn(level_, 10, 10), ACTION_BACK);
}

}  // namespace
