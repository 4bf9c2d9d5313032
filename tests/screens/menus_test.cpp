// Hover and keyboard focus on every menu, the Extras screen and the question
// before quitting. Frames are compared inside each button's box.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/settings.h"
#include "kit_harness.h"
#include "platform/draw_context.h"
#include "screens/extras.h"
#include "screens/in_game_menu.h"
#include "screens/options.h"
#include "screens/quit_question.h"
#include "screens/save_load_interface.h"
#include "shell/title_screen.h"

namespace {

class MenusTest : public KitTest {
protected:
    MenusTest() {
        backend_.SetDrawsPixels(true);
        InitDrawing(GameX.GetWidth(), GameX.GetHeight(), true);
        GameSettings().Reset();
    }
    ~MenusTest() override { GameSettings().Reset(); }

    std::vector<uint32_t> Inside(const MenuBox& box) {
        const ImageX& frame = DrawnFrame();
        std::vector<uint32_t> pixels;
        for (int y = std::max(0, box.top - 4); y <= std::min(767, box.bottom + 4); ++y)
            for (int x = std::max(0, box.left - 4); x <= std::min(1023, box.right + 4); ++x)
                pixels.push_back(frame.Pixels()[y * frame.GetWidth() + x]);
        return pixels;
    }

    // Each box lights under the pointer, and only then.
    void ExpectHover(const std::vector<MenuBox>& boxes, const std::function<int()>& update,
                     const std::function<void()>& draw, int awayX = 4, int awayY = 4) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "button " << i);
            const MenuBox& b = boxes[i];
            Input().MouseMove(awayX, awayY);
            Tick(update);
            draw();
            const std::vector<uint32_t> plain = Inside(b);
            Input().MouseMove((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            Tick(update);
            draw();
            EXPECT_NE(Inside(b), plain);
        }
        Input().MouseMove(awayX, awayY);
    }

    // Tab walks the ring through every button in order and round again; the
    // ring shows in the frame; the pointer hides while the keys lead.
    void ExpectFocusWalk(size_t count, const std::function<int()>& update, const std::function<int()>& focused,
                         const std::function<void()>& draw, const std::vector<MenuBox>& boxes) {
        Tick(update);
        draw();
        std::vector<std::vector<uint32_t>> plain;
        for (const MenuBox& b : boxes) plain.push_back(Inside(b));
        EXPECT_EQ(focused(), -1);
        Press(KEY_TAB, update);  // the first key shows the ring
        EXPECT_TRUE(PointerHidden());
        int first = focused();
        ASSERT_GE(first, 0);
        for (size_t step = 0; step < count + 1; ++step) {
            const int expected = static_cast<int>((first + step) % count);
            EXPECT_EQ(focused(), expected) << "step " << step;
            draw();
            if (expected < static_cast<int>(boxes.size())) {
                EXPECT_NE(Inside(boxes[expected]), plain[expected]);
            }
            Press(KEY_TAB, update);
        }
        Input().MouseMove(300, 301);  // the mouse moves: the pointer leads again
        Tick(update);
        EXPECT_FALSE(PointerHidden());
        EXPECT_EQ(focused(), -1);
    }
};

TEST_F(MenusTest, TheTitleLightsEachButtonAndTheKeysChooseThem) {
    TitleScreen title;
    auto update = [&] { return title.Update(); };
    auto draw = [&] { title.Draw(); };
    const std::vector<MenuBox> boxes = title.Focus().Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    ExpectHover(boxes, update, draw);
    ExpectFocusWalk(5, update, [&] { return title.Focus().Focused(); }, draw, boxes);

    // Enter chooses the ring's button; before the ring shows, Enter does nothing (the title ignores it).
    EXPECT_EQ(Press(KEY_ENTER, update), 0);
    const int codes[] = {ACTION_NEW_GAME, ACTION_LOAD_GAME, ACTION_OPTIONS, ACTION_QUIT, ACTION_EXTRAS};
    Press(KEY_DOWN, update);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        while (title.Focus().Focused() != i) Press(KEY_DOWN, update);
        EXPECT_EQ(Press(KEY_ENTER, update), codes[i]);
    }
    // The Extras button answers a click; the four rows keep their bounds.
    EXPECT_EQ(Click(888, 729, update), ACTION_EXTRAS);
    EXPECT_EQ(TitleScreen::CodeAt(700, 620), ACTION_QUIT);
    EXPECT_EQ(TitleScreen::CodeAt(780, 620), 0);
    EXPECT_EQ(TitleScreen::CodeAt(888, 700), 0);
}

