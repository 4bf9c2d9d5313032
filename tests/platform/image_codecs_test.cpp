// Decoding the committed picture fixtures, refusing broken files, loading
// through game file names, and the PNG writer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "folder_backend.h"
#include "platform/image_codecs.h"
#include "render_test_support.h"

using namespace rendertest;

namespace {

// The trailing slash lets the tests append a bare file name.
const std::string kImages = std::string(SKIVVLE_TEST_FIXTURES) + "/images/";

// A file that cannot be opened gives an empty vector and no error, so a caller that needs the
// bytes has to check. Binary mode keeps line-ending translation from changing them.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// EXPECT is used because ASSERT cannot return from a function that has a result. A failed decode
// is therefore recorded and the test goes on, which is why callers assert the size before they
// index pixels.
DecodedImage Decode(const std::string& name) {
    DecodedImage out;
    std::string error;
    EXPECT_TRUE(DecodeImageFile(kImages + name, out, error)) << name << ": " << error;
    return out;
}

// Works only while a test is running, since the folder name comes from the current test. The
// caller removes the folder.
std::filesystem::path TempDir() {
    // One folder per test, so tests run side by side do not share files.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("skivvle_render_") + test->test_suite_name() + "_" + test->name());
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(ImageCodecs, PngKeepsColourAndAlpha) {
    DecodedImage rgba = Decode("rgba.png");
    ASSERT_EQ(rgba.width, 3);
    ASSERT_EQ(rgba.height, 2);
    // Pixels are 0xAARRGGBB, row by row from the top, so index 3 starts the second row. Colour is
    // not multiplied by alpha: half-transparent white stays 0x80FFFFFF, not 0x80808080.
    EXPECT_EQ(rgba.pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000,
                                                   0xFF5A5A5A}));
    DecodedImage palette = Decode("palette.png");
    // A fully transparent palette entry keeps its colour, here 0x090909 under alpha 0.
    EXPECT_EQ(palette.pixels, (std::vector<uint32_t>{0x00090909, 0xFFFFFF00, 0xFF0080FF, 0xFFFFFF00}));
}

TEST(ImageCodecs, GifFirstFrameWithTransparencyOnItsScreen) {
    DecodedImage gif = Decode("transparent.gif");
    ASSERT_EQ(gif.width, 5);
    ASSERT_EQ(gif.height, 4);
    const uint32_t _ = 0, W = 0xFFFFFFFF, G = 0xFF00C800, K = 0xFF000000;
    EXPECT_EQ(gif.pixels, (std::vector<uint32_t>{_, _, _, _, _,  //
                                                 _, W, _, G, _,  //
                                                 _, K, W, _, _,  //
                                                 _, _, _, _, _}));
    DecodedImage interlaced = Decode("interlaced.gif");
    ASSERT_EQ(interlaced.height, 10);
    const uint32_t colours[4] = {0xFF000000, 0xFFFF00FF, 0xFFFFFFFF, 0xFF00C800};
    // Interlaced GIF rows are stored 0, 8, 4, 2, 6, then the odd ones. Left in stored order, row 1
    // would show row 8's black instead of magenta. The index picks the second column of a picture
    // 2 wide.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(interlaced.pixels[y * 2 + 1], colours[y % 4]) << "row " << y;
}

TEST(ImageCodecs, JpegDecodesOpaqueColours) {
    DecodedImage jpg = Decode("halves.jpg");
    ASSERT_EQ(jpg.width, 16);
    ASSERT_EQ(jpg.height, 8);
    // JPEG is lossy, so each channel may be off by up to 11, but alpha must be exactly 255. The
    // casts to int come before the subtraction so that 250 - 255 gives -5 and does not wrap.
    auto near = [](uint32_t p, int r, int g, int b) {
        return (p >> 24) == 255 && std::abs(int((p >> 16) & 255) - r) < 12 && std::abs(int((p >> 8) & 255) - g) < 12 &&
               std::abs(int(p & 255) - b) < 12;
    };
    // Row 3, columns 2 and 13: both lie well inside their half, away from the edge where
    // compression mixes red and blue.
    EXPECT_TRUE(near(jpg.pixels[3 * 16 + 2], 255, 0, 0));
    EXPECT_TRUE(near(jpg.pixels[3 * 16 + 13], 0, 0, 255));
}

// Every prefix of every fixture, and a few forged headers: each is either a
// picture or an error, never a crash or a huge allocation.
TEST(ImageCodecs, BrokenFilesAreRefused) {
    const auto dir = TempDir();
    const std::string path = (dir / "cut").string();
    for (const char* name : {"rgba.png", "palette.png", "transparent.gif", "interlaced.gif", "halves.jpg"}) {
        const std::vector<uint8_t> whole = Bytes(kImages + name);
        // An empty fixture would skip the loop below and pass without testing anything.
        ASSERT_FALSE(whole.empty());
        for (size_t n = 0; n < whole.size(); ++n) {
            // Opening truncates the file, so no bytes of the previous cut remain. The temporary
            // stream closes at the end of the statement, which flushes the data before the decoder
            // reads it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(n));
            DecodedImage out;
            std::string error;
            // A cut may still decode, so both results are accepted, but each must be consistent: a
            // full set of pixels, or a message and no pixels.
            if (DecodeImageFile(path, out, error)) {
                EXPECT_EQ(out.pixels.size(), size_t(out.width) * out.height);
            } else {
                EXPECT_FALSE(error.empty());
                EXPECT_TRUE(out.pixels.empty());
            }
        }
    }
    // A PNG claiming 100000 x 100000 pixels and a GIF claiming 65535 x 65535.
    std::vector<uint8_t> png = Bytes(kImages + "rgba.png");
    // Bytes 16 to 19 of a PNG hold the width and 20 to 23 the height, high byte first: 0x000186A0
    // is 100000.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xA0;
    png[20] = 0x00, png[21] = 0x01, png[22] = 0x86, png[23] = 0xA0;
    std::vector<uint8_t> gif = Bytes(kImages + "transparent.gif");
    // Bytes 6 to 9 of a GIF hold the screen width and height, 16 bits each.
    gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;
    DecodedImage out;
    std::string error;
    EXPECT_FALSE(DecodePng(png, out, error));
    EXPECT_FALSE(DecodeGif(gif, out, error));
    EXPECT_FALSE(DecodeImageFile(kImages + "make_images.py", out, error));
    EXPECT_FALSE(DecodeImageFile(kImages + "no such picture.png", out, error));
    std::filesystem::remove_all(dir);
}

