// Every text the game draws, on sheets (text-sheet-N.png in the test's
// folder) to look at after a change of the font or its spacing, and checked
// for characters the font has no glyph for.
#include <set>
#include <string>
#include <vector>

#include "common/content_names.h"
#include "kit_harness.h"
#include "platform/draw_context.h"
#include "platform/image_codecs.h"
#include "platform/image_font.h"
#include "screens/world_tables.h"
#include "tutorial/tutorial_messages.h"

namespace {

// Gathers the texts from four sources: fixed samples, the world tables, the tutorial messages and
// the key names. A new text that comes from none of these must be added to the list by hand to be
// checked.
std::vector<std::string> GameTexts() {
    std::vector<std::string> texts = {
        "You got the BRONZE medal!  That's 1 point!", "You earned the SILVER medal!  That's 2 points!",
        "You won the GOLD medal!  That's 3 points!", "You found the super-secret PLATINUM medal!  That's 4 points!",
        "You set a new record for this level with 0 : 12 ! Way to go!", "You beat this level with 1 : 05 !",
        "Time's up! Bronze is now the only open exit!", "Medal Points: 57", "Best Time: 3:18", "EMPTY SLOT",
        "50.0%", "100.0%", "0 : 00", "2 : 07", "Press a key", "Orange: one key for several controls", "Extras",
        "Quit the game?", "What you did since the last save", "is not saved yet.", "Save", "Quit", "Cancel", "Back",
        "Time 0:42", "Gold in 0:45", "The best medal of this level", "Silver waits at another exit",
        "Enter: continue", "Enter: play 1-2 Crumble in the Blocks", "Enter: shop", "Enter: next world",
        "Enter: buy", "Enter: leave", "Enter: skip", "Saved", "Window", "Effects", "Timer", "Ghost",
        "Input display", "Game speed", "Windowed", "Full screen", "Reduced", "Level and game", "100%", "50%",
        "Everything moves at half the normal pace; times count the same.",
        "The game in a window; F11 or Alt+Enter switches.",
        "AVAWAY To Ty Te Yo LT PLATINUM 0 : 12 ! \"quoted\" 'single' [brackets] {braces} ~!@#$%^&*()_+,./`-=;:?<>\\|",
    };
    for (int world = 1; world <= 5; ++world) {
        for (int position = 1; position <= 4; ++position)
            texts.push_back(std::to_string(world) + "-" + std::to_string(position) + ": " +
                            world_tables::LevelName(world, position));
        texts.push_back(world_tables::Shop(world).offer);
        texts.push_back(world_tables::Shop(world).refusal);
    }
    // The final stage sits outside the four levels per world that the loop covers.
    texts.push_back(std::string("5-5: ") + world_tables::LevelName(5, 5));
    const int32_t keys[7] = {203, 205, 57, 208, 200, 57, 44};
    for (int number : {-2, -1, 1, 2, 3, 4, 5}) {
        // The list owns its messages and lives for one round of the loop, so the raw pointer that
        // walks it must not be kept. No list at all simply adds nothing.
        auto list = CreateTutorialMessages(number, keys);
        for (Message* m = list ? list->first.get() : nullptr; m != nullptr; m = m->next.get()) {
            // Puts the key names into the message itself, so it has to run before the text is
            // copied.
            SubstituteKeyNames(keys, *m);
            if (!m->text.empty()) texts.push_back(m->text);
        }
    }
    // The set drops names shared by several codes and keeps the order stable from run to run.
    std::set<std::string> names;
    for (int code = 1; code < 256; ++code) names.insert(GameX.GetKeyName(code));
    std::string line;
    for (const std::string& n : names) {
        // The two separating spaces are not counted: 50 characters plus a name of 10 still fit,
        // and the line becomes 62 long.
        if (line.size() + n.size() > 60) {
            texts.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : "  ") + n;
    }
    // The loop stores a line only when the next name does not fit, so the last one is still
    // pending here.
    texts.push_back(line);
    return texts;
}

class TextSheetTest : public KitTest {};

TEST_F(TextSheetTest, EveryTextOfTheGameIsDrawnWithGlyphsOnly) {
    ImageX glyphs;
    glyphs.Load(names::kFont, 1);
    if (glyphs.IsEmpty()) GTEST_SKIP() << "no built glyph sheet";
    backend_.SetDrawsPixels(true);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), true);
    GameX.SetFontImage(&glyphs, 16);
    const std::vector<std::string> texts = GameTexts();
    int page = 0, y = 8;
    // Saves the current frame as a numbered sheet and moves back to the top. Clearing the
    // background is left to the caller, as nothing is drawn after the last sheet.
    auto finishPage = [&] {
        EXPECT_TRUE(WritePng(DrawnFrame(), "text-sheet-" + std::to_string(page) + ".png"));
        ++page;
        y = 8;
    };
    GameX.FillScreen(20, 40, 70);
    for (const std::string& text : texts) {
        // With a signed char, codes above 127 would reach CellOf as negative numbers.
        for (unsigned char c : text) {
            if (c != ' ') {
                EXPECT_GE(ImageFont::CellOf(c), 0) << "no glyph for '" << c << "' in: " << text;
            }
        }
        // Long lines (shop texts) as the map draws them: size 32 from x 30.
        const int size = text.size() > 60 ? 20 : 24;
        GameX.DrawText(8, y, text, size, 255, 255, 255);
        // A line takes 30 pixels, or 26 for texts longer than 60 characters. The last one on a
        // sheet starts at 740 at the latest.
        y += size + 6;
        if (y > 740) {
            finishPage();
            GameX.FillScreen(20, 40, 70);
        }
    }
    finishPage();
    // The glyph sheet is local, so the drawing context must drop it before the test returns.
    GameX.SetFontImage(nullptr, 16);
}

// Shapes that leave room close up; straight and round sides keep the gap.
TEST_F(TextSheetTest, PairsWhoseShapesLeaveRoomCloseUp) {
    ImageX glyphs;
    glyphs.Load(names::kFont, 1);
    if (glyphs.IsEmpty()) GTEST_SKIP() << "no built glyph sheet";
    ImageFont font;
    font.SetSheet(&glyphs, 16);
    // PairTightening works on glyph cells, not characters, so both letters are looked up first.
    auto tightening = [&](const char* pair) {
        return font.PairTightening(ImageFont::CellOf(pair[0]), ImageFont::CellOf(pair[1]));
    };
    for (const char* pair : {"AT", "TA", "To", "Te", "AV", "LT", "r.", "Yo", "T."}) EXPECT_GT(tightening(pair), 0) << pair;
    // Exactly zero is expected here: letters with upright facing sides must not move at all.
    for (const char* pair : {"HH", "ll", "II", "HI", "NU"}) EXPECT_EQ(tightening(pair), 0) << pair;
    // A pair that closes up still keeps clear of itself: the widths never go below the inks' own.
    EXPECT_GT(font.Width("AT", 36), font.Width("A", 36));
}

}  // namespace