// The D-pad walks the ring although the kit's pointer moves with it; A chooses.
TEST_F(MenusTest, TheControllerWalksTheRingAndChooses) {
    TitleScreen title;
    auto update = [&] { return title.Update(); };
    auto padPress = [&](int button) {
        Input().PadButtonDown(button);
        const int code = Tick(update);
        Input().PadButtonUp(button);
        return code;
    };
    Input().MouseMove(4, 4);
    Tick(update);
    padPress(PAD_DPAD_DOWN);  // shows the ring on the first button
    ASSERT_EQ(title.Focus().Focused(), 0);
    padPress(PAD_DPAD_DOWN);
    padPress(PAD_DPAD_DOWN);
    EXPECT_EQ(title.Focus().Focused(), 2);
    EXPECT_EQ(padPress(PAD_A), ACTION_OPTIONS);
}

TEST_F(MenusTest, BothPauseMenusLightEachButtonAndTheKeysChooseThem) {
    for (bool onMap : {false, true}) {
        SCOPED_TRACE(onMap);
        InGameMenu menu(onMap ? names::kWorldMenu : names::kLevelMenu, onMap ? names::kWorldMenuAlpha : names::kLevelMenuAlpha,
                        onMap);
        auto update = [&] { return menu.Update(); };
        auto draw = [&] {
            GameX.FillScreen(0, 0, 0);
            menu.Draw();
        };
        ExpectHover(menu.Focus().Boxes(), update, draw);
        ExpectFocusWalk(5, update, [&] { return menu.Focus().Focused(); }, draw, menu.Focus().Boxes());
        Press(KEY_DOWN, update);
        while (menu.Focus().Focused() != 1) Press(KEY_DOWN, update);
        EXPECT_EQ(Press(KEY_ENTER, update), onMap ? ACTION_SAVE_GAME : ACTION_RETURN_TO_MAP);
        EXPECT_EQ(Press(KEY_ESCAPE, update), ACTION_BACK);
    }
}

TEST_F(MenusTest, TheQuestionAnswersClicksKeysAndEscape) {
    QuitQuestion question;
    question.Open();
    int answer = 0;
    auto update = [&] { return answer = static_cast<int>(question.Update()); };
    auto draw = [&] { question.Draw(); };
    const std::vector<MenuBox> boxes = {QuitQuestion::ButtonBox(0), QuitQuestion::ButtonBox(1),
                                        QuitQuestion::ButtonBox(2)};
    ExpectHover(boxes, update, draw);
    using A = QuitQuestion::Answer;
    EXPECT_EQ(Click(357, 442, update), static_cast<int>(A::Save));
    EXPECT_EQ(Click(512, 442, update), static_cast<int>(A::Quit));
    EXPECT_EQ(Click(667, 442, update), static_cast<int>(A::Cancel));
    EXPECT_EQ(Click(512, 300, update), static_cast<int>(A::None));
    EXPECT_EQ(Press(KEY_ESCAPE, update), static_cast<int>(A::Cancel));
    // The ring starts on Cancel, so Enter after a stray arrow keeps the game.
    question.Open();
    Press(KEY_TAB, update);
    EXPECT_EQ(Press(KEY_ENTER, update), static_cast<int>(A::Cancel));
    Press(KEY_LEFT, update);
    EXPECT_EQ(Press(KEY_ENTER, update), static_cast<int>(A::Quit));
}

TEST_F(MenusTest, OptionsLightTheirButtonsAndTabReachesExtras) {
    SaveRecord record;
    Options options;
    options.Open(record);
    auto update = [&] { return options.Update(); };
    auto draw = [&] { options.Draw(); };
    ExpectHover(options.Focus().Boxes(), update, draw, 4, 700);
    // Down stops at the apply button; Tab goes on to Extras and round.
    for (int i = 0; i < 12; ++i) Press(KEY_DOWN, update);
    EXPECT_EQ(options.Cursor(), Options::kApplyButton);
    Press(KEY_TAB, update);
    EXPECT_EQ(options.Cursor(), Options::kExtrasButton);
    EXPECT_EQ(Press(KEY_ENTER, update), ACTION_EXTRAS);
    Press(KEY_TAB, update);
    EXPECT_EQ(options.Cursor(), 0);
    EXPECT_EQ(Click(850, 425, update), ACTION_EXTRAS);
    // Escape leaves without changes when no row waits for a key.
    Press(KEY_DOWN, update);
    Press(KEY_RIGHT, update);
    EXPECT_EQ(Press(KEY_ESCAPE, update), ACTION_BACK);
    EXPECT_EQ(record.keyBindings[0], 203);
}