TEST(ImageCodecs, WritePngIsDeterministicAndReadsBack) {
    const auto dir = TempDir();
    ImageX pic;
    pic.SetPixels(3, 1, {0xFF102030, 0x80FFFFFF, 0x00000000});
    ImageX opaque;
    opaque.SetPixels(2, 1, {0xFFFF0000, 0xFF0000FF});
    for (ImageX* image : {&pic, &opaque}) {
        const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
        ASSERT_TRUE(WritePng(*image, a));
        ASSERT_TRUE(WritePng(*image, b));
        EXPECT_EQ(Bytes(a), Bytes(b));
        DecodedImage back;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(a, back, error)) << error;
        // Both pictures are one row high, so the width is also the pixel count.
        EXPECT_EQ(back.pixels, std::vector<uint32_t>(image->Pixels(), image->Pixels() + image->GetWidth()));
    }
    ImageX empty;
    EXPECT_FALSE(WritePng(empty, (dir / "empty.png").string()));
    // The writer does not create a missing folder; it returns false.
    EXPECT_FALSE(WritePng(pic, (dir / "no folder" / "x.png").string()));
    std::filesystem::remove_all(dir);
}

class ImageLoad : public ::testing::Test {
protected:
    void SetUp() override {
        backend_.data = SKIVVLE_TEST_FIXTURES;
        GameX.SetBackend(&backend_);
    }
    // GameX outlives the fixture, so it must let go of backend_ before that is destroyed.
    void TearDown() override { GameX.SetBackend(nullptr); }
    FolderBackend backend_;
};

TEST_F(ImageLoad, GameNamesFlagsAndMasks) {
    ImageX pic;
    ASSERT_TRUE(pic.Load("Images\\rgba.png"));
    EXPECT_EQ(pic.Pixels()[3], 0x80FFFFFFu);
    ASSERT_TRUE(pic.Load("IMAGES\\RGBA.PNG", 0));  // case-insensitive; flag 0 is opaque
    EXPECT_EQ(pic.Pixels()[3], 0xFFFFFFFFu);
    // Flag 0 changes alpha alone: 0x00000000 in the file becomes opaque black.
    EXPECT_EQ(pic.Pixels()[4], 0xFF000000u);

    ASSERT_TRUE(pic.LoadWithAlpha("Images\\rgba.png", "Images\\mask.png"));
    EXPECT_EQ(pic.Pixels()[0], 0xFFFF0000u);
    // The mask sets alpha and leaves colour in place, so green survives under alpha 0.
    EXPECT_EQ(pic.Pixels()[1], 0x0000FF00u);
    EXPECT_EQ(pic.Pixels()[2], 0x800000FFu);
    EXPECT_EQ(pic.Pixels()[3], 0x40FFFFFFu);

    // A missing mask leaves the picture opaque; a smaller one masks its overlap.
    ASSERT_TRUE(pic.LoadWithAlpha("Images\\rgba.png", "Images\\missing.png"));
    EXPECT_EQ(pic.Pixels()[1], 0xFF00FF00u);
    ASSERT_TRUE(pic.LoadWithAlpha("Images\\transparent.gif", "Images\\mask.png"));
    EXPECT_EQ(pic.Pixels()[1] >> 24, 0u);
    // Column 4 lies beyond the mask and comes out opaque, although the GIF itself is transparent
    // there.
    EXPECT_EQ(pic.Pixels()[4] >> 24, 255u);
}

TEST_F(ImageLoad, FailuresLeaveAnEmptyPicture) {
    ImageX pic;
    // Loading a good picture first shows that a later failure also drops the old pixels.
    ASSERT_TRUE(pic.Load("Images\\rgba.png"));
    EXPECT_FALSE(pic.Load("Images\\missing.png"));
    EXPECT_TRUE(pic.IsEmpty());
    EXPECT_FALSE(pic.Load("..\\..\\etc\\passwd"));
    EXPECT_FALSE(pic.LoadWithAlpha("Images\\missing.png", "Images\\mask.png"));
    EXPECT_TRUE(pic.IsEmpty());
    EXPECT_FALSE(pic.Create(0, 5));
    EXPECT_FALSE(pic.Create(-1, -1));
    // Each side is a valid positive int, but the product is 2^40 pixels, more than a 32-bit count
    // holds.
    EXPECT_FALSE(pic.Create(1 << 20, 1 << 20));
    EXPECT_TRUE(pic.IsEmpty());
    pic.SetPixels(2, 2, {1, 2, 3});  // size mismatch
    EXPECT_TRUE(pic.IsEmpty());
    ASSERT_TRUE(pic.Create(2, 3));
    // Index 5 is the last of the 2 x 3 pixels; a created picture starts out transparent.
    EXPECT_EQ(pic.Pixels()[5], 0u);
}

}  // namespace
