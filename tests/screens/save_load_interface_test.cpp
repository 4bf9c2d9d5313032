/*
 * Drives the save/load screen through simulated ticks, key presses and clicks, and checks the
 * selection, the action codes it returns and what ends up in the record or on disk. A test writes
 * its slot files before it constructs the screen. Open then sets the mode, true for saving and
 * false for loading, and hands over the shared record_. From there each input goes through the
 * fixture's helpers into the screen's Update, whose return value is the action code, 0 when
 * nothing leaves the screen.
 */
#include <cstring>

#include "common/action_codes.h"
#include "kit_harness.h"
#include "screens/save_load_interface.h"
#include "common/content_names.h"
#include "platform/draw_context.h"

namespace {

class SaveLoadInterfaceTest : public KitTest {
protected:
    // Patches three floats of the default save: percentage at byte 208, effects volume at 212,
    // music volume at 216. The parameters take music first although the file stores effects first.
    // The percentage defaults to 10 because a slot without a real percentage counts as empty.
    std::vector<uint8_t> SlotBytes(float music, float effects, float percent = 10.0f) {
        std::vector<uint8_t> bytes = Fixture("default.save");
        std::memcpy(&bytes[208], &percent, 4);
        std::memcpy(&bytes[212], &effects, 4);
        std::memcpy(&bytes[216], &music, 4);
        return bytes;
    }
    int Update(SaveLoadInterface& s) { return Tick([&] { return s.Update(); }); }
    int PressKey(SaveLoadInterface& s, int key) { return Press(key, [&] { return s.Update(); }); }
    int ClickAt(SaveLoadInterface& s, int x, int y) { return Click(x, y, [&] { return s.Update(); }); }

    ImageX medals_[4];
    ImageX icons_[4];
    SaveRecord record_;
};

TEST_F(SaveLoadInterfaceTest, StartVolumesAverageTheSlotsThatDifferFromFull) {
    WriteSlot(0, SlotBytes(0.5f, 1.0f));
    WriteSlot(2, SlotBytes(0.7f, 0.4f));
    SaveLoadInterface screen(medals_, icons_);
    // Music averages 0.5 and 0.7 to 0.6. For effects the 1.0 of slot 0 is left out, so the answer
    // is 0.4 and not the plain mean 0.7.
    EXPECT_FLOAT_EQ(screen.StartMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(screen.StartEffectsVolume(), 0.4f);

    WriteSlot(0, SlotBytes(1.0f, 1.0f));
    WriteSlot(2, SlotBytes(1.0f, 1.0f));
    // A new screen is needed to see the rewritten files. With both slots at full volume nothing is
    // left to average, and the result is 1.0.
    SaveLoadInterface full(medals_, icons_);
    EXPECT_EQ(full.StartMusicVolume(), 1.0f);
    EXPECT_EQ(full.StartEffectsVolume(), 1.0f);
}

TEST_F(SaveLoadInterfaceTest, KeyboardAndMouseChooseSlotsAndTheBackItem) {
    SaveLoadInterface screen(medals_, icons_);
    screen.Open(false, record_);
    // Index 4 is the back item below the four slots; a further Down stays there instead of
    // wrapping.
    for (int expected : {1, 2, 3, 4, 4}) {
        PressKey(screen, KEY_DOWN);
        EXPECT_EQ(screen.Selection(), expected);
    }
    // The confirm button does nothing for the back item; Enter leaves.
    EXPECT_EQ(ClickAt(screen, 600, 700), 0);
    EXPECT_EQ(PressKey(screen, KEY_ENTER), ACTION_BACK);
    for (int i = 0; i < 6; ++i) PressKey(screen, KEY_UP);
    EXPECT_EQ(screen.Selection(), 0);

    struct Case {
        int x, y, selection;
    };
    // The cases run in order and each starts from the selection the one before left. A click at y
    // 320 still leaves slot 1 selected, while y 321 moves on to slot 2.
    const Case cases[] = {{86, 221, 1}, {884, 309, 1}, {885, 250, 1}, {500, 320, 1}, {500, 321, 2},
                          {85, 350, 2}, {500, 509, 3}, {500, 510, 3}, {500, 121, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ClickAt(screen, c.x, c.y), 0);
        EXPECT_EQ(screen.Selection(), c.selection);
    }
    EXPECT_EQ(ClickAt(screen, 251, 671), ACTION_BACK);
    EXPECT_EQ(ClickAt(screen, 399, 749), ACTION_BACK);
    // x 400 and y 750 lie just past the right and bottom edges of the back button, whose last
    // pixels are 399 and 749.
    EXPECT_EQ(ClickAt(screen, 400, 700), 0);
    EXPECT_EQ(ClickAt(screen, 300, 750), 0);
}

// A full game holds 20 platinum medals: its two-digit count must not sit
// under the built ability icons drawn in the same row.
TEST_F(SaveLoadInterfaceTest, MedalCountsStayClearOfTheAbilityIcons) {
    backend_.SetDrawsPixels(true);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), true);
    ImageX glyphs;
    glyphs.Load(names::kFont, 1);
    if (glyphs.IsEmpty()) GTEST_SKIP() << "no built glyph sheet";
    std::vector<uint8_t> bytes = SlotBytes(1.0f, 1.0f, 100.0f);
    // every level platinum and every fish bonus: 20 platinum, 5 silver
    int32_t medals[25];
    // Every fifth entry is a world's fish bonus, worth 2; the other twenty hold 4.
    for (int i = 0; i < 25; ++i) medals[i] = i % 5 == 4 ? 2 : 4;
    const int32_t progress = 5, counts[4] = {0, 5, 0, 20};
    std::memcpy(&bytes[8], medals, sizeof medals);
    std::memcpy(&bytes[188], &progress, 4);
    std::memcpy(&bytes[192], counts, sizeof counts);
    WriteSlot(0, bytes);
    SaveLoadInterface screen(medals_, icons_);
    screen.Open(false, record_);
    ImageX built[4];
    for (int i = 0; i < 4; ++i) built[i].Load(names::kAbilityIcons[i], 1);
    if (built[0].IsEmpty()) GTEST_SKIP() << "no built ability icons";
    // Redraws the same screen with text and icons switched on or off separately. An icon is
    // switched off by giving it a 0 by 0 image, text by taking the font away.
    auto frame = [&](bool text, bool icons) {
        for (int i = 0; i < 4; ++i) {
            const ImageX& from = built[i];
            const int w = icons ? from.GetWidth() : 0, h = icons ? from.GetHeight() : 0;
            icons_[i].SetPixels(w, h, icons ? std::vector<uint32_t>(from.Pixels(), from.Pixels() + w * h)
                                            : std::vector<uint32_t>());
        }
        GameX.SetFontImage(text ? &glyphs : nullptr, 16);
        GameX.ClearScreen();
        screen.Draw();
        return std::vector<uint32_t>(GameX.Screen()->Pixels(), GameX.Screen()->Pixels() + 1024 * 768);
    };
    const auto textOnly = frame(true, false), iconsOnly = frame(false, true), bare = frame(false, false);
    // The glyph sheet is local to this test, so the drawing context must let go of it before the
    // test ends.
    GameX.SetFontImage(nullptr, 16);
    backend_.SetDrawsPixels(false);
    int textPixels = 0, overlap = 0;
    for (int y = 112; y < 212; ++y) {
        for (int x = 80; x < 890; ++x) {
            const size_t i = static_cast<size_t>(y) * 1024 + x;
            // A pixel belongs to the text or to an icon when it differs from the frame that has
            // neither.
            const bool text = textOnly[i] != bare[i], icon = iconsOnly[i] != bare[i];
            textPixels += text;
            overlap += text && icon;
        }
    }
    // Without this check, a frame with no text at all would pass the overlap test.
    EXPECT_GT(textPixels, 200);
    EXPECT_EQ(overlap, 0);
}

