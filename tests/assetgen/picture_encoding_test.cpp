// Pictures drawn with Cairo, written by the generator and read back with the
// kit's decoders: what the game sees must be what was drawn.
#include "asset_job.h"
#include "platform/image_codecs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string TempFile(const std::string& name) {
    // The folder is shared by the tests below and is not emptied, so a file must be written before
    // it is read back.
    fs::path dir = fs::temp_directory_path() / "skivvle_assetgen_encoding";
    fs::create_directories(dir);
    return (dir / name).string();
}

// A missing file reads as an empty string, and two missing files would compare equal; callers
// therefore assert that the jobs succeeded first.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pixels are stored row by row from the top with no padding, so (8, 8) in a 64-wide picture is
// index 520.
uint32_t At(const DecodedImage& image, int x, int y) { return image.pixels[size_t(y) * image.width + x]; }
// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

// 64 x 32: left half opaque red; top right fully transparent; bottom right
// split into blue at 60 % alpha (x 32..47) and green at 40 % (x 48..63).
void Fixture(cairo_t* cr) {
    // The rectangles lie on whole pixels, so no edge is smoothed and the areas keep exact colours.
    // The top right is never painted and stays as the surface began.
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 32, 32);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.6);
    cairo_rectangle(cr, 32, 16, 16, 16);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 1, 0, 0.4);
    cairo_rectangle(cr, 48, 16, 16, 16);
    cairo_fill(cr);
}

// The two flags pick the alpha checks, with keepsAlpha looked at first; when both are false the
// format is treated as opaque.
struct FormatCase {
    const char* file;
    bool keepsAlpha;   // alpha channel kept as drawn
    bool cutsAlpha;    // alpha reduced to on/off at 128
    int tolerance;     // colour error allowed (lossy formats)
};

// googletest finds this by argument lookup, so it must stay in FormatCase's namespace; failures
// then show the file name instead of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

class PictureEncoding : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureEncoding, DecodesToWhatWasDrawnAndRepeatsItsBytes) {
    const FormatCase& c = GetParam();
    assetgen::PictureSpec pic;
    pic.name = std::string("Images\\") + c.file;
    pic.width = 64;
    pic.height = 32;
    pic.draw = Fixture;
    assetgen::AssetJob job = assetgen::PictureJob(pic);
    // Two separate outputs from one job let the second run be compared with the first.
    std::string first = TempFile(std::string("a_") + c.file), second = TempFile(std::string("b_") + c.file);
    ASSERT_TRUE(job.make(first));
    ASSERT_TRUE(job.make(second));
    EXPECT_EQ(Bytes(first), Bytes(second)) << "the same drawing must give the same bytes";

    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImageFile(first, image, error)) << error;
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);

    // The sample points sit well inside their areas, because JPEG blurs colours near an edge such
    // as the one at x = 32.
    uint32_t red = At(image, 8, 8);
    EXPECT_NEAR(Channel(red, 16), 255, c.tolerance);
    EXPECT_NEAR(Channel(red, 8), 0, c.tolerance);
    EXPECT_EQ(Channel(red, 24), 255);

    uint32_t clear = At(image, 56, 4), blue = At(image, 40, 24), green = At(image, 56, 24);
    if (c.keepsAlpha) {
        EXPECT_EQ(Channel(clear, 24), 0);
        // 0.6 x 255 = 153, with 1 allowed for rounding.
        EXPECT_NEAR(Channel(blue, 24), 153, 1);
        // straight alpha: the colour is full blue, not blue darkened by its alpha
        EXPECT_NEAR(Channel(blue, 0), 255, 2);
        // Cairo stores colour multiplied by alpha: green at 40 % is held as 102 with alpha 102,
        // and dividing it back gives 255. The 2 covers rounding in that step.
        EXPECT_NEAR(Channel(green, 8), 255, 2);
    } else if (c.cutsAlpha) {
        // The drawn alphas fall on either side of the cut: 60 % is 153 and 40 % is 102.
        EXPECT_EQ(Channel(clear, 24), 0);
        EXPECT_EQ(Channel(blue, 24), 255) << "alpha 60 % is at least 128: opaque";
        EXPECT_EQ(Channel(green, 24), 0) << "alpha 40 % is below 128: transparent";
    } else {
        EXPECT_EQ(Channel(clear, 24), 255);
        // The limit is on the sum of the three channels, 36 for the JPEG case with its tolerance
        // of 12.
        EXPECT_LE(Channel(clear, 16) + Channel(clear, 8) + Channel(clear, 0), 3 * c.tolerance)
            << "transparent areas of an opaque format become black";
    }
}

// PNG and GIF get tolerance 0 since the fixture has few enough colours for a GIF palette to hold
// them exactly.
INSTANTIATE_TEST_SUITE_P(Formats, PictureEncoding,
                         testing::Values(FormatCase{"fixture.png", true, false, 0},
                                         FormatCase{"fixture.gif", false, true, 0},
                                         FormatCase{"fixture.jpg", false, false, 12}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             // "fixture.png" becomes "png": googletest test names may not contain
                             // a dot and must be unique in the suite.
                             std::string n = info.param.file;
                             return n.substr(n.find('.') + 1);
                         });

TEST(GifEncoding, ReducesManyColoursCloseToTheOriginal) {
    // A smooth two-way gradient: far more than 256 colours.
    assetgen::PictureSpec pic;
    pic.name = "Images\\gradient.gif";
    pic.width = 256;
    pic.height = 64;
    pic.draw = [](cairo_t* cr) {
        // The gradient runs from corner to corner, so the colour changes along both x and y.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 256, 64);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.3, 0.9);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.95, 0.95, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.4, 0.1);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        // cairo_set_source takes its own reference, so this gives up just the one held here.
        cairo_pattern_destroy(g);
    };
    std::string path = TempFile("gradient.gif");
    ASSERT_TRUE(assetgen::PictureJob(pic).make(path));
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImageFile(path, image, error)) << error;
    // compare with the same gradient as PNG (lossless)
    pic.name = "Images\\gradient.png";
    // Only the name's extension changes; size and drawing are reused, so a difference comes from
    // the encoding.
    std::string reference = TempFile("gradient.png");
    ASSERT_TRUE(assetgen::PictureJob(pic).make(reference));
    DecodedImage exact;
    ASSERT_TRUE(DecodeImageFile(reference, exact, error)) << error;
    int worst = 0;
    // The largest error of a single colour channel counts, so one bad pixel is enough to fail.
    // Both pictures come from the same size, so one index serves both; alpha is left out here.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(image.pixels[i], shift) - Channel(exact.pixels[i], shift)));
    EXPECT_LE(worst, 12);
    EXPECT_EQ(Channel(image.pixels[0], 24), 255);
}

TEST(PictureJob, RefusesWhatItCannotMake) {
    std::string path = TempFile("refused.bmp");
    assetgen::PictureSpec unknown{.name = "Images\\x.bmp", .width = 4, .height = 4, .draw = [](cairo_t*) {}};
    // Refusal shows up as false from make, not when the job is created.
    EXPECT_FALSE(assetgen::PictureJob(unknown).make(path));
    assetgen::PictureSpec empty{.name = "Images\\x.png", .width = 0, .height = 4, .draw = [](cairo_t*) {}};
    EXPECT_FALSE(assetgen::PictureJob(empty).make(path));
    // With no drawing function, the job has to notice the null before it would call it.
    assetgen::PictureSpec noDrawing{.name = "Images\\x.png", .width = 4, .height = 4, .draw = nullptr};
    EXPECT_FALSE(assetgen::PictureJob(noDrawing).make(path));
}

}  // namespace
