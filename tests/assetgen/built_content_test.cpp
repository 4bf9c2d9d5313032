// The built content of this build: every file the game opens exists, decodes,
// and has the size or the cell grid the game's drawing code relies on.
#include "common/content_names.h"
#include "platform/image_codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string DataPath(const std::string& gameName) {
    std::string path = std::string(SKIVVLE_BUILD_DATA) + "/";
    for (char c : gameName) path += (c == '\\') ? '/' : c;
    return path;
}

bool IsPicture(const std::string& name) {
    std::string ext = fs::path(name).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" || ext == ".jpg" || ext == ".gif";
}

// What a picture must be. 0 means "any". With a cell size, the picture must
// divide into whole cells and hold at least `cells` of them; `oneRow` strips
// are read by the game as a single row of cells.
struct Expectation {
    std::string name;
    int width = 0, height = 0;
    int cellWidth = 0, cellHeight = 0, cells = 0;
    bool oneRow = false;
};

std::vector<Expectation> Expectations() {
    std::vector<Expectation> table;
    // Wemble's strips: cell size and lastFrame + 1 of each animation.
    const int hero[names::kHeroStripCount][3] = {{128, 128, 8},  {128, 128, 10}, {128, 128, 8}, {128, 128, 11},
                                                 {128, 128, 2},  {192, 192, 5},  {128, 128, 7}, {192, 192, 6},
                                                 {154, 128, 9},  {128, 128, 12}, {150, 150, 12}, {250, 250, 9},
                                                 {64, 64, 13}};
    for (int i = 0; i < names::kHeroStripCount; ++i)
        table.push_back({.name = names::HeroStrip(i), .cellWidth = hero[i][0], .cellHeight = hero[i][1],
                         .cells = hero[i][2]});
    // The world map's walking hero: 128-pixel cells, four to a row, ten frames.
    table.push_back({.name = names::kMapHeroSheet, .width = 512, .cellWidth = 128, .cellHeight = 128, .cells = 10});
    // Polar bears: one row of 154 x 128 frames.
    const int bearFrames[names::kBearStripCount] = {10, 8, 5, 9, 8};
    for (int i = 0; i < names::kBearStripCount; ++i)
        table.push_back({.name = names::BearStrip(i), .height = 128, .cellWidth = 154, .cellHeight = 128,
                         .cells = bearFrames[i], .oneRow = true});
    // The picture story fills the screen.
    for (int i = 0; i <= 19; ++i) table.push_back({.name = names::IntroSlide(i), .width = 1024, .height = 768});
    for (int i = 1; i <= 5; ++i) table.push_back({.name = names::EndingSlide(i), .width = 1024, .height = 768});
    for (int i = 1; i <= 9; ++i)
        table.push_back({.name = names::SpecialEndingSlide(i), .width = 1024, .height = 768});
    // Interface: the glyph grid, full-screen pictures, panels placed by the screens' click areas.
    table.push_back({.name = names::kFont, .width = 1024, .height = 384, .cellWidth = 64, .cellHeight = 64, .cells = 96});
    for (const char* n : {names::kTitleScreen, names::kStudioLogo, names::kSaveScreen, names::kShopBackground})
        table.push_back({.name = n, .width = 1024, .height = 768});
    for (int w = 1; w <= 5; ++w) table.push_back({.name = names::WorldMap(w), .width = 1024, .height = 768});
    table.push_back({.name = names::kGameXLogo, .width = 784, .height = 188});
    table.push_back({.name = names::kOptionsPanel, .width = 880, .height = 600});
    table.push_back({.name = names::kLoadScreen, .width = 204, .height = 64});
    table.push_back({.name = names::kLevelMenu, .width = 320, .height = 320});
    table.push_back({.name = names::kWorldMenu, .width = 320, .height = 320});
    table.push_back({.name = names::kMessageBar, .width = 1024, .height = 64});
    // Colour and mask pairs must match in size.
    table.push_back({.name = names::kCursor, .width = 32, .height = 32});
    table.push_back({.name = names::kCursorAlpha, .width = 32, .height = 32});
    table.push_back({.name = names::kButtonHighlight, .width = 278, .height = 50});
    table.push_back({.name = names::kButtonHighlightAlpha, .width = 278, .height = 50});
    table.push_back({.name = names::kRowHighlight, .width = 190, .height = 28});
    table.push_back({.name = names::kSlotHighlight, .width = 812, .height = 106});
    table.push_back({.name = names::kSliderKnob, .width = 24, .height = 56});
    for (int i = 0; i < 4; ++i) {
        table.push_back({.name = names::kMedals[i], .width = 80, .height = 80});
        // the float icon keeps a margin on its left for the count beside it
        table.push_back({.name = names::kAbilityIcons[i], .width = i == 0 ? 100 : 64, .height = 64});
        // exits stand on their tile and reach half a tile above it
        table.push_back({.name = names::kExitMedals[i], .width = 64, .height = 96});
    }
    for (int i = 0; i < 3; ++i) table.push_back({.name = names::kClocks[i], .width = 130, .height = 88});
    table.push_back({.name = names::kExitSingle, .width = 64, .height = 96});
    table.push_back({.name = names::kFish, .width = 64, .height = 64});
    // Backgrounds: one picture, or pieces whose columns share widths and rows heights.
    table.push_back({.name = names::kBackgroundWorld1, .width = 1536, .height = 768});
    table.push_back({.name = names::kBackgroundWorld5, .width = 1024, .height = 768});
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            table.push_back({.name = names::BackgroundPiece(names::kBackgroundWorld24Prefix, r, c), .width = 512,
                             .height = 384});
        for (int c = 0; c < 2; ++c)
            table.push_back({.name = names::BackgroundPiece(names::kBackgroundWorld3Prefix, r, c), .width = 1024,
                             .height = 384});
    }
    // Tilesets (content/world/tileset<N>.manifest): a fill tile, the break and crumble strips.
    for (int t = 1; t <= 5; ++t) {
        table.push_back({.name = names::TileBlock(t, 1), .width = 64, .height = 64});
        table.push_back({.name = names::TileBlock(t, 108), .height = 64, .cellWidth = 64, .cellHeight = 64, .cells = 6,
                         .oneRow = true});
        table.push_back({.name = names::TileBlock(t, 109), .height = 64, .cellWidth = 64, .cellHeight = 64,
                         .cells = 10, .oneRow = true});
    }
    // Other areas: add the expectations of your pictures here.
    return table;
}

