// The image font on a made-up sheet whose every cell has a different ink
// shape: cell i is (i / 16) + 1 rows tall, starts at column i % 2 and is
// 1 + (i % 16) / 2 columns wide.
#include <climits>

#include "platform/image_font.h"
#include "render_test_support.h"

using namespace rendertest;

namespace {

// Text drawn at this size maps sheet pixels one to one, so the tests can compare exact pixels.
constexpr int kCell = 12;

// These three formulas both paint the sheet and predict the results. Cell 34 ('C') starts at
// column 0, is 2 wide and 3 tall. The largest ink ends before column 9 and row 6, so it never
// reaches a neighbouring cell.
int InkLeft(int i) { return i % 2; }
int InkWidth(int i) { return 1 + (i % 16) / 2; }
int InkRows(int i) { return i / 16 + 1; }

// Builds a sheet of 16 x 6 cells, 192 x 72 pixels, with white ink. With opaque set, the background
// is solid black, so alpha no longer tells ink from background.
void MakeSheet(ImageX& sheet, bool opaque) {
    std::vector<uint32_t> px(16 * kCell * 6 * kCell, opaque ? 0xFF000000u : 0u);
    for (int i = 0; i < ImageFont::kCells; ++i)
        for (int y = 0; y < InkRows(i); ++y)
            for (int x = InkLeft(i); x < InkLeft(i) + InkWidth(i); ++x)
                px[size_t((i / 16) * kCell + y) * 16 * kCell + (i % 16) * kCell + x] = 0xFFFFFFFFu;
    sheet.SetPixels(16 * kCell, 6 * kCell, std::move(px));
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitDrawing(24, 14, true);
        ImageX sheet;  // the font keeps its own copy
        MakeSheet(sheet, false);
        GameX.SetFontImage(&sheet, 16);
    }
    void TearDown() override { ShutdownDrawing(); }
    ImageX& Frame() { return *GameX.Screen(); }
    // Frame with text drawn at (x, y) on black, as a letter map.
    std::vector<std::string> Drawn(const std::string& text, int size, int x = 1, int y = 0) {
        // Clearing first means the map holds this text alone. It also wipes what a test drew
        // before, so an earlier result has to be copied out first.
        GameX.ClearScreen();
        GameX.DrawText(x, y, text, size, 255, 255, 255);
        return ToMap(Frame());
    }
};

TEST_F(FontTest, CellsFollowTheCharacterOrder) {
    EXPECT_EQ(ImageFont::CellOf('~'), 0);
    EXPECT_EQ(ImageFont::CellOf('0'), 17);
    EXPECT_EQ(ImageFont::CellOf('A'), 32);
    EXPECT_EQ(ImageFont::CellOf('|'), 87);
    EXPECT_EQ(ImageFont::CellOf(0x93), 88);  // left double quotation mark
    EXPECT_EQ(ImageFont::CellOf('"'), 89);
    EXPECT_EQ(ImageFont::CellOf(0x91), 90);  // left single quotation mark
    EXPECT_EQ(ImageFont::CellOf('\''), 91);
    EXPECT_EQ(ImageFont::CellOf('}'), 95);
    // These have no cell of their own. 0x85 is among them although it draws as three full stops,
    // so it has to be expanded apart from this lookup.
    for (int c : {int(' '), int('\n'), 0x85, 0x94, 0x92, 0xE9})
        EXPECT_EQ(ImageFont::CellOf(static_cast<unsigned char>(c)), -1) << c;

    // Each character draws exactly its own cell's ink, left-aligned at x.
    for (int i = 0; i < ImageFont::kCells; ++i) {
        const auto drawn = Drawn(std::string(1, ImageFont::kOrder[i]), kCell);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 24; ++x) {
                // InkLeft is absent on purpose: ink in odd cells starts at column 1 of the cell,
                // but drawing trims that margin and puts it at x.
                const bool ink = y < InkRows(i) && x >= 1 && x < 1 + InkWidth(i);
                ASSERT_EQ(drawn[y][x], ink ? 'W' : '.') << "cell " << i << " at " << x << "," << y;
            }
    }
}

