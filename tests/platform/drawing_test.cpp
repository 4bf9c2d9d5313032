// Drawing through GameX into small frames, compared pixel by pixel.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "folder_backend.h"
#include "platform/pixel_blend.h"
#include "platform/software_renderer.h"
#include "render_test_support.h"

using namespace rendertest;

namespace {

using Map = std::vector<std::string>;
// A dot stands for black. K is a grey, not black: added to itself it becomes W. A question mark is
// a colour that has no letter.
const Map kBlack = {"........", "........", "........", "........", "........", "........"};

TEST_F(DrawingTest, SourceRectangleMirrorScaleAndCentring) {
    ImageX grid, pair, square;
    FromMap(grid, {"RGBW", "YCMK", "RGBW", "YCMK"});
    FromMap(pair, {"RG"});
    FromMap(square, {"RG", "BW"});

    // Source rectangles leave out their right and bottom edges, so this takes columns 1 and 2 of
    // rows 1 and 2: CM over GB, drawn with its top left corner at (2, 3).
    GameX.SetDrawSourceRect(1, 1, 3, 3);
    GameX.DrawImage(&grid, 2, 3);
    GameX.SetDrawSourceRect(1, 0, 4, 1);  // one cell of a strip, mirrored
    GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.DrawImage(&grid, 0, 0);
    GameX.SetDrawScale(2, 2);
    GameX.DrawImage(&pair, 4, 1);
    GameX.SetDrawFlags(DRAW_CENTERED);
    GameX.DrawImage(&square, 6, 4);  // centre at (6, 4): covers 5..6, 3..4
    EXPECT_EQ(ToMap(Frame()), (Map{"WBG.....", "....RRGG", "....RRGG", "..CM.RG.", "..GB.BW.", "........"}));
}

TEST_F(DrawingTest, ScaledIntoRectangleAndTurnedOverByCornerOrder) {
    ImageX pair;
    FromMap(pair, {"RG"});
    // The numbers are two corners, not a corner and a size. The first corner takes the picture's
    // top left, so with x running from 8 down to 4, as below, R lands on the right.
    GameX.DrawImageScaled(&pair, 0, 0, 4, 2);
    GameX.DrawImageScaled(&pair, 8, 3, 4, 5);  // right to left: mirrored
    GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.DrawImageScaled(&pair, 0, 4, 2, 5);
    EXPECT_EQ(ToMap(Frame()), (Map{"RRGG....", "RRGG....", "........", "....GGRR", "GR..GGRR", "........"}));
}

TEST_F(DrawingTest, QuarterAndHalfTurnsAboutTheCentre) {
    struct Case {
        float angle;
        Map expected;
    };
    // The strip is 4 by 2 at (2, 2), so its centre is (4, 3) and a quarter turn covers columns 3
    // and 4 of rows 1 to 4. Positive angles turn clockwise: R, the top left pixel, ends at the top
    // right. 450 must give the same as 90.
    const Case cases[] = {
        {90, {"........", "...YR...", "...CG...", "...MB...", "...KW...", "........"}},
        {-90, {"........", "...WK...", "...BM...", "...GC...", "...RY...", "........"}},
        {180, {"........", "........", "..KMCY..", "..WBGR..", "........", "........"}},
        {450, {"........", "...YR...", "...CG...", "...MB...", "...KW...", "........"}},
    };
    ImageX strip;
    FromMap(strip, {"RGBW", "YCMK"});
    for (const Case& c : cases) {
        GameX.FillScreen(0, 0, 0);
        GameX.SetDrawAngle(c.angle);
        GameX.DrawImage(&strip, 2, 2);
        EXPECT_EQ(ToMap(Frame()), c.expected) << "angle " << c.angle;
    }
}

TEST_F(DrawingTest, EighthTurnMakesADiamond) {
    ImageX square;
    FromMap(square, {"WWWW", "WWWW", "WWWW", "WWWW"});
    // The centre is (4, 3) and half the diagonal about 2.83. A pixel is inked when the distances
    // of its centre across and down add up to less than that. Row 1 is 1.5 above, which leaves
    // 1.33 across: columns 3 and 4. Row 0 leaves 0.33, too little for the nearest centre at 0.5.
    GameX.SetDrawAngle(45);
    GameX.DrawImage(&square, 2, 1);
    EXPECT_EQ(ToMap(Frame()), (Map{"........", "...WW...", "..WWWW..", "..WWWW..", "...WW...", "........"}));
}

TEST_F(DrawingTest, AlphaAndAdditiveBlending) {
    ImageX half, glow;
    half.SetPixels(1, 1, {Argb(128, 255, 0, 0)});
    glow.SetPixels(1, 1, {Argb(128, 100, 250, 100)});
    GameX.FillScreen(100, 50, 200);
    // Alpha 128 keeps 127/255 of what is below: red is 128 + 100 * 127/255 = 178, green 50 *
    // 127/255 = 25 and blue 200 * 127/255 = 100, rounded.
    GameX.DrawImage(&half, 0, 0);
    GameX.SetDrawFlags(DRAW_BLEND_ADD);
    // Additive draws weigh the colour by its alpha first: 100 * 128/255 is about 50, so red goes
    // 100, 150, 200. Green adds about 125 twice to 50 and stops at 255 as well.
    GameX.DrawImage(&glow, 1, 0);
    GameX.SetDrawFlags(DRAW_BLEND_ADD);
    GameX.DrawImage(&glow, 1, 0);  // blue saturates
    EXPECT_EQ(PixelAt(Frame(), 0, 0), Argb(255, 178, 25, 100));
    EXPECT_EQ(PixelAt(Frame(), 1, 0), Argb(255, 200, 255, 255));
    EXPECT_EQ(PixelAt(Frame(), 2, 0), Argb(255, 100, 50, 200));
}

TEST_F(DrawingTest, SnowflakeFlagWordIsCentredAdditiveSubpixel) {
    ImageX flake, dot;
    FromMap(flake, {"KK", "KK"});
    FromMap(dot, {"W"});
    // A 2 by 2 picture centred on (3, 3) covers columns and rows 2 and 3 exactly, so nothing is
    // mixed and (1, 2) must stay black.
    GameX.SetDrawFlags(0x11002);
    GameX.DrawImage(&flake, 3, 3);
    GameX.SetDrawFlags(0x11002);
    GameX.DrawImage(&flake, 3, 3);  // added twice: grey + grey saturates
    GameX.SetDrawFlags(DRAW_SUBPIXEL);
    GameX.DrawImage(&dot, 2.5f, 4);  // half a pixel each side
    GameX.DrawImage(&dot, 6.5f, 5);  // rounded without the flag
    EXPECT_EQ(ToMap(Frame()), (Map{"........", "........", "..WW....", "..WW....", "..KK....", ".......W"}));
    EXPECT_EQ(PixelAt(Frame(), 2, 2), Argb(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(Frame(), 1, 2), Argb(255, 0, 0, 0));
}

// Smooth draws sample the picture's premultiplied copy. Against exact
// arithmetic on the same samples (weights in 256ths, as the renderer takes
// them) every channel is within 1, the rounding of the mix and the blend.
// A picture written after a smooth draw is drawn as it is now.
TEST_F(DrawingTest, SmoothDrawsAreWithinOneOfExactMixing) {
    ImageX soft;
    // The third pixel is fully transparent yet has a white colour. It must add nothing to its
    // neighbours, which holds only if colours are multiplied by alpha before they are mixed.
    soft.SetPixels(3, 3, {Argb(255, 250, 10, 10), Argb(128, 10, 250, 10), Argb(0, 255, 255, 255),
                          Argb(64, 200, 200, 20), Argb(255, 255, 255, 255), Argb(200, 0, 0, 250),
                          Argb(10, 90, 90, 90), Argb(255, 0, 128, 255), Argb(128, 255, 0, 255)});
    auto exact = [&](double left, double top, int px, int py, bool add, uint32_t under) {
        // Maps the centre of the frame pixel into the picture, then steps back half a pixel so
        // that whole numbers fall on picture pixel centres. With left 2.3 and px 3, u is 0.7:
        // column 0 weighs 77/256 and column 1 weighs 179/256.
        const double u = px + 0.5 - left - 0.5, v = py + 0.5 - top - 0.5;
        const double x0 = std::floor(u), y0 = std::floor(v);
        const double fx = std::floor((u - x0) * 256) / 256, fy = std::floor((v - y0) * 256) / 256;
        double pre[4] = {0, 0, 0, 0};  // alpha, red, green, blue
        for (int k = 0; k < 4; ++k) {
            const int x = int(x0) + (k & 1), y = int(y0) + (k >> 1);
            // A neighbour outside the picture counts as transparent, which makes the borders fade
            // out instead of repeating the last pixel.
            if (x < 0 || x >= 3 || y < 0 || y >= 3) continue;
            const double w = (k & 1 ? fx : 1 - fx) * (k >> 1 ? fy : 1 - fy);
            const uint32_t p = soft.Pixels()[y * 3 + x];
            const double a = double(p >> 24);
            pre[0] += w * a;
            for (int c = 1; c < 4; ++c) pre[c] += w * a / 255.0 * double((p >> (24 - 8 * c)) & 255);
        }
        double out[3];
        for (int c = 1; c < 4; ++c) {
            const double d = double((under >> (24 - 8 * c)) & 255);
            out[c - 1] = std::min(255.0, add ? d + pre[c] : pre[c] + d * (1 - pre[0] / 255.0));
        }
        return std::array<double, 3>{out[0], out[1], out[2]};
    };
    const uint32_t under = Argb(255, 40, 90, 160);
    for (bool add : {true, false}) {
        for (const auto& [left, top] : {std::pair{2.3, 1.7}, std::pair{-0.75, 3.5}, std::pair{5.1, -0.2}}) {
            GameX.FillScreen(40, 90, 160);
            GameX.SetDrawFlags(DRAW_SUBPIXEL | (add ? DRAW_BLEND_ADD : DRAW_BLEND_ALPHA));
            GameX.DrawImage(&soft, float(left), float(top));
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const std::array<double, 3> want = exact(left, top, x, y, add, under);
                    const uint32_t got = PixelAt(Frame(), x, y);
                    for (int c = 0; c < 3; ++c)
                        EXPECT_LE(std::fabs(double((got >> (16 - 8 * c)) & 255) - want[c]), 1.0)
                            << (add ? "add" : "over") << " at " << left << "," << top << " pixel " << x << "," << y;
                    EXPECT_EQ(got >> 24, 255u);
                }
            }
        }
    }
    // Index 4 is column 1 of row 1, which a draw at (2, 1) puts on (3, 2). The old middle and the
    // new background are both white, so black can only come from the changed pixel.
    soft.Pixels()[4] = Argb(255, 0, 0, 0);  // the middle turns black
    GameX.FillScreen(255, 255, 255);
    GameX.SetDrawFlags(DRAW_SUBPIXEL);
    GameX.DrawImage(&soft, 2, 1);
    EXPECT_EQ(PixelAt(Frame(), 3, 2), Argb(255, 0, 0, 0));
}

