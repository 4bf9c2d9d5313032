// The decoded-picture cache: one decode per file shared by every load, a
// writer's own copy, the cap on what it keeps, header-only loads under the
// null renderer, and the bounds and memory cap that hold a picture to its use.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless_backend.h"
#include "platform/image_codecs.h"
#include "platform/kit_state.h"
#include "platform/picture_cache.h"
#include "render_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kImages = fs::path(SKIVVLE_TEST_FIXTURES) / "images";

class PictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        data_ = fs::temp_directory_path() / (std::string("skivvle_cache_") + test->name());
        fs::remove_all(data_);
        fs::create_directories(data_ / "Images");
        for (const char* name : {"rgba.png", "palette.png", "transparent.gif", "interlaced.gif", "halves.jpg",
                                 "mask.png"})
            fs::copy_file(kImages / name, data_ / "Images" / name);
        picture_cache::Clear();
        picture_cache::SetCapBytes(size_t{32} << 20);
        SetPictureBounds(nullptr);
    }
    void TearDown() override {
        SetPictureBounds(nullptr);
        picture_cache::Clear();
        ShutdownDrawing();
        ResetKit();
        GameX.SetBackend(nullptr);
        fs::remove_all(data_);
    }
    // The headless kit, drawing pixels or the null renderer.
    void Start(bool pixels) {
        ResetKit();
        backend_.SetDataFolder(data_.string());
        backend_.SetDrawsPixels(pixels);
        GameX.SetBackend(&backend_);
        ASSERT_TRUE(GameX.Initialize("cache", 0, 64, 48, 60));
    }
    // A picture file of its own, made with the PNG writer.
    void Write(const std::string& name, int w, int h, uint32_t colour) {
        ImageX picture;
        picture.SetPixels(w, h, std::vector<uint32_t>(size_t(w) * h, colour));
        ASSERT_TRUE(WritePng(picture, (data_ / "Images" / name).string()));
    }
    fs::path data_;
    HeadlessBackend backend_;
};

TEST_F(PictureCache, LoadsShareOneDecodeAndAWriterGetsItsOwnCopy) {
    Start(true);
    const int64_t before = picture_cache::Decodes();
    ImageX a, b, c;
    ASSERT_TRUE(a.Load("Images\\rgba.png"));
    ASSERT_TRUE(b.Load("images\\RGBA.png"));  // the same file by another spelling
    ASSERT_TRUE(c.Load("Images\\rgba.png", 0));  // opaque: other pixels
    EXPECT_EQ(picture_cache::Decodes() - before, 2);
    const ImageX& ca = a;
    const ImageX& cb = b;
    EXPECT_EQ(ca.Pixels(), cb.Pixels());
    EXPECT_EQ(ca.Pixels()[3], 0x80FFFFFFu);
    EXPECT_EQ(c.Pixels()[3], 0xFFFFFFFFu);
    // The copy for smooth draws, asked for at load, is shared too.
    a.PrepareSmooth();
    EXPECT_EQ(ca.Smooth().r, cb.Smooth().r);
    EXPECT_EQ(cb.Smooth().r[0], 255u * 255u);

    a.Pixels()[0] = 0xFF123456u;  // a write copies first
    EXPECT_EQ(ca.Pixels()[0], 0xFF123456u);
    EXPECT_EQ(cb.Pixels()[0], 0xFFFF0000u);
    EXPECT_EQ(ca.Smooth().r[0], 0x12u * 255u);  // made again from the written pixels
    EXPECT_EQ(cb.Smooth().r[0], 255u * 255u);
    ImageX d;
    ASSERT_TRUE(d.Load("Images\\rgba.png"));
    EXPECT_EQ(static_cast<const ImageX&>(d).Pixels()[0], 0xFFFF0000u);
    // Drawing into a shared picture is a write too.
    GameX.SetDrawTarget(&d);
    GameX.FillScreen(0, 0, 255);
    EXPECT_EQ(cb.Pixels()[0], 0xFFFF0000u);
    EXPECT_EQ(picture_cache::Decodes() - before, 2);
}

TEST_F(PictureCache, KeepsWhatNoOneHoldsUpToItsCapLeastRecentlyUsedFirst) {
    Start(true);
    for (const char* name : {"a.png", "b.png", "c.png"}) Write(name, 32, 32, 0xFF336699u);  // 4 KB each
    picture_cache::SetCapBytes(5000);  // one of them
    {
        ImageX a, b, c;
        a.Load("Images\\a.png");
        b.Load("Images\\b.png");
        c.Load("Images\\c.png");
        EXPECT_EQ(picture_cache::KeptBytes(), 0u);  // all held: nothing to drop
    }
    ImageX again;
    const int64_t before = picture_cache::Decodes();
    again.Load("Images\\c.png");  // kept: the least recently used (a) went
    again.Load("Images\\b.png");
    EXPECT_EQ(picture_cache::Decodes(), before);
    EXPECT_LE(picture_cache::KeptBytes(), 5000u);
    again.Load("Images\\a.png");
    EXPECT_EQ(picture_cache::Decodes(), before + 1);

    // A file that changes is read again.
    Write("b.png", 8, 8, 0xFF000000u);
    ASSERT_TRUE(again.Load("Images\\b.png"));
    EXPECT_EQ(again.GetWidth(), 8);
    again.Destroy();
    picture_cache::SetCapBytes(0);
    EXPECT_EQ(picture_cache::KeptBytes(), 0u);
}