TEST_F(FontTest, ProportionalWidthsSpacesAndSkippedBytes) {
    // A is 1 wide, B 1, C 2; the gap is 0.08 and a space 0.34 of the size.
    EXPECT_EQ(GameX.TextWidth("AB C", 12), 9);    // 1 + 0.96 + 1 + 4.08 + 2
    EXPECT_EQ(GameX.TextWidth("AB C", 24), 18);   // twice as large: 18.08
    EXPECT_EQ(GameX.TextWidth("A\tB", 12), 18);   // a tab is four spaces: 18.32
    // Skipped bytes add neither width nor an extra gap: both sides are 1 + 0.96 + 1.
    EXPECT_EQ(GameX.TextWidth("A\x94\nB", 12), GameX.TextWidth("AB", 12));
    EXPECT_EQ(GameX.TextWidth("", 12), 0);
    EXPECT_EQ(GameX.TextWidth("AB", 0), 0);
    EXPECT_EQ(GameX.TextWidth("AB", -5), 0);
    // The literal is split because B is a hex digit and would otherwise become part of the \x94
    // escape.
    EXPECT_EQ(Drawn("A\x94" "B", kCell), Drawn("AB", kCell));
}

TEST_F(FontTest, EllipsisByteIsThreeFullStops) {
    EXPECT_EQ(GameX.TextWidth("x\x85", 12), GameX.TextWidth("x...", 12));
    EXPECT_EQ(Drawn("x\x85", kCell), Drawn("x...", kCell));
    // Without this, the check above would also pass if neither string drew its dots.
    EXPECT_NE(Drawn("x\x85", kCell), Drawn("x", kCell));
}

TEST_F(FontTest, ColourMultipliesAndAlphaBlends) {
    GameX.ClearScreen();
    GameX.DrawText(0, 0, "A", kCell, 200, 100, 50);
    EXPECT_EQ(PixelAt(Frame(), 0, 0), Argb(255, 200, 100, 50));
    GameX.FillScreen(0, 0, 255);
    GameX.DrawText(0, 0, "A", kCell, 255, 0, 0, 128);
    // Red at alpha 128 over blue: red becomes 128 and blue keeps 255 - 128 = 127.
    EXPECT_EQ(PixelAt(Frame(), 0, 0), Argb(255, 128, 0, 127));
    EXPECT_EQ(PixelAt(Frame(), 1, 0), Argb(255, 0, 0, 255));
}

TEST_F(FontTest, OutlineAndCentring) {
    // The outline is black, so it can only be seen on a background that is not.
    GameX.FillScreen(128, 128, 128);
    GameX.DrawOutlinedText(2, 1, "A", kCell, 255, 255, 255);  // A: 1 wide, 3 tall
    const auto map = ToMap(Frame());
    // Here '.' is the black outline and K the untouched grey. The glyph fills column 2, rows 1 to
    // 3, so a one-pixel outline covers columns 1 to 3, rows 0 to 4, and row 5 stays grey.
    EXPECT_EQ(map[0].substr(0, 5), "K...K");
    EXPECT_EQ(map[1].substr(0, 5), "K.W.K");
    EXPECT_EQ(map[3].substr(0, 5), "K.W.K");
    EXPECT_EQ(map[4].substr(0, 5), "K...K");
    EXPECT_EQ(map[5].substr(0, 5), "KKKKK");

    GameX.ClearScreen();
    GameX.DrawTextCentered(12, 2, "AB C", kCell, 255, 255, 255);
    const auto centred = ToMap(Frame());
    // The text is 9 wide and 9 / 2 is 4, so centring on 12 starts it at column 8.
    EXPECT_EQ(centred, Drawn("AB C", kCell, 12 - 9 / 2, 2));
    GameX.ClearScreen();
    GameX.DrawOutlinedTextCentered(12, 2, "AB C", kCell, 255, 255, 255);
    EXPECT_EQ(ToMap(Frame())[2][12 - 9 / 2 - 1], '.');
}