TEST(BuiltContent, EveryFixedFileExistsAndEveryPictureDecodes) {
    for (const std::string& name : names::AllFixedFiles()) {
        SCOPED_TRACE(name);
        std::string path = DataPath(name);
        std::error_code ec;
        ASSERT_TRUE(fs::is_regular_file(path, ec)) << "missing from " << SKIVVLE_BUILD_DATA;
        EXPECT_GT(fs::file_size(path, ec), 0u);
        if (!IsPicture(name)) continue;
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(DecodeImageFile(path, image, error)) << error;
    }
}

TEST(BuiltContent, PicturesHaveTheSizesAndCellsTheGameExpects) {
    for (const Expectation& e : Expectations()) {
        SCOPED_TRACE(e.name);
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(DataPath(e.name), image, error)) << error;
        if (e.width) {
            EXPECT_EQ(image.width, e.width);
        }
        if (e.height) {
            EXPECT_EQ(image.height, e.height);
        }
        if (e.cellWidth == 0) continue;
        EXPECT_EQ(image.width % e.cellWidth, 0) << "width " << image.width << " is not whole cells";
        EXPECT_EQ(image.height % e.cellHeight, 0) << "height " << image.height << " is not whole cells";
        int columns = image.width / e.cellWidth, rows = image.height / e.cellHeight;
        if (e.oneRow) {
            EXPECT_GE(columns, e.cells);
        } else {
            EXPECT_GE(columns * rows, e.cells);
        }
    }
}