// Unturned, unscaled smooth draws of a whole picture take their own fast
// path. Against the general path (the same picture inside a wider one,
// drawn through a source rectangle, which never takes it) every pixel is
// the same, to the bit: at the extreme weights, cut by every edge of the
// target, tinted, added or laid over an opaque target and a target with
// alpha of its own, and onto the picture itself.
TEST_F(DrawingTest, WholeSmoothDrawsMatchTheGeneralPathToTheBit) {
    constexpr int kW = 5, kH = 4, kTargetW = 12, kTargetH = 9;
    // Clear, faint (small sums), partly and wholly opaque pixels side by side.
    const uint32_t alphas[] = {0, 255, 1, 3, 128, 255, 200, 0, 255, 255, 2, 64, 255, 255, 255, 0, 17, 255, 90, 255};
    std::vector<uint32_t> px, wide;
    for (int i = 0; i < kW * kH; ++i)
        px.push_back(alphas[i] << 24 | uint32_t(i * 53 % 256) << 16 | uint32_t(i * 101 % 256) << 8 | uint32_t(255 - i * 7));
    for (int y = 0; y < kH; ++y) {
        wide.insert(wide.end(), px.begin() + y * kW, px.begin() + (y + 1) * kW);
        wide.push_back(0xFFFF0000u);  // outside the source rectangle: never drawn
    }
    ImageX pic, widePic;
    pic.SetPixels(kW, kH, px);
    widePic.SetPixels(kW + 1, kH, wide);
    // Under the draws: opaque, or with an alpha of its own (clear at places).
    std::vector<uint32_t> unders[2];
    for (int i = 0; i < kTargetW * kTargetH; ++i)
        for (bool opaque : {false, true})
            unders[opaque].push_back((opaque ? 255u : uint32_t(i * 37 % 256)) << 24 | uint32_t(i * 29 % 256) << 16 |
                                     uint32_t(i * 13 % 256) << 8 | uint32_t(i * 71 % 256));
    // Placed at floats, as the game places everything (a double with more
    // bits than a float holds takes the general path).
    struct Case {
        const char* name;
        float left, top;
        render::Blend blend;
        uint8_t tint[4];
        double angle = 0;
    };
    const render::Blend add = render::Blend::Add, over = render::Blend::Alpha;
    const float step = 1.0f / 256;  // one weight step: 2 + step puts weight 255 on the next pixel
    const Case cases[] = {
        {"whole pixels", 3, 2, add, {255, 255, 255, 255}},
        {"weights 255", 3 + step, 2 + step, add, {255, 255, 255, 255}},
        {"weights 1", 4 - step, 3 - step, over, {255, 255, 255, 255}},
        {"weights 0 across, 255 down", 3, 2 + step, over, {255, 255, 255, 255}},
        {"half", 2.5f, 3.5f, add, {255, 255, 255, 255}},
        {"quarters", 6.25f, 1.75f, over, {255, 255, 255, 255}},
        {"past the left and top", -2.3f, -1.6f, add, {255, 255, 255, 255}},
        {"past the right and bottom", 9.4f, 6.7f, over, {255, 255, 255, 255}},
        {"at the edge, wholly out", -6.0f, 2.5f, add, {255, 255, 255, 255}},
        {"one column in at the right", kTargetW - 0.75f, 3.5f, over, {255, 255, 255, 255}},
        {"tinted", 3.3f, 2.9f, add, {200, 90, 255, 160}},
        {"tinted over", 1.7f, 4.1f, over, {40, 255, 180, 230}},
        {"a whole turn", 2.6f, 1.2f, over, {255, 255, 255, 255}, 720},
    };
    // The number of target pixels the draw changed; fails on the first
    // pixel where the two paths differ.
    auto compare = [&](const Case& c, bool opaque) {
        ImageX fast, general;
        const std::vector<uint32_t>& under = unders[opaque];
        fast.SetPixels(kTargetW, kTargetH, under);
        general.SetPixels(kTargetW, kTargetH, under);
        render::Blit b;
        b.srcRight = kW;
        b.srcBottom = kH;
        b.left = c.left;
        b.top = c.top;
        b.width = kW;
        b.height = kH;
        b.angleDegrees = c.angle;
        b.subpixel = true;
        b.blend = c.blend;
        b.tintR = c.tint[0];
        b.tintG = c.tint[1];
        b.tintB = c.tint[2];
        b.tintA = c.tint[3];
        b.source = &pic;
        render::Draw(fast, opaque, b);
        b.source = &widePic;
        render::Draw(general, opaque, b);
        int changed = 0;
        for (int i = 0; i < kTargetW * kTargetH; ++i) {
            EXPECT_EQ(fast.Pixels()[i], general.Pixels()[i])
                << c.name << " at " << c.left << "," << c.top << (opaque ? ", opaque" : ", with alpha") << ", pixel "
                << i % kTargetW << "," << i / kTargetW;
            if (fast.Pixels()[i] != general.Pixels()[i]) return -1;
            changed += fast.Pixels()[i] != under[size_t(i)];
        }
        return changed;
    };
    for (const Case& c : cases) {
        for (bool opaque : {true, false}) {
            const int changed = compare(c, opaque);
            if (changed < 0) return;
            // Every case but the one wholly outside draws something.
            EXPECT_EQ(changed == 0, std::string(c.name) == "at the edge, wholly out") << c.name;
        }
    }
    // Rounding differs from one weight to the next: every weight across,
    // with a spread of weights down, as the snow draws.
    for (int wx = 0; wx < 256; ++wx) {
        for (int wy = 0; wy < 256; wy += 17) {
            for (render::Blend blend : {add, over}) {
                const Case c{"sweep", 3 + (256 - wx) * step, 2 + (256 - wy) * step, blend, {255, 255, 255, 255}};
                if (compare(c, true) < 0) return;
            }
        }
    }
    // Opaque neighbours are mixed in integers: here the red mix is 130 and
    // 65535 / 65536, where the float division would give 131.
    {
        ImageX solid, solidWide, fast, general;
        solid.SetPixels(2, 2, {Argb(255, 131, 0, 0), Argb(255, 67, 0, 0), Argb(255, 67, 0, 0), Argb(255, 2, 0, 0)});
        solidWide.SetPixels(3, 2, {solid.Pixels()[0], solid.Pixels()[1], 0xFFFFFFFFu, solid.Pixels()[2],
                                   solid.Pixels()[3], 0xFFFFFFFFu});
        fast.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFF000000u));
        general.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFF000000u));
        render::Blit b;
        b.srcRight = 2;
        b.srcBottom = 2;
        b.left = 2 - step;  // weights 1 of 256 across and down
        b.top = 2 - step;
        b.width = 2;
        b.height = 2;
        b.subpixel = true;
        b.source = &solid;
        render::Draw(fast, true, b);
        b.source = &solidWide;
        render::Draw(general, true, b);
        EXPECT_EQ(PixelAt(fast, 2, 2), Argb(255, 130, 0, 0));
        EXPECT_EQ(PixelAt(general, 2, 2), Argb(255, 130, 0, 0));
    }
    // Drawn into itself the picture reads a copy of itself: the same as
    // drawing that copy.
    for (render::Blend blend : {add, over}) {
        ImageX self, copy, original;
        self.SetPixels(kW, kH, px);
        copy.SetPixels(kW, kH, px);
        original.SetPixels(kW, kH, px);
        render::Blit b;
        b.srcRight = kW;
        b.srcBottom = kH;
        b.left = 0.4f;
        b.top = -0.7f;
        b.width = kW;
        b.height = kH;
        b.subpixel = true;
        b.blend = blend;
        b.source = &self;
        render::Draw(self, false, b);
        b.source = &original;
        render::Draw(copy, false, b);
        EXPECT_EQ(std::vector<uint32_t>(self.Pixels(), self.Pixels() + kW * kH),
                  std::vector<uint32_t>(copy.Pixels(), copy.Pixels() + kW * kH));
        EXPECT_NE(std::vector<uint32_t>(self.Pixels(), self.Pixels() + kW * kH), px);
    }
}

