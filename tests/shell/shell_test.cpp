/*
 * Takes the shell through logos, title, introduction, map, save slots, options and ending, and
 * checks the state that each step leaves. ShellTest starts the game before a case and cleans up
 * after it, and shell_ points to the current Shell in between. Cases move the shell in two ways:
 * Apply hands it an action code directly, while Frame, Press and Click send input through ticks of
 * GameRun. Cases that start past the logos call ToTitle first. The title's hit boxes are tested
 * without a shell, through a static function.
 */
#include "common/action_codes.h"
#include "common/audio.h"
#include "level/level.h"
#include "kit_harness.h"
#include "screens/ending.h"
#include "screens/introduction.h"
#include "screens/save_load_interface.h"
#include "screens/save_record.h"
#include "screens/world.h"
#include "shell/shell.h"
#include "shell/title_screen.h"

namespace {

class ShellTest : public KitTest {
protected:
    void SetUp() override {
        GameInit();
        shell_ = Shell::Current();
        ASSERT_NE(shell_, nullptr);
    }
    void TearDown() override {
        GameCleanup();
    }
    // A tick and its frame, as the loop runs them.
    void Frame() {
        Tick([] {
            GameRun();
            return 0;
        });
        // A tick may ask to quit, and then no frame is drawn for it.
        if (!GameX.IsQuitting()) GameDraw();
    }
    // A state that is not reached fails after limit frames instead of hanging. The fatal assertion
    // leaves only this function, so the calling test runs on after it.
    void RunUntil(int state, int limit = 2000) {
        for (int i = 0; i < limit && shell_->State() != state; ++i) Frame();
        ASSERT_EQ(shell_->State(), state);
    }
    void ToTitle() { RunUntil(TITLE); }