TEST_F(SaveLoadInterfaceTest, LoadingCopiesAFilledSlotAndIgnoresAnEmptyOne) {
    WriteSlot(1, Fixture("full.save"));
    SaveLoadInterface screen(medals_, icons_);
    screen.Open(false, record_);
    EXPECT_EQ(PressKey(screen, KEY_ENTER), 0);  // slot 0 is empty
    EXPECT_EQ(ClickAt(screen, 551, 671), 0);
    EXPECT_TRUE(record_.IsEmpty());
    // This click selects slot 1; the confirm button then acts on that selection.
    ClickAt(screen, 500, 250);
    EXPECT_EQ(ClickAt(screen, 699, 749), ACTION_GAME_LOADED);
    EXPECT_EQ(record_.worldIndex, 3);
    EXPECT_EQ(record_.totalSeconds, 123456);
}

TEST_F(SaveLoadInterfaceTest, SavingWritesTheSlotAndItsCopy) {
    SaveLoadInterface screen(medals_, icons_);
    record_.SetMedal(1, 0, 3);
    screen.Open(true, record_);
    PressKey(screen, KEY_DOWN);
    PressKey(screen, KEY_DOWN);
    EXPECT_EQ(PressKey(screen, KEY_ENTER), ACTION_BACK);
    // One gold is 3 of 90 points, about 3.33 percent. The screen's own copy of the slot must show
    // it as well as the file.
    EXPECT_FLOAT_EQ(screen.Slot(2).percentComplete, 300.0f / 90.0f);
    SaveRecord onDisk;
    onDisk.Load(2);
    EXPECT_EQ(onDisk.medals[0], 3);
    EXPECT_FLOAT_EQ(onDisk.percentComplete, 300.0f / 90.0f);
}

TEST_F(SaveLoadInterfaceTest, AFailedSaveStaysOnTheScreenAndKeepsTheSlot) {
    SaveLoadInterface screen(medals_, icons_);
    // A plain file named Saves takes the place of the folder, so the save cannot be written.
    std::ofstream(folder_ / "Saves") << "in the way";
    record_.SetMedal(1, 0, 3);
    screen.Open(true, record_);
    EXPECT_EQ(PressKey(screen, KEY_ENTER), 0);
    EXPECT_TRUE(screen.Slot(0).IsEmpty());
    // rfind with position 0 tests for a prefix: it gives 0 only if the message starts with these
    // words.
    EXPECT_EQ(screen.Failure().rfind("Saving failed", 0), 0u) << screen.Failure();
    EXPECT_EQ(screen.Selection(), 0);
    // The player may go back; opening again clears the message.
    EXPECT_EQ(ClickAt(screen, 300, 700), ACTION_BACK);
    screen.Open(true, record_);
    EXPECT_TRUE(screen.Failure().empty());
}

}  // namespace