// Alpha over the frame mixes a row several pixels at a time where it can:
// every pixel comes out as MixOpaque makes it alone, whatever the alpha
// (clear, opaque, between, runs of each) and wherever it falls in the row.
TEST_F(DrawingTest, RowsMixPixelByPixelAsOne) {
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int width : {1, 7, 8, 9, 15, 16, 17, 24, 31, 33, 47, 64, 100}) {
        InitDrawing(width, 4, true);
        std::vector<uint32_t> under(size_t(width) * 4), over(size_t(width) * 4);
        for (size_t i = 0; i < under.size(); ++i) {
            under[i] = next() | 0xFF000000u;
            const uint32_t p = next();
            // Rows 0 and 1 take any alpha; row 2 runs of clear, opaque and any; row 3 all between.
            const size_t row = i / size_t(width), run = (i / 5) % 3;
            uint32_t a = p >> 24;
            if (row == 2 && run < 2) a = run == 0 ? 0u : 255u;
            if (row == 3) a = 1 + a % 254;
            over[i] = (p & 0xFFFFFFu) | a << 24;
        }
        std::copy(under.begin(), under.end(), Frame().Pixels());
        ImageX picture;
        picture.SetPixels(width, 4, std::vector<uint32_t>(over));
        GameX.DrawImage(&picture, 0, 0);
        for (size_t i = 0; i < under.size(); ++i)
            ASSERT_EQ(Frame().Pixels()[i], render::MixOpaque(over[i], under[i])) << "width " << width << " pixel " << i;
    }
}