// The game stretches each hero strip's cell over its own screen rectangle;
// whatever the strip, Wemble must come out the same size on screen. His belly
// is the measure: its area turns with him, so a slide or a flip counts too.
TEST(BuiltContent, WembleIsTheSameSizeOnScreenInEveryPose) {
    struct Pose {
        int strip, frame, cell, cellH, screenW, screenH;
    };
    const Pose stand{0, 0, 128, 128, 64, 64};
    const Pose poses[] = {
        {2, 7, 128, 128, 88, 84},  // umbrella open
        {5, 0, 192, 192, 88, 84},  // floating
        {7, 2, 192, 192, 88, 84},  // hanging
        {8, 5, 154, 128, 78, 64},  // sliding
        {10, 8, 150, 150, 64, 64},  // dizzy
        {11, 4, 250, 250, 64, 64},  // swinging the umbrella
    };
    auto bellyOnScreen = [](const Pose& p) {
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(DecodeImageFile(DataPath(names::HeroStrip(p.strip)), image, error)) << error;
        int n = 0;
        for (int y = 0; y < p.cellH && y < image.height; ++y)
            for (int x = p.frame * p.cell; x < (p.frame + 1) * p.cell && x < image.width; ++x) {
                uint32_t c = image.pixels[size_t(y) * image.width + x];
                int a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                n += a > 200 && r > 225 && g > 225 && b > 215;
            }
        return n * double(p.screenW) * p.screenH / (double(p.cell) * p.cellH);
    };
    double standing = bellyOnScreen(stand);
    ASSERT_GT(standing, 200.0);
    for (const Pose& p : poses) {
        SCOPED_TRACE("strip " + std::to_string(p.strip) + " frame " + std::to_string(p.frame));
        double ratio = bellyOnScreen(p) / standing;
        EXPECT_GT(ratio, 0.8);
        EXPECT_LT(ratio, 1.3);
    }
}

// Every shipped picture within the bound of its use (so none is ever shrunk
// at load), and its header giving the size that decoding gives, which is all
// the null renderer reads.
TEST(BuiltContent, PicturesFitTheirBoundsAndTheirHeadersTellTheirSizes) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SKIVVLE_BUILD_DATA)) {
        const std::string relative = fs::relative(entry.path(), SKIVVLE_BUILD_DATA).string();
        if (!entry.is_regular_file() || !IsPicture(relative)) continue;
        std::string name;
        for (char c : relative) name += (c == '/') ? '\\' : c;
        SCOPED_TRACE(name);
        DecodedImage header, image;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(entry.path().string(), header, error, true)) << error;
        ASSERT_TRUE(DecodeImageFile(entry.path().string(), image, error)) << error;
        EXPECT_EQ(header.width, image.width);
        EXPECT_EQ(header.height, image.height);
        EXPECT_TRUE(header.pixels.empty());
        const names::PictureLimit limit = names::PictureLimitOf(name);
        EXPECT_LE(image.width, limit.width) << "a " << limit.role;
        EXPECT_LE(image.height, limit.height) << "a " << limit.role;
        ++pictures;
    }
    EXPECT_GT(pictures, 600);
}

TEST(BuiltContent, TheMarkerListsEveryFixedFile) {
    std::ifstream in(std::string(SKIVVLE_BUILD_DATA) + "/content.manifest");
    ASSERT_TRUE(in) << "no content.manifest in " << SKIVVLE_BUILD_DATA;
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);) listed.insert(line);
    for (const std::string& name : names::AllFixedFiles()) EXPECT_TRUE(listed.count(name)) << name;
}

// How far (x, y) lies outside a rounded rectangle (negative: inside).
double OutsideBy(double x, double y, int w, int h, double r) {
    const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const double dx = x - cx, dy = y - cy;
    if (dx == 0 && dy == 0) return -std::min({x, y, w - x, h - y});
    return std::hypot(dx, dy) - r;
}

// The rounded panels and menus, whose JPEGs have square corners: their masks
// leave nothing outside the rim's rounded edge and keep everything inside it.
TEST(PanelShape, NothingShowsOutsideARoundedPanelAndItsInsideIsWhole) {
    struct Panel {
        const char* colour;
        const char* mask;
        double radius;
    };
    const Panel panels[] = {{names::kOptionsPanel, names::kOptionsPanelAlpha, 26},
                            {names::kLevelMenu, names::kLevelMenuAlpha, 22},
                            {names::kWorldMenu, names::kWorldMenuAlpha, 22}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.mask);
        DecodedImage colour, mask;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(DataPath(p.colour), colour, error)) << error;
        ASSERT_TRUE(DecodeImageFile(DataPath(p.mask), mask, error)) << error;
        ASSERT_EQ(mask.width, colour.width);
        ASSERT_EQ(mask.height, colour.height);
        int shown = 0, holes = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const double out = OutsideBy(x + 0.5, y + 0.5, mask.width, mask.height, p.radius);
                const uint32_t grey = mask.pixels[size_t(y) * mask.width + x] & 0xFF;
                if (out > 1.0 && grey != 0) ++shown;
                if (out < -1.0 && grey != 255) ++holes;
            }
        }
        EXPECT_EQ(shown, 0) << "pixels outside the rounded edge that would show";
        EXPECT_EQ(holes, 0) << "pixels inside the panel that would not";
    }
}

}  // namespace