    Shell* shell_ = nullptr;
};

TEST_F(ShellTest, LogosHoldOnTheCalendarClockThenTheTitleShows) {
    EXPECT_EQ(shell_->State(), GAMEX_LOGO);
    Frame();  // first tick stamps, first frame draws the GameX logo
    EXPECT_EQ(shell_->State(), STUDIO_LOGO);
    Frame();
    EXPECT_TRUE(shell_->ResourcesLoaded());
    EXPECT_EQ(shell_->State(), STUDIO_LOGO);  // loading done, the hold is not
    int64_t studioAt = -1;
    int64_t titleAt = -1;
    for (int i = 0; i < 1200 && titleAt < 0; ++i) {
        Frame();
        // Only the first tick in LOGO_HOLD is kept; later ticks in the same state must not move
        // the stamp.
        if (studioAt < 0 && shell_->State() == LOGO_HOLD) studioAt = GameX.GetTickCount();
        if (shell_->State() == TITLE) titleAt = GameX.GetTickCount();
    }
    // Whole calendar seconds: the studio logo between 4 and 5 seconds after
    // the GameX logo, the title 4 seconds after that.
    EXPECT_GE(studioAt, 4 * 60);
    EXPECT_LE(studioAt, 5 * 60 + 1);
    // The lower bound is a second short of the hold because whole seconds are counted. If seconds
    // turn at multiples of 60, a hold from tick 299 (second 4) to tick 480 (second 8) counts as 4
    // seconds but lasts 181 ticks.
    EXPECT_GE(titleAt - studioAt, 3 * 60);
    EXPECT_LE(titleAt - studioAt, 4 * 60 + 1);
}

TEST_F(ShellTest, AKeyClickOrButtonCutsEachLogoHoldShort) {
    Frame();
    Frame();
    ASSERT_EQ(shell_->State(), STUDIO_LOGO);
    // The key goes down before the frame and up after it, so one tick sees it held.
    Input().KeyDown(KEY_SPACE);
    Frame();
    Input().KeyUp(KEY_SPACE);
    EXPECT_EQ(shell_->State(), LOGO_HOLD);
    Frame();
    EXPECT_EQ(shell_->State(), LOGO_HOLD);  // the next hold waits for its own press
    Input().PadButtonDown(PAD_A);
    Frame();
    Input().PadButtonUp(PAD_A);
    EXPECT_EQ(shell_->State(), TITLE);
    // Two holds waited out in full would take hundreds of ticks, so a count below 10 shows that
    // both were cut.
    EXPECT_LT(GameX.GetTickCount(), 10);
}

// The question is only for progress: on the title with no game begun, Quit quits.
TEST_F(ShellTest, QuittingWithNoGameBegunQuitsAtOnce) {
    ToTitle();
    shell_->Apply(ACTION_QUIT);  // nothing begun: the title quits at once
    EXPECT_TRUE(GameX.IsQuitting());
}

TEST_F(ShellTest, CodesTheWorldMapConsumesChangeNothingAnywhere) {
    ToTitle();
    const int states[] = {TITLE, OPTIONS, WORLD_MAP, SAVE_SLOTS};
    for (int from : states) {
        // Going by way of the title gives each round the same start, whatever screen the round
        // before ended on.
        shell_->Apply(ACTION_TITLE);
        if (from == OPTIONS) shell_->Apply(ACTION_OPTIONS);
        if (from == WORLD_MAP) shell_->Apply(ACTION_RETURN_TO_MAP);
        if (from == SAVE_SLOTS) shell_->Apply(ACTION_LOAD_GAME);
        ASSERT_EQ(shell_->State(), from);
        const int previous = shell_->PreviousState();
        // The address is kept, not a copy: a code that swapped in another record object would show
        // as a different pointer.
        const SaveRecord* record = &shell_->Record();
        const int world = shell_->WorldIndex();
        for (int code : {0, 9, 14, 15, 16, 17, 18, 99, -1}) {
            SCOPED_TRACE(::testing::Message() << "state " << from << " code " << code);
            shell_->Apply(code);
            EXPECT_EQ(shell_->State(), from);
            EXPECT_EQ(shell_->PreviousState(), previous);
            EXPECT_EQ(&shell_->Record(), record);
            EXPECT_EQ(shell_->WorldIndex(), world);
        }
    }
}

TEST_F(ShellTest, BackReturnsToTheScreenThatOpenedOptionsOrSlots) {
    ToTitle();
    struct Case {
        int from;
        int opener;
        int opened;
    };
    const Case cases[] = {
        {TITLE, ACTION_OPTIONS, OPTIONS},        {TITLE, ACTION_LOAD_GAME, SAVE_SLOTS},
        {WORLD_MAP, ACTION_OPTIONS, OPTIONS},    {WORLD_MAP, ACTION_SAVE_GAME, SAVE_SLOTS},
        {WORLD_MAP, ACTION_LOAD_GAME, SAVE_SLOTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.opener);
        shell_->Apply(c.from == TITLE ? ACTION_TITLE : ACTION_RETURN_TO_MAP);
        shell_->Apply(c.opener);
        EXPECT_EQ(shell_->State(), c.opened);
        EXPECT_EQ(shell_->PreviousState(), c.from);
        if (c.opened == SAVE_SLOTS) {
            // Saving and loading share one state, so only the mode tells which of the two opened
            // the slots.
            EXPECT_EQ(shell_->SaveSlots()->SaveMode(), c.opener == ACTION_SAVE_GAME);
        }
        Frame();  // drawn over black or over the map; nothing happens without input
        shell_->Apply(ACTION_BACK);
        EXPECT_EQ(shell_->State(), c.from);
    }
}

TEST_F(ShellTest, ANewGameDiscardsTheUnsavedRecordAndRunsTheIntroduction) {
    ToTitle();
    shell_->Record().SetMedal(3, 1, 4);
    shell_->Record().worldIndex = 2;
    // Returning to the map makes the shell take its world from the record, so both hold 2 before
    // the new game has to reset them.
    shell_->Apply(ACTION_RETURN_TO_MAP);
    ASSERT_EQ(shell_->WorldIndex(), 2);
    shell_->Apply(ACTION_TITLE);

    // This point lies in the New Game row, which spans x 581 to 939 and y 381 to 429.
    Click(700, 400, [] {
        GameRun();
        return 0;
    });
    EXPECT_EQ(shell_->State(), INTRODUCTION);
    ASSERT_NE(shell_->IntroductionScreen(), nullptr);
    EXPECT_EQ(shell_->WorldIndex(), 0);
    EXPECT_EQ(shell_->Record().worldIndex, 0);
    EXPECT_EQ(shell_->Record().mapPosition, 1);
    EXPECT_EQ(shell_->Record().MedalPoints(), 0);
    EXPECT_EQ(shell_->Record().progress, -2);

    Press(KEY_SPACE, [] {
        GameRun();
        return 0;
    });
    EXPECT_EQ(shell_->State(), WORLD_MAP);
    // The introduction exists only while it is shown; pointers to it must not be kept past this
    // change of state.
    EXPECT_EQ(shell_->IntroductionScreen(), nullptr);
}

TEST_F(ShellTest, AfterTheEndingTheSlotsOpenForSavingAndBackShowsTheTitle) {
    ToTitle();
    shell_->Apply(ACTION_RETURN_TO_MAP);
    // The percentage has to be in place before ACTION_ENDING, because the kind of ending is
    // already settled when that call returns.
    shell_->Record().percentComplete = 100.0f;
    shell_->Apply(ACTION_ENDING);
    EXPECT_EQ(shell_->State(), ENDING);
    ASSERT_NE(shell_->EndingScreen(), nullptr);
    EXPECT_TRUE(shell_->EndingScreen()->Special());
    Frame();
    EXPECT_EQ(shell_->State(), ENDING);

    // Keys do not skip it: the pictures and the credits run to their end.
    Press(KEY_ENTER, [] {
        GameRun();
        return 0;
    });
    EXPECT_EQ(shell_->State(), ENDING);
    // The pictures and credits outlast the default limit's purpose of reaching a screen, so this
    // wait gets 12000 frames, 200 seconds at 60 ticks each.
    RunUntil(SAVE_SLOTS, 12000);
    EXPECT_TRUE(shell_->SaveSlots()->SaveMode());
    // The ending is not recorded as the previous screen; otherwise Back would lead into it again.
    EXPECT_EQ(shell_->PreviousState(), TITLE);
    shell_->Apply(ACTION_BACK);
    EXPECT_EQ(shell_->State(), TITLE);

    // Only exactly 100 gives the special ending; a new one replaces the old.
    shell_->Record().percentComplete = 99.99f;
    shell_->Apply(ACTION_ENDING);
    EXPECT_FALSE(shell_->EndingScreen()->Special());
}

TEST_F(ShellTest, LoadingAGameShowsItsWorldWithItsVolumes) {
    ToTitle();
    EXPECT_TRUE(shell_->TitleMusic() != nullptr);
    // Editing the record in place plays the part of a loaded file; ACTION_GAME_LOADED then builds
    // the world and sets the volumes from it.
    shell_->Record().worldIndex = 3;
    shell_->Record().mapPosition = 2;
    shell_->Record().musicVolume = 0.25f;
    shell_->Record().effectsVolume = 0.5f;
    shell_->Apply(ACTION_LOAD_GAME);
    shell_->Apply(ACTION_GAME_LOADED);
    EXPECT_EQ(shell_->State(), WORLD_MAP);
    EXPECT_EQ(shell_->WorldIndex(), 3);
    EXPECT_EQ(shell_->CurrentWorld().HeroX(), 714.0f);  // world 4, point 2
    EXPECT_EQ(shell_->CurrentWorld().HeroY(), 487.0f);
    EXPECT_EQ(MusicVolume(), 0.25f);
    EXPECT_EQ(EffectsVolume(), 0.5f);

    // On the map the world writes the new position into the record before it returns the code: 5
    // when going back, 0 when going on. Apply skips that step, so the test does it.
    shell_->Record().mapPosition = 5;
    shell_->Apply(ACTION_PREVIOUS_WORLD);
    EXPECT_EQ(shell_->WorldIndex(), 2);
    EXPECT_EQ(shell_->CurrentWorld().HeroX(), 961.0f);
    shell_->Record().mapPosition = 0;
    shell_->Apply(ACTION_NEXT_WORLD);
    shell_->Apply(ACTION_NEXT_WORLD);
    EXPECT_EQ(shell_->WorldIndex(), 4);
    EXPECT_EQ(shell_->CurrentWorld().HeroY(), 737.0f);
}

TEST_F(ShellTest, TheWorldMapMenuLeadsToTheShell) {
    ToTitle();
    shell_->Record().progress = 0;  // past the tutorials, which a new record runs first
    shell_->Apply(ACTION_RETURN_TO_MAP);
    auto run = [] {
        GameRun();
        return 0;
    };
    Press(KEY_ESCAPE, run);
    ASSERT_TRUE(shell_->CurrentWorld().MenuOpen());
    Click(512, 330, run);  // save game
    EXPECT_EQ(shell_->State(), SAVE_SLOTS);
    // Choosing an entry closes the menu, which is why Escape is pressed again after each return to
    // the map.
    EXPECT_FALSE(shell_->CurrentWorld().MenuOpen());
    shell_->Apply(ACTION_BACK);
    Press(KEY_ESCAPE, run);
    Click(512, 440, run);  // options, drawn over the map
    EXPECT_EQ(shell_->State(), OPTIONS);
    EXPECT_EQ(shell_->PreviousState(), WORLD_MAP);
    Frame();
    shell_->Apply(ACTION_BACK);
    Press(KEY_ESCAPE, run);
    Click(512, 500, run);  // quit game
    EXPECT_TRUE(GameX.IsQuitting());
}

// Options opened from a level's pause menu return to the running level; a
// game loaded from there closes it.
TEST_F(ShellTest, ALevelOutlivesOptionsButNotALoadedGame) {
    ToTitle();
    shell_->Record().progress = 0;  // past the tutorials
    // Point 1 is a level, so Enter starts it; at point 0 of the first world Enter would do
    // nothing.
    shell_->Record().mapPosition = 1;
    shell_->Apply(ACTION_RETURN_TO_MAP);
    Press(KEY_ENTER, [] {
        GameRun();
        return 0;
    });
    ASSERT_TRUE(shell_->CurrentWorld().LevelRunning());
    // Kept to show that the very same level object is still there after the options, not a
    // restarted one.
    const Level* level = shell_->CurrentWorld().CurrentLevel();
    shell_->Apply(ACTION_OPTIONS);
    EXPECT_EQ(shell_->PreviousState(), WORLD_MAP);
    Frame();  // over the frozen level
    shell_->Apply(ACTION_BACK);
    EXPECT_EQ(shell_->State(), WORLD_MAP);
    EXPECT_EQ(shell_->CurrentWorld().CurrentLevel(), level);

    shell_->Record().worldIndex = 1;
    shell_->Record().mapPosition = 3;
    shell_->Apply(ACTION_GAME_LOADED);
    EXPECT_EQ(shell_->State(), WORLD_MAP);
    EXPECT_EQ(shell_->WorldIndex(), 1);
    EXPECT_FALSE(shell_->CurrentWorld().LevelRunning());
    // Going back from index 1 to 0 returns to the world where the level was running, which shows
    // that loading ended the level and did not merely hide it behind another world.
    shell_->Apply(ACTION_PREVIOUS_WORLD);
    EXPECT_FALSE(shell_->CurrentWorld().LevelRunning()) << "the old world's level is gone as well";
    EXPECT_EQ(shell_->CurrentWorld().CurrentLevel(), nullptr);
}

TEST(TitleScreenClicks, FirstMatchingRowWinsAtTheEdges) {
    struct Case {
        int x, y, code;
    };
    // The pairs sit on either side of each edge, and the edges themselves do not count: x 580 and
    // 940 miss New Game, 581 and 939 hit it. Between Options and Quit only y 605 is dead, as 604
    // and 606 each hit a row.
    const Case cases[] = {
        {580, 400, 0},
        {581, 400, ACTION_NEW_GAME},
        {939, 400, ACTION_NEW_GAME},
        {940, 400, 0},
        {700, 380, 0},
        {700, 381, ACTION_NEW_GAME},
        {700, 429, ACTION_NEW_GAME},
        {700, 430, 0},
        {700, 440, 0},
        {700, 451, ACTION_LOAD_GAME},
        {793, 524, ACTION_LOAD_GAME},
        {794, 500, 0},
        {859, 546, ACTION_OPTIONS},
        {700, 604, ACTION_OPTIONS},
        {700, 605, 0},
        {780, 605, 0},
        {700, 606, ACTION_QUIT},
        {700, 620, ACTION_QUIT},
        {780, 620, 0},
        {769, 674, ACTION_QUIT},
        {700, 675, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleScreen::CodeAt(c.x, c.y), c.code) << c.x << "," << c.y;
    }
}

}  // namespace