TEST_F(DrawingTest, FillsBlendAndClip) {
    GameX.FillRect(0, 0, 2, 1, 0, 0, 255);
    // Sorted, the corners are (1, 1) and (3, 2). Half red over black is 128, 0, 0, which has no
    // letter and shows as a question mark.
    GameX.FillRect(3, 2, 1, 1, 255, 0, 0, 128);  // corners in any order
    // 300 counts as 255 and -5 as 0, which leaves pure red in row 5. The width from -100 to
    // INT_MAX does not fit an int, so the edges have to be clipped before they are subtracted.
    GameX.FillRect(-100, 5, INT_MAX, INT_MAX, 300, -5, 0);  // clamped colour, clipped rectangle
    GameX.FillRect(4, 0, 4, 5, 255, 255, 255);  // empty
    EXPECT_EQ(ToMap(Frame()), (Map{"BB......", ".??.....", "........", "........", "........", "RRRRRRRR"}));
    EXPECT_EQ(PixelAt(Frame(), 1, 1), Argb(255, 128, 0, 0));
    GameX.FillScreen(255, 255, 255, 128);
    EXPECT_EQ(PixelAt(Frame(), 7, 0), Argb(255, 128, 128, 128));
    GameX.ClearScreen();  // the frame stays opaque
    EXPECT_EQ(ToMap(Frame()), kBlack);
}