TEST_F(MenusTest, OptionsKnobsGrabByTheirPictureAndJumpToAClickOnTheTrack) {
    SaveRecord record;  // full volumes: both knobs at the right ends
    Options options;
    options.Open(record);
    auto update = [&] { return options.Update(); };
    // The knob at 400 is 24 pixels wide: x 415 is on its picture, past the track.
    Input().MouseMove(415, 540);
    Input().MouseButton(true);
    Tick(update);
    EXPECT_EQ(options.Active(), Options::kEffectsKnob);
    Input().MouseMove(315, 540);
    Tick(update);
    EXPECT_EQ(options.EffectsKnobX(), 300);  // it keeps where it was taken
    Input().MouseButton(false);
    Tick(update);
    // One click on the music track moves the knob there.
    Click(700, 540, update);
    Tick(update);
    EXPECT_EQ(options.Active(), -1);
    EXPECT_EQ(options.MusicKnobX(), 700);
    EXPECT_NEAR(options.MusicVolume(), 85.0f / 233.0f, 1e-6);
}

TEST_F(MenusTest, OptionsMarkRowsThatShareAKeyAndStillTakeIt) {
    SaveRecord record;
    Options options;
    options.Open(record);
    auto update = [&] { return options.Update(); };
    for (int row = 0; row < Options::kKeyRows; ++row) EXPECT_FALSE(options.SharesKey(row)) << row;
    Click(797, 170, update);  // move left
    Input().KeyDown(KEY_RIGHT);
    Tick(update);
    Input().KeyUp(KEY_RIGHT);
    EXPECT_EQ(options.Key(0), KEY_RIGHT);
    EXPECT_TRUE(options.SharesKey(0));
    EXPECT_TRUE(options.SharesKey(1));
    EXPECT_FALSE(options.SharesKey(2));
    // The waiting box says so, in place of the key's name.

    Click(797, 240, update);
    EXPECT_EQ(options.Active(), 2);
    options.Draw();
    const std::vector<uint32_t> waiting = Inside({811, 229, 975, 254});
    Press(KEY_SPACE, update);
    options.Draw();
    EXPECT_NE(Inside({811, 229, 975, 254}), waiting);
}

TEST_F(MenusTest, SaveSlotsLightTheirButtonsAndRememberWhenEachWasSaved) {
    ImageX medals[4], icons[4];
    SaveRecord record;
    record.progress = 2;
    {
        SaveLoadInterface slots(medals, icons);
        slots.Open(true, record);
        auto update = [&] { return slots.Update(); };
        auto draw = [&] { slots.Draw(); };
        ExpectHover(slots.Focus().Boxes(), update, draw, 4, 600);
        // Tab walks the selection round, back item included; Escape leaves.
        for (int i = 0; i < 5; ++i) Press(KEY_TAB, update);
        EXPECT_EQ(slots.Selection(), 0);
        Press(KEY_TAB, update);
        Press(KEY_TAB, update);
        EXPECT_EQ(slots.Selection(), 2);
        EXPECT_EQ(slots.SavedAt(2), -1);
        for (int i = 0; i < 120; ++i) Tick([] { return 0; });  // two seconds of the virtual clock
        EXPECT_EQ(Press(KEY_ENTER, update), ACTION_BACK);
        EXPECT_EQ(slots.SaveCount(), 1);
        EXPECT_EQ(slots.LastSavedSlot(), 2);
        EXPECT_EQ(slots.SavedAt(2), GameX.GetCalendarSeconds());
        slots.Open(false, record);
        EXPECT_EQ(Press(KEY_ESCAPE, update), ACTION_BACK);
    }
    // The time travels beside the slot, whose 252 bytes are unchanged.
    SaveLoadInterface again(medals, icons);
    EXPECT_EQ(again.SavedAt(2), GameX.GetCalendarSeconds());
    EXPECT_EQ(again.SavedAt(0), -1);
    EXPECT_EQ(ReadBytes(SlotPath(2)).size(), 252u);
}