TEST_F(FontTest, OtherSizesStayInsideTheirWidth) {
    for (int size : {6, 9, 30}) {
        // At size 12 this text is 2 + 0.96 + 2 + 4.08 + 3 = 12.04 wide. Size 6 halves that to 6,
        // and ink in column 6 itself is still accepted, which leaves one column for rounding.
        const int width = GameX.TextWidth("CD E", size);
        GameX.ClearScreen();
        GameX.DrawText(0, 0, "CD E", size, 255, 255, 255);
        int inked = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool ink = (PixelAt(Frame(), x, y) & 0xFFFFFFu) != 0;
                inked += ink;
                if (ink) {
                    EXPECT_LE(x, width) << "size " << size;
                }
            }
        EXPECT_GT(inked, 0) << "size " << size;
    }
}

// Each size's glyphs and borders are made cell by cell as text first needs
// them: text drawn after others at its size (their cells made, its own not
// yet, a size pushed out and made again) is the text drawn on a fresh font.
TEST_F(FontTest, CellsMadeOnDemandDrawAsOnAFreshFont) {
    ImageX sheet;
    MakeSheet(sheet, false);
    auto draw = [&](const std::string& text, int size, bool outlined) {
        GameX.FillScreen(40, 80, 120);
        if (outlined)
            GameX.DrawOutlinedText(1, 1, text, size, 255, 200, 100);
        else
            GameX.DrawText(1, 1, text, size, 255, 200, 100);
        return std::vector<uint32_t>(Frame().Pixels(), Frame().Pixels() + 24 * 14);
    };
    for (int size : {6, 9, kCell, 30})
        for (bool outlined : {false, true}) {
            GameX.SetFontImage(&sheet, 16);
            const auto fresh = draw("AB}", size, outlined);
            GameX.SetFontImage(&sheet, 16);
            draw("B", size, !outlined);  // one cell made, of the glyphs or the borders only
            draw("Bc", size, outlined);
            EXPECT_EQ(draw("AB}", size, outlined), fresh) << "size " << size << (outlined ? " outlined" : "");
            for (int other = 40; other < 70; ++other) draw("A", other, outlined);  // pushes the size out
            EXPECT_EQ(draw("AB}", size, outlined), fresh) << "size " << size << " made again";
        }
}

// The sanitizer build watches these for overflow and stray writes.
TEST_F(FontTest, HostileSizesAndPositionsAreSafe) {
    const int sizes[] = {INT_MIN, -1, 0, 1, 2, 128, 129, 100000, INT_MAX};
    const int spots[] = {INT_MIN, -100000, 0, 5, INT_MAX};
    for (int size : sizes)
        for (int x : spots)
            for (int y : spots) {
                GameX.DrawOutlinedTextCentered(x, y, "A\x85 B\t}", size, 255, 255, 255);
                // The colours and the alpha lie outside 0 to 255 as well.
                GameX.DrawText(x, y, "~|", size, -7, 300, 128, 999);
            }
    // Four spaces of 0.34 each make 1.36 times INT_MAX, so the result is held at INT_MAX.
    EXPECT_EQ(GameX.TextWidth("    ", INT_MAX), INT_MAX);  // wider than an int holds
    EXPECT_EQ(Frame().GetWidth(), 24);
}

TEST_F(FontTest, AnOpaqueSheetReadsBrightnessAsInk) {
    // Taken before the font is replaced below, as the reference for the second sheet.
    const auto transparentSheet = Drawn("AB C", kCell);
    ImageX opaque;
    MakeSheet(opaque, true);
    GameX.SetFontImage(&opaque, 16);
    EXPECT_EQ(GameX.TextWidth("AB C", 12), 9);
    EXPECT_EQ(Drawn("AB C", kCell), transparentSheet);
}

TEST_F(FontTest, NoFontDrawsNothing) {
    // A null image removes the font that SetUp installed; text then measures 0 and leaves the
    // frame black.
    GameX.SetFontImage(nullptr, 16);
    EXPECT_EQ(GameX.TextWidth("AB", 12), 0);
    GameX.DrawText(0, 0, "AB", 12, 255, 255, 255);
    EXPECT_EQ(PixelAt(Frame(), 0, 0), 0xFF000000u);
    ImageX sheet;
    MakeSheet(sheet, false);
    // A zero second argument also leaves no usable font, even with a valid sheet.
    GameX.SetFontImage(&sheet, 0);
    EXPECT_EQ(GameX.TextWidth("AB", 12), 0);
}

}  // namespace