TEST_F(DrawingTest, DrawIntoAPictureThenTheTargetReturnsToTheFrame) {
    ImageX target, half;
    target.Create(2, 1);
    half.SetPixels(1, 1, {Argb(128, 255, 0, 0)});
    GameX.SetDrawTarget(&target);
    // The draw goes into the picture and gives the target up at the same time, so the next draw
    // lands on the frame.
    GameX.DrawImage(&half, 1, 0);
    // Straight alpha over a transparent target keeps colour and alpha as they are.
    EXPECT_EQ(target.Pixels()[0], 0u);
    EXPECT_EQ(target.Pixels()[1], Argb(128, 255, 0, 0));
    EXPECT_EQ(ToMap(Frame()), kBlack);

    GameX.DrawImage(&target, 0, 0);  // the target went back to the frame
    EXPECT_EQ(PixelAt(Frame(), 1, 0), Argb(255, 128, 0, 0));

    // Fills and clears keep the target.
    GameX.SetDrawTarget(&target);
    GameX.FillScreen(0, 255, 0);
    GameX.FillRect(0, 0, 1, 1, 0, 0, 255, 255);
    EXPECT_EQ(target.Pixels()[0], 0xFF0000FFu);
    EXPECT_EQ(target.Pixels()[1], 0xFF00FF00u);
    // Clearing a picture leaves it fully transparent, while the frame is cleared to opaque black.
    GameX.ClearScreen();
    EXPECT_EQ(target.Pixels()[1], 0u);
    GameX.SetDrawTarget(nullptr);
}

TEST_F(DrawingTest, TheFrameDrawnIntoItselfReadsACopy) {
    ImageX row;
    FromMap(row, {"RGBW"});
    GameX.DrawImage(&row, 0, 0);
    // Moved right by one, the frame overlaps its own source. Read in place from left to right, the
    // R at column 0 would be copied on along the row; from a copy, it appears just twice.
    GameX.DrawImage(GameX.Screen(), 1, 0);
    EXPECT_EQ(ToMap(Frame())[0], "RRGBW...");
}

TEST_F(DrawingTest, SettingsHoldForOneDrawOnly) {
    ImageX row;
    FromMap(row, {"RGB"});
    GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.SetDrawAngle(180);
    GameX.SetDrawScale(3, 3);
    GameX.SetDrawSourceRect(1, 0, 2, 1);
    // Uses up the four settings above, so the next draw is plain. Were they kept for it, row 0
    // would not read RGB.
    GameX.DrawImage(nullptr, 0, 0);  // even a draw of nothing takes them
    GameX.DrawImage(&row, 0, 0);
    GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.DrawImage(&row, 0, 1);
    GameX.DrawImage(&row, 0, 2);
    EXPECT_EQ(ToMap(Frame()), (Map{"RGB.....", "BGR.....", "RGB.....", "........", "........", "........"}));
}

// Unrotated draws at every edge, against a plain copy loop.
TEST_F(DrawingTest, ClipsAtEveryEdge) {
    ImageX pic;
    FromMap(pic, {"RGB", "YCM", "KWR"});
    const int spots[][2] = {{-1, -1}, {6, 4}, {-2, 2}, {2, -2}, {7, 0}, {0, 5}, {5, -1},
                            {-3, 0},  {8, 6}, {0, 6}, {-100000, 3}, {1000000000, 2}};
    for (const auto& s : spots) {
        GameX.ClearScreen();
        GameX.DrawImage(&pic, float(s[0]), float(s[1]));
        Map expected = kBlack;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const int u = x - s[0], v = y - s[1];
                if (u >= 0 && u < 3 && v >= 0 && v < 3) expected[y][x] = ToMap(pic)[v][u];
            }
        EXPECT_EQ(ToMap(Frame()), expected) << "at " << s[0] << "," << s[1];
    }
}

// Unturned draws that scale or mirror sample whole pixels: the pixel whose
// centre maps into a source pixel takes it, one that maps outside the
// picture (a source rectangle reaching past it) or onto a clear pixel keeps
// what was there. The scales are powers of two, so no sample falls on an
// edge between source pixels.
TEST_F(DrawingTest, ScaledAndMirroredDrawsSampleTheirSourcePixels) {
    ImageX pic;
    FromMap(pic, {"RGBW", "    ", "YC M"});  // a clear row and a clear pixel
    struct Case {
        const char* name;
        int srcL, srcT, srcR, srcB;  // the source rectangle
        int x1, y1, x2, y2;          // where it goes; right to left mirrors, bottom to top flips
        bool mirror;
    };
    const Case cases[] = {
        {"doubled, cut at the left and top", 0, 0, 4, 3, -3, -2, 5, 4, true},
        {"doubled, cut at the right and bottom", 0, 0, 4, 3, 4, 3, 12, 9, true},
        {"halved across", 0, 0, 4, 3, 6, 0, 8, 3, false},
        {"one to one mirrored at the corner", 1, 0, 3, 3, -1, 4, 1, 7, true},
        {"one to one mirrored by its corners", 0, 0, 4, 3, 9, 2, 5, 5, false},
        {"flipped and doubled", 0, 0, 4, 3, 0, 6, 8, 0, false},
        {"a rectangle past the picture on every side", -2, -1, 6, 3, 0, 0, 4, 8, true},
        {"a rectangle past the right, quartered up", 2, 1, 6, 3, -5, -1, 11, 7, false},
    };
    for (const Case& c : cases) {
        GameX.FillScreen(0, 0, 0);
        GameX.SetDrawSourceRect(c.srcL, c.srcT, c.srcR, c.srcB);
        if (c.mirror) GameX.SetDrawFlags(DRAW_MIRROR);
        GameX.DrawImageScaled(&pic, float(c.x1), float(c.y1), float(c.x2), float(c.y2));
        const bool turnX = c.mirror != (c.x2 < c.x1), turnY = c.y2 < c.y1;
        const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
        const int w = std::abs(c.x2 - c.x1), h = std::abs(c.y2 - c.y1);
        const int sw = c.srcR - c.srcL, sh = c.srcB - c.srcT;
        Map expected = kBlack;
        const Map source = ToMap(pic);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                if (x < left || x >= left + w || y < top || y >= top + h) continue;
                double u = (x + 0.5 - left) * sw / w, v = (y + 0.5 - top) * sh / h;
                if (turnX) u = sw - u;
                if (turnY) v = sh - v;
                const int px = c.srcL + int(std::floor(u)), py = c.srcT + int(std::floor(v));
                if (px < 0 || px >= 4 || py < 0 || py >= 3 || source[py][px] == ' ') continue;
                expected[y][x] = source[py][px];
            }
        EXPECT_EQ(ToMap(Frame()), expected) << c.name;
    }
}