// A row that opens a page, as the replay and level lists do.
class ListRow : public ExtrasRow {
public:
    std::string Label() const override { return "A list"; }
    ExtrasChoice Choose() override {
        ExtrasChoice c;
        c.open = std::make_unique<ExtrasPage>();
        c.open->title = "Inside";
        c.open->emptyText = "Nothing yet";
        return c;
    }
};

TEST_F(MenusTest, ExtrasStepsEachSettingAndWritesTheFile) {
    const std::string path = (folder_ / "config" / "settings.ini").string();
    GameSettings().Load(path);
    Extras extras;
    extras.Open();
    auto update = [&] { return extras.Update(); };
    auto draw = [&] { extras.Draw(); };
    const ExtrasPage* page = extras.Page();
    ASSERT_NE(page, nullptr);
    // Every setting a player chooses from has its row, then the lists.
    std::vector<std::string> labels;
    for (const auto& row : page->rows) labels.push_back(row->Label());
    EXPECT_EQ(labels, (std::vector<std::string>{"Window", "Effects", "Timer", "Ghost", "Input display", "Game speed",
                                                "Replays", "Custom levels"}));
    std::vector<MenuBox> boxes;
    for (size_t i = 0; i < page->rows.size(); ++i) boxes.push_back(Extras::RowBox(static_cast<int>(i)));
    boxes.push_back(Extras::BackBox());
    ExpectHover(boxes, update, draw);
    ExpectFocusWalk(boxes.size(), update, [&] { return extras.Focus().Focused(); }, draw, boxes);

    // Down to the speed row, Left and Right step it; the kit's pace follows at once.
    Press(KEY_DOWN, update);
    while (extras.Focus().Focused() != 5) Press(KEY_DOWN, update);
    Press(KEY_RIGHT, update);
    EXPECT_EQ(GameSettings().Current().speed, 90);
    EXPECT_EQ(GameX.GetSpeedPercent(), 90);
    Press(KEY_LEFT, update);
    Press(KEY_LEFT, update);
    EXPECT_EQ(GameSettings().Current().speed, 50);  // round from 100 to the slowest
    // A click on a row's value steps it; the file has it.
    Click(760, Extras::RowBox(1).top + 20, update);
    EXPECT_EQ(GameSettings().Current().effects, EffectsLevel::Reduced);
    SettingsStore reread;
    reread.Load(path);
    EXPECT_EQ(reread.Current().effects, EffectsLevel::Reduced);
    EXPECT_EQ(reread.Current().speed, 50);
    // Escape leaves.
    EXPECT_EQ(Press(KEY_ESCAPE, update), ACTION_BACK);
    GameX.SetSpeedPercent(100);
}

TEST_F(MenusTest, AnExtrasRowOpensAPageThatBackLeaves) {
    Extras extras;
    extras.Open();
    auto update = [&] { return extras.Update(); };
    extras.Push([] {
        auto page = std::make_unique<ExtrasPage>();
        page->title = "More";
        page->rows.push_back(std::make_unique<ListRow>());
        return page;
    }());
    ASSERT_EQ(extras.Depth(), 2);
    EXPECT_EQ(Click(300, Extras::RowBox(0).top + 20, update), 0);
    ASSERT_EQ(extras.Depth(), 3);
    EXPECT_EQ(extras.Page()->title, "Inside");
    extras.Draw();  // an empty page draws its text, no rows
    EXPECT_EQ(Press(KEY_ESCAPE, update), 0);
    EXPECT_EQ(extras.Depth(), 2);
    EXPECT_EQ(Click(512, 640, update), 0);  // the Back button
    EXPECT_EQ(extras.Depth(), 1);
    EXPECT_EQ(Click(512, 640, update), ACTION_BACK);
}

}  // namespace

#include "screens/world_text.h"

TEST(MapShake, AShortShakeThatSettles) {
    float largest = 0;
    for (int t = 0; t < 24; ++t) largest = std::max(largest, std::fabs(MapShakeOffset(t)));
    EXPECT_GT(largest, 3.0f);
    EXPECT_LE(largest, 6.0f);
    for (int t : {-1, 24, 25, 1000}) EXPECT_EQ(MapShakeOffset(t), 0.0f) << t;
}