TEST_F(PictureCache, TheNullRendererReadsOnlyHeadersWithTheSameSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"rgba.png", 3, 2}, {"palette.png", 4, 1}, {"transparent.gif", 5, 4},
                          {"interlaced.gif", 2, 10}, {"halves.jpg", 16, 8}};
    Start(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = picture_cache::Decodes();
        ImageX picture;
        ASSERT_TRUE(picture.Load(std::string("Images\\") + c.name));
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        picture.PrepareSmooth();
        GameX.DrawImage(&picture, 0, 0);
        EXPECT_FALSE(picture.HasPixels());
        EXPECT_EQ(picture_cache::Decodes(), before);
        // Asked for, the pixels are decoded then, as a full load gives them.
        DecodedImage decoded;
        std::string error;
        ASSERT_TRUE(DecodeImageFile((data_ / "Images" / c.name).string(), decoded, error));
        const ImageX& constPicture = picture;
        EXPECT_EQ(std::vector<uint32_t>(constPicture.Pixels(), constPicture.Pixels() + decoded.pixels.size()),
                  decoded.pixels);
    }
    // Failures are the same as a full load's, and a new picture takes no memory.
    ImageX picture;
    EXPECT_FALSE(picture.Load("Images\\missing.png"));
    EXPECT_FALSE(picture.Load("Images\\..\\..\\x.png"));
    EXPECT_TRUE(picture.IsEmpty());
    ASSERT_TRUE(picture.LoadWithAlpha("Images\\rgba.png", "Images\\mask.png"));
    EXPECT_EQ(picture.GetWidth(), 3);
    picture.Create(1024, 768);
    picture.ScaleColors(0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(picture.HasPixels());
}

// A PNG whose header is well formed and claims width x height, with no pixels.
std::vector<uint8_t> ForgedPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&png](const char* type, std::vector<uint8_t> data) {
        const uint32_t n = uint32_t(data.size());
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(n >> s));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        const uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
        png.insert(png.end(), body.begin(), body.end());
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(crc >> s));
    };
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) header.push_back(uint8_t(v >> s));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {});
    chunk("IEND", {});
    return png;
}

TEST_F(PictureCache, APictureBeyondItsBoundIsShrunkOnceAndNamedOnce) {
    Write("huge.png", 400, 100, 0x80FF8040u);
    SetPictureBounds([](const std::string& file) {
        return file == "Images\\huge.png" ? PictureBound{50, 50, "snowflake"} : PictureBound{};
    });
    for (bool pixels : {false, true}) {
        SCOPED_TRACE(pixels ? "drawing" : "null renderer");
        picture_cache::Clear();
        Start(pixels);
        ::testing::internal::CaptureStderr();
        ImageX a, b;
        ASSERT_TRUE(a.Load("Images\\huge.png"));
        ASSERT_TRUE(b.Load("Images\\huge.png"));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "skivvle: picture \"Images\\huge.png\" is 400x100, far beyond the 50x50 of a snowflake; "
                        "shown at 50x12\n");
        EXPECT_EQ(a.GetWidth(), 50);
        EXPECT_EQ(a.GetHeight(), 12);
        const ImageX& shown = b;
        EXPECT_EQ(shown.Pixels()[50 * 12 - 1], 0x80FF8040u);  // a flat colour stays itself
    }
}

TEST_F(PictureCache, ADecodeNeverTakesMoreThanItsMemoryCap) {
    // 64 MB is 4096 x 4096: one row more is refused before anything is made.
    const std::pair<uint32_t, uint32_t> sizes[] = {{4096, 4097}, {8192, 8192}, {16384, 1025}};
    for (auto [w, h] : sizes) {
        DecodedImage out;
        std::string error;
        EXPECT_FALSE(DecodePng(ForgedPng(w, h), out, error));
        EXPECT_EQ(error, "PNG too large");
        EXPECT_FALSE(DecodePng(ForgedPng(w, h), out, error, true));
    }
    DecodedImage out;
    std::string error;
    EXPECT_TRUE(DecodePng(ForgedPng(4096, 4096), out, error, true)) << error;
    std::ofstream(data_ / "Images" / "claims.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(ForgedPng(8192, 8192).data()), std::streamsize(ForgedPng(8192, 8192).size()));
    Start(false);
    ImageX picture;
    EXPECT_FALSE(picture.Load("Images\\claims.png"));
    EXPECT_TRUE(picture.IsEmpty());
}

}  // namespace