// Every kind of draw, cut by the frame's edges, gives the same pixels as the
// uncut draw in a larger frame.
TEST_F(DrawingTest, ClippingKeepsThePixelsOfEveryKindOfDraw) {
    ImageX pic;
    FromMap(pic, {"RGBWY", "YCMKR", "KWRGB", "BGRWC"});
    struct Kind {
        const char* name;
        float angle, sx, sy;
        uint32_t flags;
    };
    const Kind kinds[] = {{"plain", 0, 1, 1, 0},
                          {"scaled", 0, 1.7f, 0.6f, DRAW_MIRROR},
                          {"turned", 30, 1, 1, DRAW_CENTERED},
                          {"turned scaled", -100, 1.3f, 2.2f, DRAW_CENTERED | DRAW_MIRROR},
                          {"subpixel", 0, 1, 1, DRAW_SUBPIXEL},
                          {"snow", 0, 1, 1, 0x11002}};
    // Fractions a float holds exactly, so moving by the margin moves nothing else.
    const float spots[][2] = {{-3.375f, 2.25f}, {6.125f, 1.125f},  {2.25f, -2.625f},
                              {3.375f, 4.625f}, {-2.25f, -2.375f}, {6.625f, 4.75f}};
    // The margin must hold the biggest draw whole. Scaled by 1.3 and 2.2 the 5 by 4 picture is 6.5
    // by 8.8, about 5.5 from centre to corner, so from -3.375 it reaches to about -8.9.
    constexpr int kMargin = 16, kBigW = 8 + 2 * kMargin, kBigH = 6 + 2 * kMargin;
    for (const Kind& k : kinds) {
        int inked = 0;
        for (const auto& spot : spots) {
            auto draw = [&](float offset) {
                GameX.SetDrawAngle(k.angle);
                GameX.SetDrawScale(k.sx, k.sy);
                GameX.SetDrawFlags(k.flags);
                GameX.DrawImage(&pic, spot[0] + offset, spot[1] + offset);
            };
            InitDrawing(kBigW, kBigH, true);
            draw(kMargin);
            const std::vector<uint32_t> whole(Frame().Pixels(), Frame().Pixels() + kBigW * kBigH);
            InitDrawing(8, 6, true);
            draw(0);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(PixelAt(Frame(), x, y), whole[(y + kMargin) * kBigW + x + kMargin])
                        << k.name << " at " << spot[0] << "," << spot[1] << " pixel " << x << "," << y;
            for (int i = 0; i < 48; ++i) inked += Frame().Pixels()[i] != 0xFF000000u;
        }
        // Two black frames would also be equal, so the kind must have left some colour over its
        // six spots.
        EXPECT_GT(inked, 20) << k.name;
    }
}

// Hostile numbers must neither crash nor write outside the frame (the
// sanitizer build watches the writes).
TEST_F(DrawingTest, HostileNumbersAreSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // 3e9 is beyond the range of int, where a plain conversion from float is undefined. Zero and
    // 1e-30 are there for the scale, whose inverse is then infinite or huge.
    const float values[] = {nan, inf, -inf, 1e30f, -1e30f, 3e9f, -3e9f, 0.0f, 1e-30f, 2.5f};
    const uint32_t flagWords[] = {0, DRAW_CENTERED | DRAW_MIRROR, 0x11002};
    ImageX pic;
    FromMap(pic, {"RGB", "YCM"});
    for (uint32_t flags : flagWords)
        for (float a : values)
            for (float b : values)
                for (float c : values) {
                    GameX.SetDrawFlags(flags);
                    GameX.SetDrawScale(c, a);
                    GameX.SetDrawAngle(b);
                    GameX.DrawImage(&pic, a, b);
                    GameX.SetDrawFlags(flags);
                    GameX.SetDrawAngle(c);
                    GameX.DrawImageScaled(&pic, a, b, c, 4);
                    GameX.SetDrawAngle(a);
                    GameX.DrawImageScaled(&pic, 1, c, b, a);
                }
    GameX.BlurTarget(nan);
    GameX.BlurTarget(inf);
    EXPECT_EQ(Frame().GetWidth(), 8);
    EXPECT_EQ(Frame().GetHeight(), 6);
}

