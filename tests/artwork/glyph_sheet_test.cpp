// The image font's sheet: the game measures each glyph from its pixels, so
// every glyph must sit in its own cell, start at the cell's left and share
// one baseline.
#include "glyph_sheet.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

using namespace assetgen;

namespace {

struct Ink {
    int left = 99, right = -1, top = 99, bottom = -1;
};

// Ink as the GIF keeps it: opaque where coverage is at least half.
Ink InkOf(const Probe& sheet, int cell) {
    Ink ink;
    int x0 = (cell % 16) * 64, y0 = (cell / 16) * 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (sheet.At(x0 + x, y0 + y).a >= 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

int CellOf(char c) {
    std::vector<std::string> order = GlyphOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == std::string(1, c)) return int(i);
    return -1;
}

}  // namespace

TEST(GlyphSheet, SixRowsOfSixteenCellsInTheFontOrder) {
    PictureSpec pic = GlyphSheet();
    EXPECT_EQ(pic.width, 16 * 64);
    EXPECT_EQ(pic.height, 6 * 64);
    std::vector<std::string> order = GlyphOrder();
    ASSERT_EQ(order.size(), 96u);
    EXPECT_EQ(order[0], "~");
    EXPECT_EQ(order[16], "`");
    EXPECT_EQ(order[32], "A");
    EXPECT_EQ(order[87], "|");
    EXPECT_EQ(order[88], "\u201C");  // byte 147
    EXPECT_EQ(order[90], "\u2018");  // byte 145
    EXPECT_EQ(order[95], "}");
}

TEST(GlyphSheet, EveryGlyphHasInkInsideItsCellFromTheLeftEdge) {
    Probe sheet(GlyphSheet());
    for (int c = 0; c < 96; ++c) {
        Ink ink = InkOf(sheet, c);
        ASSERT_GE(ink.right, 0) << "cell " << c << " is empty";
        EXPECT_LE(ink.left, 2) << "cell " << c << " does not start at its left edge";
        // A glyph touching the cell's far edges would bleed into its neighbour when scaled.
        EXPECT_LE(ink.right, 62) << "cell " << c;
        EXPECT_GE(ink.top, 1) << "cell " << c;
        EXPECT_LE(ink.bottom, 62) << "cell " << c;
    }
    // Proportional: the measured widths differ as the letters do.
    EXPECT_LT(InkOf(sheet, CellOf('i')).right * 3, InkOf(sheet, CellOf('W')).right);
}

TEST(GlyphSheet, LettersShareOneBaselineAndFillTheCell) {
    Probe sheet(GlyphSheet());
    int base = InkOf(sheet, CellOf('H')).bottom;
    for (char c : std::string("ABEHIKLMNTXZxzmn1247")) EXPECT_NEAR(InkOf(sheet, CellOf(c)).bottom, base, 1) << c;
    // Descenders go below it; capitals use most of the cell's height so text stays readable when small.
    EXPECT_GT(InkOf(sheet, CellOf('g')).bottom, base + 6);
    Ink h = InkOf(sheet, CellOf('H'));
    EXPECT_GE(h.bottom - h.top, 36);
}
