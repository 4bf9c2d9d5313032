#include "common/action_codes.h"
#include "common/audio.h"
#include "kit_harness.h"
#include "screens/options.h"

namespace {

class OptionsTest : public KitTest {
protected:
    int Update() { return Tick([&] { return options_.Update(); }); }
    int PressKey(int key) { return Press(key, [&] { return options_.Update(); }); }
    int ClickAt(int x, int y) { return Click(x, y, [&] { return options_.Update(); }); }
    // Grabs a knob at (from, 540), drags it to (to, 540) and lets go.
    void Drag(int from, int to) {
        ClickAt(from, 540);
        Input().MouseButton(true);
        Input().MouseMove(to, 540);
        Update();
        Input().MouseButton(false);
        Update();
        ASSERT_EQ(options_.Active(), -1);
    }
    void CursorTo(int item) {
        for (int i = 0; i < 10; ++i) PressKey(KEY_UP);
        for (int i = 0; i < item; ++i) PressKey(KEY_DOWN);
        ASSERT_EQ(options_.Cursor(), item);
    }

    Options options_;
    SaveRecord record_;
};

TEST_F(OptionsTest, ArrowKeysMoveTheKnobsInStepsOfElevenToTheEnds) {
    record_.effectsVolume = 125.0f / 235.0f;
    record_.musicVolume = 0.0f;
    options_.Open(record_);
    ASSERT_EQ(options_.EffectsKnobX(), 290);
    CursorTo(Options::kEffectsKnob);
    for (int i = 0; i < 11; ++i) PressKey(KEY_LEFT);
    EXPECT_EQ(options_.EffectsKnobX(), 169);
    PressKey(KEY_LEFT);
    EXPECT_EQ(options_.EffectsKnobX(), 165);
    EXPECT_EQ(options_.EffectsVolume(), 0.0f);

    CursorTo(Options::kMusicKnob);
    EXPECT_EQ(options_.MusicKnobX(), 615);
    for (int i = 0; i < 21; ++i) PressKey(KEY_RIGHT);
    EXPECT_EQ(options_.MusicKnobX(), 615 + 21 * 11);
    PressKey(KEY_RIGHT);
    EXPECT_EQ(options_.MusicKnobX(), 848);
    EXPECT_EQ(options_.MusicVolume(), 1.0f);
    EXPECT_EQ(options_.EffectsKnobX(), 165);  // the other knob stayed
    // Nothing reached the game's volumes yet.
    EXPECT_EQ(EffectsVolume(), 1.0f);
}

TEST_F(OptionsTest, DraggingFollowsTheMouseOnlyInsideTheBand) {
    options_.Open(record_);
    EXPECT_EQ(ClickAt(300, 540), 0);
    EXPECT_EQ(options_.Active(), Options::kEffectsKnob);
    Input().MouseButton(true);  // still held
    Input().MouseMove(350, 517);
    Update();
    EXPECT_EQ(options_.EffectsKnobX(), 350);
    Input().MouseMove(200, 516);  // above the band
    Update();
    EXPECT_EQ(options_.EffectsKnobX(), 350);
    Input().MouseMove(900, 570);  // held within the knob's range
    Update();
    EXPECT_EQ(options_.EffectsKnobX(), 400);
    EXPECT_EQ(options_.EffectsVolume(), 1.0f);
    Input().MouseMove(100, 560);
    Update();
    EXPECT_EQ(options_.EffectsKnobX(), 165);
    Input().MouseButton(false);
    Update();
    EXPECT_EQ(options_.Active(), -1);
    Input().MouseMove(300, 540);
    Update();
    EXPECT_EQ(options_.EffectsKnobX(), 165);

    ClickAt(848, 517);
    EXPECT_EQ(options_.Active(), Options::kMusicKnob);
    EXPECT_EQ(options_.Cursor(), Options::kMusicKnob);
    Update();  // button up: released
    EXPECT_EQ(options_.Active(), -1);
}

TEST_F(OptionsTest, AKeyRowTakesTheNextKeyWhateverItIs) {
    options_.Open(record_);
    EXPECT_EQ(options_.KeyName(3), "Z");  // the attack row
    ClickAt(797, 157);                    // row 0, on its top edge
    ASSERT_EQ(options_.Active(), 0);
    ClickAt(797, 265);  // another box while one waits: ignored
    EXPECT_EQ(options_.Active(), 0);
    PressKey(KEY_ESCAPE);
    EXPECT_EQ(options_.Active(), -1);
    EXPECT_EQ(options_.Key(0), KEY_ESCAPE);
    EXPECT_EQ(options_.KeyName(0), "Escape");

    // The gap between two rows is no row; the next row's box is.
    ClickAt(797, 183);
    EXPECT_EQ(options_.Active(), -1);
    ClickAt(806, 300);  // row 4: float, key binding 4
    ASSERT_EQ(options_.Active(), 4);
    PressKey(43);
    EXPECT_EQ(options_.Key(4), 43);
    EXPECT_EQ(options_.KeyName(4), "\\");

    // Enter on a key row waits for a key, and Enter itself is not taken.
    CursorTo(5);
    PressKey(KEY_ENTER);
    ASSERT_EQ(options_.Active(), 5);
    Update();
    EXPECT_EQ(options_.Active(), 5);
    PressKey(KEY_ENTER);
    EXPECT_EQ(options_.Key(3), KEY_ENTER);  // row 5 is pogo, key binding 3
    EXPECT_EQ(options_.Key(5), 57);         // the grapple key has no row
}

TEST_F(OptionsTest, LeavingWithoutChangesKeepsEverything) {
    record_.musicVolume = 0.5f;
    const SaveRecord before = record_;
    options_.Open(record_);
    ClickAt(797, 160);
    PressKey(30);
    Drag(390, 200);
    Drag(700, 650);
    ASSERT_EQ(options_.EffectsKnobX(), 200);
    ASSERT_EQ(options_.MusicKnobX(), 650);
    EXPECT_EQ(ClickAt(146, 668), ACTION_BACK);  // the left-hand button's corner
    EXPECT_EQ(std::vector<int32_t>(record_.keyBindings, record_.keyBindings + 7),
              std::vector<int32_t>(before.keyBindings, before.keyBindings + 7));
    EXPECT_EQ(record_.musicVolume, 0.5f);
    EXPECT_EQ(record_.effectsVolume, 1.0f);
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(EffectsVolume(), 1.0f);

    options_.Open(record_);  // a fresh copy
    EXPECT_EQ(options_.Key(0), 203);
    EXPECT_EQ(options_.MusicKnobX(), 615 + 117);  // 233 * 0.5 rounded
    EXPECT_EQ(options_.EffectsKnobX(), 400);
}

TEST_F(OptionsTest, ApplyingWritesTheRecordAndTheGameVolumes) {
    options_.Open(record_);
    ClickAt(797, 160);
    PressKey(30);
    Drag(165, 10);
    Drag(848, 731);
    EXPECT_EQ(ClickAt(875, 621), ACTION_BACK);
    EXPECT_EQ(record_.keyBindings[0], 30);
    EXPECT_EQ(record_.effectsVolume, 0.0f);
    EXPECT_FLOAT_EQ(record_.musicVolume, 116.0f / 233.0f);
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 116.0f / 233.0f);

    // Enter on the right-hand button applies too; the cursor stays between openings.
    CursorTo(Options::kApplyButton);
    options_.Open(record_);
    EXPECT_EQ(options_.Cursor(), Options::kApplyButton);
    EXPECT_EQ(PressKey(KEY_ENTER), ACTION_BACK);
    // A click just outside the buttons does nothing.
    options_.Open(record_);
    EXPECT_EQ(ClickAt(600, 640), 0);
    EXPECT_EQ(ClickAt(876, 640), 0);
    EXPECT_EQ(ClickAt(700, 669), 0);
}

}  // namespace