TEST_F(DrawingTest, EmptyPicturesAndSourceRectanglesOutsideDrawNothing) {
    const int edges[] = {INT_MIN, -5, 0, 1, 3, 100, INT_MAX};
    ImageX pic, empty;
    FromMap(pic, {"RGB", "YCM"});
    for (int l : edges)
        for (int t : edges)
            for (int r : edges)
                for (int b : edges) {
                    // Both rectangles are half open and the picture is 3 by 2. Left 3 fails, since
                    // 3 < min(r, 3) cannot hold, and so does right before left: a reversed source
                    // rectangle is empty, not turned over.
                    const bool overlaps = std::max(l, 0) < std::min(r, 3) && std::max(t, 0) < std::min(b, 2);
                    GameX.SetDrawSourceRect(l, t, r, b);
                    // At a thousandth of its width the piece may miss the pixel centres, so a draw
                    // that overlaps is run but not required to leave ink.
                    GameX.SetDrawScale(1e-3f, 1e6f);
                    GameX.DrawImage(&pic, 1, 1);
                    if (!overlaps) {
                        ASSERT_EQ(ToMap(Frame()), kBlack) << l << " " << t << " " << r << " " << b;
                    }
                    GameX.ClearScreen();
                }
    GameX.DrawImage(&empty, 0, 0);
    GameX.DrawImageScaled(&empty, 0, 0, 8, 6);
    // An empty target must swallow the fill. If it fell back to the frame, the red would show in
    // the check at the end.
    GameX.SetDrawTarget(&empty);
    GameX.FillScreen(255, 0, 0);
    GameX.BlurTarget(1);
    GameX.SetDrawTarget(nullptr);
    EXPECT_EQ(ToMap(Frame()), kBlack);
}

TEST_F(DrawingTest, ScaleColorsMultipliesAndClamps) {
    ImageX pic;
    pic.SetPixels(3, 1, {Argb(77, 200, 100, 50), Argb(255, 100, 100, 100), Argb(0, 1, 2, 3)});
    pic.ScaleColors(0.5f, 2.0f, 0.0f);
    EXPECT_EQ(pic.Pixels()[0], Argb(77, 100, 200, 0));
    EXPECT_EQ(pic.Pixels()[1], Argb(255, 50, 200, 0));
    // Works on the result of the first call: 100 * 3 stops at 255, and negative or NaN factors
    // give 0. The last pixel shows the rounding: 1 * 0.5 became 1, not 0, and then 3.
    pic.ScaleColors(3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pic.Pixels()[0], Argb(77, 255, 0, 0));
    EXPECT_EQ(pic.Pixels()[2], Argb(0, 3, 0, 0));
}

TEST_F(DrawingTest, NullRendererAcceptsEverythingAndDrawsNothing) {
    ImageX pic, target;
    FromMap(pic, {"RGB"});
    target.Create(2, 2);
    FolderBackend backend;  // draws no pixels, as the runner without --shots
    GameX.SetBackend(&backend);
    GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.DrawImage(&pic, 0, 0);
    GameX.DrawImageScaled(&pic, 0, 0, 8, 6);
    GameX.FillScreen(255, 255, 255);
    GameX.BlurTarget(1);
    GameX.SetDrawTarget(&target);
    GameX.FillScreen(255, 255, 255);
    GameX.SetDrawTarget(nullptr);
    EXPECT_EQ(ToMap(Frame()), kBlack);
    EXPECT_EQ(target.Pixels()[0], 0u);

    // Without a backend GameX draws again, and the local one is let go before it is destroyed. RGB
    // rather than BGR shows that the mirror was used up by a draw that made no pixels.
    GameX.SetBackend(nullptr);  // settings taken by the null draws are gone
    GameX.DrawImage(&pic, 0, 0);
    EXPECT_EQ(ToMap(Frame())[0], "RGB.....");

    InitDrawing(8, 6, false);
    GameX.DrawImage(&pic, 0, 0);
    EXPECT_EQ(ToMap(Frame()), kBlack);
}

class BlurTest : public DrawingTest {
protected:
    void SetUp() override { InitDrawing(31, 31, true); }
    int Red(int x, int y) { return int(PixelAt(Frame(), x, y) >> 16) & 255; }
    // White left of x = 16, black from there on.
    void Edge() {
        GameX.ClearScreen();
        GameX.FillRect(0, 0, 16, 31, 255, 255, 255);
    }
};

TEST_F(BlurTest, SoftensAnEdgeEvenlyAndMoreWithTheAmount) {
    Edge();
    GameX.BlurTarget(0.5f);
    EXPECT_EQ(Red(0, 15), 255);  // far from the edge, and the borders do not darken
    EXPECT_EQ(Red(30, 15), 0);
    EXPECT_LT(Red(15, 15), 255);
    EXPECT_GT(Red(16, 15), 0);
    for (int x = 1; x < 31; ++x) EXPECT_LE(Red(x, 15), Red(x - 1, 15)) << x;
    // Columns 15 - k and 16 + k lie at equal distance on both sides of the edge, so what the white
    // side loses the black side gains. The sum stays 255, give or take rounding.
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(Red(15 - k, 15) + Red(16 + k, 15), 255, 2) << k;
    for (int y = 0; y < 31; ++y) EXPECT_EQ(Red(13, y), Red(13, 15)) << y;
    EXPECT_EQ(PixelAt(Frame(), 20, 20) >> 24, 255u);

    const int halfReach = Red(19, 15);
    Edge();
    GameX.BlurTarget(1.0f);
    EXPECT_GT(Red(19, 15), halfReach);
    const int fullReach = Red(19, 15);
    Edge();
    GameX.BlurTarget(7.0f);  // beyond 1 is 1
    EXPECT_EQ(Red(19, 15), fullReach);
    Edge();
    GameX.BlurTarget(0.0f);
    EXPECT_EQ(Red(15, 15), 255);
    EXPECT_EQ(Red(16, 15), 0);
}

TEST_F(BlurTest, TransparentSurroundingsDoNotDarkenAPicture) {
    ImageX pic;
    pic.Create(9, 9);
    pic.Pixels()[4 * 9 + 4] = 0xFFFF0000u;
    GameX.SetDrawTarget(&pic);
    GameX.BlurTarget(0.5f);
    GameX.SetDrawTarget(nullptr);
    const uint32_t near = pic.Pixels()[4 * 9 + 5];
    EXPECT_GT(near >> 24, 0u);
    EXPECT_LT(near >> 24, 255u);
    // The neighbour gets a part of the alpha but the full red. Averaging colours without weighing
    // them by alpha would mix in the black of the transparent pixels and give a dark red.
    EXPECT_EQ(near & 0xFFFFFFu, 0xFF0000u);
}

// A plain three-box blur to hold the fast one to: premultiplied channels
// (unless the picture is wholly opaque), three passes down and three across,
// each rounding its means half up, edges repeating the edge pixel. The fast
// blur rounds the same way and so matches it exactly; the test allows 1 per
// channel, the room a different rounding of the passes between may take.
std::vector<uint32_t> ReferenceBlur(const std::vector<uint32_t>& px, int w, int h, int r) {
    const size_t n = px.size();
    bool opaque = true;
    for (uint32_t p : px) opaque = opaque && (p >> 24) == 255;
    std::vector<int> c(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const int a = int(px[i] >> 24);
        for (int k = 0; k < 4; ++k) {
            const int v = int(px[i] >> (8 * k)) & 255;
            c[i * 4 + k] = k == 3 || opaque ? v : (v * a + 127) / 255;
        }
    }
    auto pass = [&](bool across) {
        std::vector<int> out(c.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 4; ++k) {
                    int sum = 0;
                    for (int j = -r; j <= r; ++j) {
                        const int xx = across ? std::clamp(x + j, 0, w - 1) : x;
                        const int yy = across ? y : std::clamp(y + j, 0, h - 1);
                        sum += c[(size_t(yy) * w + xx) * 4 + k];
                    }
                    out[(size_t(y) * w + x) * 4 + k] = (sum + r) / (2 * r + 1);
                }
        c = out;
    };
    for (int i = 0; i < 3; ++i) pass(false);
    for (int i = 0; i < 3; ++i) pass(true);
    std::vector<uint32_t> result(n);
    for (size_t i = 0; i < n; ++i) {
        const int a = c[i * 4 + 3];
        uint32_t p = uint32_t(a) << 24;
        for (int k = 0; k < 3; ++k) {
            const int v = c[i * 4 + k];
            const int straight = opaque ? v : a == 0 ? 0 : std::min(255, (v * 255 + a / 2) / a);
            p |= uint32_t(straight) << (8 * k);
        }
        result[i] = p;
    }
    return result;
}

// Noise over a gradient with hard edges; where not opaque, alpha runs from
// clear through partial to opaque in patches.
std::vector<uint32_t> TestPicture(int w, int h, bool opaque) {
    std::vector<uint32_t> px(size_t(w) * h);
    uint32_t seed = uint32_t(w * 7919 + h * 104729 + (opaque ? 1 : 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t noise = seed >> 8;
            const int edge = (x / 5 + y / 3) % 3 == 0 ? 255 : 0;
            int a = 255;
            if (!opaque) {
                const int patch = (x / 4 + 2 * (y / 4)) % 4;
                a = patch == 0 ? 0 : patch == 1 ? 255 : int(seed >> 24);
            }
            px[size_t(y) * w + x] = Argb(a, edge, int(noise & 255), (x * 255) / std::max(1, w - 1));
        }
    return px;
}

TEST_F(BlurTest, MatchesAPlainThreeBoxBlurWithinOnePerChannel) {
    // Sizes below the radius, single rows and columns, odd sizes, ones wider
    // than a column strip (128 pixels) and taller than a row band (128 rows),
    // and opaque bands of whole sixteens of rows (turned without alpha).
    struct Case {
        int w, h;
        bool opaque;
    };
    const Case cases[] = {
        {1, 1, true},    {1, 1, false},   {1, 9, true},    {9, 1, false},   {2, 3, true},   {3, 2, false},
        {5, 4, true},    {17, 13, false}, {1, 70, false},  {70, 1, true},   {31, 66, true}, {130, 67, true},
        {130, 67, false}, {257, 9, false}, {6, 200, true},  {40, 208, true}, {19, 32, true},
    };
    // Amounts for each radius 1 .. 6, and one so small it rounds to none.
    const float amounts[] = {0.02f, 1 / 6.0f, 2 / 6.0f, 0.5f, 4 / 6.0f, 5 / 6.0f, 1.0f};
    for (const Case& c : cases)
        for (float amount : amounts) {
            const std::vector<uint32_t> before = TestPicture(c.w, c.h, c.opaque);
            const int r = std::max(1, int(std::lround(amount * 6)));
            const std::vector<uint32_t> expected = ReferenceBlur(before, c.w, c.h, r);
            ImageX pic;
            pic.SetPixels(c.w, c.h, std::vector<uint32_t>(before));
            GameX.SetDrawTarget(&pic);
            GameX.BlurTarget(amount);
            GameX.SetDrawTarget(nullptr);
            int worst = 0;
            size_t at = 0;
            for (size_t i = 0; i < expected.size(); ++i)
                for (int k = 0; k < 32; k += 8) {
                    const int diff = std::abs(int(pic.Pixels()[i] >> k & 255) - int(expected[i] >> k & 255));
                    if (diff > worst) worst = diff, at = i;
                }
            EXPECT_LE(worst, 1) << c.w << "x" << c.h << (c.opaque ? " opaque" : " see-through") << " amount "
                                << amount << ": pixel " << at % c.w << "," << at / c.w << " is " << std::hex
                                << pic.Pixels()[at] << ", not " << expected[at];
            if (c.opaque) {
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(pic.Pixels()[i] >> 24, 255u) << c.w << "x" << c.h << " amount " << amount;
            }
        }
}

}  // namespace
