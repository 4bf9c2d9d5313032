// Drawing: the end screen's capture when the kit runs two ticks per frame,
// and the placement of backgrounds and their pieces.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/game_context.h"
#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/settings.h"
#include "common/shared_resources.h"
#include "level/ghost_run.h"
#include "level/level_loader.h"
#include "level/multi_image.h"
#include "level_harness.h"
#include "platform/image_codecs.h"
#include "player/player.h"

namespace {

namespace fs = std::filesystem;

ImageX* solid(int w, int h, uint32_t colour) {
    auto* image = new ImageX();
    image->SetPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
    return image;
}

uint32_t screenAt(int x, int y) { return GameX.Screen()->Pixels()[y * GameX.GetWidth() + x]; }
int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }

// The best run's ghost: the player's own picture, blue and see-through, at the
// pose of the level's clock; after the end of its run it fades and is gone.
TEST(LevelDraw, TheGhostIsATranslucentPenguinThatFadesAfterItsRun) {
    KitSession kit(true);
    auto level = loadedLevel(kit, plainMap(20, 12));
    GameSettings().Override("ghost", "on");
    ImageX strips[kPlayerAnimations];
    strips[ANIM_STAND].SetPixels(128, 128, std::vector<uint32_t>(128 * 128, 0xFFFFFFFF));
    level->player->images = strips;
    level->countdown = 0;
    placePlayer(*level, 2, 10);
    level->ghost = std::make_unique<GhostRun>();
    level->ghost->poses.assign(30, PenguinPose{7, 10, ANIM_STAND, 0, 1, 0});
    level->ghost->poses[10].x = 9;  // where it is ten ticks in
    auto ghostPixel = [&](float ticks, float x) {
        level->elapsedTicks = ticks;
        level->draw();
        return screenAt(static_cast<int>((x - level->viewX()) * 64) + 32,
                        static_cast<int>((10 - level->viewY()) * 64) + 32);
    };
    const uint32_t background = ghostPixel(10, 4);
    const uint32_t atTen = ghostPixel(10, 9);
    EXPECT_NE(atTen, background);
    EXPECT_GT(atTen & 0xFF, static_cast<uint32_t>(red(atTen)));  // a cool tint
    EXPECT_LT(atTen & 0xFF, 200u);                             // and see-through
    EXPECT_EQ(ghostPixel(11, 9), background);                  // it moved on
    const uint32_t ended = ghostPixel(29, 7);
    const uint32_t fading = ghostPixel(29 + 20, 7);
    EXPECT_LT(fading & 0xFF, ended & 0xFF);
    EXPECT_GT(fading & 0xFF, background & 0xFF);
    EXPECT_EQ(ghostPixel(29 + 200, 7), background);
    GameSettings().Override("ghost", "off");
    EXPECT_EQ(ghostPixel(10, 9), background);
    GameSettings().Reset();
    level->player->images = nullptr;
}

// With two ticks before every frame, the second tick after the exit would
// darken whatever the snapshot held before: the end screen must still show
// the exit's own frame, darkened.
TEST(LevelDraw, EndScreenShowsTheExitFrameUnderCatchUp) {
    KitSession kit(true);
    auto level = loadedLevel(kit, plainMap(20, 12));
    level->countdown = 0.5f;
    std::unique_ptr<ImageX> redTile(solid(64, 64, 0xFFFF0000));
    level->tileAt(4, 3).blockImage = redTile.get();
    level->tileAt(4, 3).kind = KIND_SOLID;
    // An old snapshot (the pause menu's, say) in green.
    ImageX* snapshot = &Shared()->snapshot;
    for (int i = 0; i < snapshot->GetWidth() * snapshot->GetHeight(); ++i) snapshot->Pixels()[i] = 0xFF00FF00;

    // The exit comes on the tick before a multiple of 10 (the counter moves
    // before each update), so the catch-up tick would darken at once.
    while ((kit.tickCount() + 2) % 10 != 0) {
        kit.tick(*level);
        level->draw();
    }
    placePlayer(*level, level->exits[0][0] + 0.1f, level->exits[0][1]);
    // The camera moves on the exit's tick and then stands still.
    int sx = 0;
    int sy = 0;
    int frames = 0;
    while (level->endPhase != EndPhase::Messages && frames < 200) {
        kit.tick(*level);
        kit.tick(*level);
        level->draw();
        ++frames;
        if (frames == 1) {
            sx = static_cast<int>((4 - level->cameraX) * 64) + 32;
            sy = static_cast<int>((3 - level->cameraY) * 64) + 32;
            EXPECT_NE(level->result, 0);
            EXPECT_EQ(level->darkness, 1.0f);  // the catch-up tick waited for the capture
            EXPECT_EQ(red(snapshot->Pixels()[sy * 1024 + sx]), 255);
        }
        if (frames == 10) {
            const uint32_t p = screenAt(sx, sy);
            EXPECT_GT(red(p), 0);
            EXPECT_LT(red(p), 255);
            EXPECT_EQ(green(p), 0);
            EXPECT_LT(level->darkness, 1.0f);
        }
    }
    EXPECT_EQ(level->endPhase, EndPhase::Messages);
    level->tileAt(4, 3).blockImage = nullptr;
}

// The count-down picture for each second, centred at (W / 2 + 25, H / 2 - 30).
TEST(LevelDraw, CountdownPictures) {
    KitSession kit(true);
    auto level = loadedLevel(kit, plainMap(20, 12));
    const uint32_t colours[4] = {0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFFFF00FFu};  // go, 1, 2, 3
    for (int i = 0; i < 4; ++i) {
        level->countdownImages[i].SetPixels(8, 8, std::vector<uint32_t>(64, colours[i]));
    }
    struct Case {
        float countdown;
        bool tutorial;
        int shown;  // -1: none
    };
    for (const Case& c : {Case{3.99f, false, 3}, Case{4.0f, false, -1}, Case{2.5f, false, 2}, Case{1.0f, false, 1},
                          Case{0.5f, false, 0}, Case{0.0f, false, -1}, Case{-0.01f, false, -1},
                          Case{0.5f, true, -1}}) {
        level->countdown = c.countdown;
        level->isTutorial = c.tutorial ? 1 : 0;
        level->draw();
        const uint32_t p = screenAt(1024 / 2 + 25, 768 / 2 - 30);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p == colours[i], i == c.shown) << c.countdown << " picture " << i;
    }
}

// The medal HUD's fish count sits beside the fish, not over it: drawn with the
// game's own fish and glyph sheet, the count's pixels and the fish's never meet.
TEST(LevelDraw, FishCountDoesNotCoverTheFish) {
    KitSession kit(true, SKIVVLE_BUILD_DATA);
    ImageX glyphs;
    glyphs.Load(names::kFont);
    if (glyphs.IsEmpty()) GTEST_SKIP() << "no built glyph sheet in " << SKIVVLE_BUILD_DATA;
    auto level = loadedLevel(kit, medalMap(20, 12));
    ASSERT_NE(Context().fishImage, nullptr);
    ASSERT_FALSE(Context().fishImage->IsEmpty());
    level->fishCollected = 50;
    ImageX* fish = Context().fishImage;
    auto hud = [&](bool withFish, bool withText) {
        Context().fishImage = withFish ? fish : nullptr;
        GameX.SetFontImage(withText ? &glyphs : nullptr, 16);
        GameX.ClearScreen();
        level->drawHud();
        std::vector<uint32_t> pixels(GameX.Screen()->Pixels(), GameX.Screen()->Pixels() + 1024 * 768);
        return pixels;
    };
    const auto all = hud(true, true), noText = hud(true, false), bare = hud(false, false);
    Context().fishImage = fish;
    GameX.SetFontImage(nullptr, 16);
    int textPixels = 0, overlap = 0;
    for (int y = 60; y < 140; ++y) {
        for (int x = 1024 - 140; x < 1024; ++x) {
            const size_t i = static_cast<size_t>(y) * 1024 + x;
            const bool text = all[i] != noText[i], fishHere = noText[i] != bare[i];
            textPixels += text;
            overlap += text && fishHere;
        }
    }
    EXPECT_GT(textPixels, 50);
    EXPECT_EQ(overlap, 0);
}

// The time's-up line sits at the foot of the screen, where the snow is: over a
// white screen its letters must still stand out.
TEST(LevelDraw, TimesUpLineReadsOverSnow) {
    KitSession kit(true, SKIVVLE_BUILD_DATA);
    ImageX glyphs;
    glyphs.Load(names::kFont);
    if (glyphs.IsEmpty()) GTEST_SKIP() << "no built glyph sheet in " << SKIVVLE_BUILD_DATA;
    GameX.SetFontImage(&glyphs, 16);
    auto level = loadedLevel(kit, medalMap(20, 12));
    level->timeLimit = 10;
    level->elapsedTicks = 11 * 60;
    GameX.FillScreen(255, 255, 255, 255);
    level->drawHud();
    GameX.SetFontImage(nullptr, 16);
    int dark = 0;
    for (int y = 768 - 30; y < 768 - 4; ++y) {
        for (int x = 350; x < 900; ++x) dark += red(screenAt(x, y)) < 100;
    }
    EXPECT_GT(dark, 300);
}

struct BackgroundCase {
    int pictureW, pictureH, depth, levelHeight;
    float cameraX, cameraY;
    int firstX;  // where the first copy starts
    int topY;    // the first row the picture covers
};

// A picture whose left half is red and right half blue, so the start of a copy shows.
ImageX* halves(int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = x < w / 2 ? 0xFFFF0000 : 0xFF0000FF;
    }
    auto* image = new ImageX();
    image->SetPixels(w, h, std::move(pixels));
    return image;
}

TEST(LevelDraw, BackgroundPlacement) {
    const BackgroundCase cases[] = {
        {1024, 768, 15, 12, 0, 0, 0, 0},       // s = 0: no vertical movement
        {1024, 768, 15, 12, 15, 0, -64, 0},    // 64 pixels left at cameraX 15 with k 15
        {256, 200, 15, 12, 0, 0, 0, 568},      // the camera at the bottom: the bottom edges meet
        {256, 384, 2, 12, 0, 0, 0, 0},         // h x k = H: s taken as 0
    };
    KitSession kit(true);
    for (const BackgroundCase& c : cases) {
        auto level = loadedLevel(kit, plainMap(40, c.levelHeight));
        level->background = std::make_unique<MultiImage>(1, 1);
        level->background->setPiece(0, 0, halves(c.pictureW, c.pictureH));
        level->backgroundDepth = c.depth;
        level->cameraX = c.cameraX;
        level->cameraY = c.cameraY;
        GameX.ClearScreen();
        const uint32_t clear = screenAt(10, 10);
        level->drawBackground();
        const int probeX = c.firstX + c.pictureW / 2;  // first blue column of the first copy
        EXPECT_EQ(screenAt(probeX < 0 ? 0 : probeX, c.topY) & 0xFF, 0xFF) << c.pictureW << " " << c.cameraX;
        EXPECT_EQ(red(screenAt(probeX - 1 < 0 ? 0 : probeX - 1, c.topY)), probeX - 1 < 0 ? 0 : 255);
        if (c.topY > 0) {
            EXPECT_EQ(screenAt(10, c.topY - 1), clear) << "nothing above the picture";
        }
    }
}

// The frame is cleared only where the background would not hide it: a
// translucent picture, or a grid with a short piece, shows black beneath,
// never the frame before.
TEST(LevelDraw, BackgroundsThatShowThroughStartFromBlack) {
    struct Case {
        const char* what;
        uint32_t top, bottom;  // colours of the pieces of row 0 and row 1
        int lastHeight;        // of piece (1, 1)
        uint32_t expectAt10x10, expectAt600x700;
    };
    const Case cases[] = {
        {"opaque grid", 0xFF0000FF, 0xFF00FF00, 400, 0xFF0000FF, 0xFF00FF00},
        {"translucent piece", 0x800000FF, 0xFF00FF00, 400, 0xFF000080, 0xFF00FF00},
        {"short piece", 0xFF0000FF, 0xFF00FF00, 200, 0xFF0000FF, 0xFF000000},
    };
    KitSession kit(true);
    for (const Case& c : cases) {
        auto level = loadedLevel(kit, plainMap(40, 12));
        level->background = std::make_unique<MultiImage>(2, 2);
        level->background->setPiece(0, 0, solid(512, 400, c.top));
        level->background->setPiece(1, 0, solid(512, 400, c.top));
        level->background->setPiece(0, 1, solid(512, 400, c.bottom));
        level->background->setPiece(1, 1, solid(512, c.lastHeight, c.bottom));
        level->backgroundDepth = 15;
        GameX.FillScreen(255, 0, 0, 255);  // the frame before
        level->drawBackground();
        EXPECT_EQ(screenAt(10, 10), c.expectAt10x10) << c.what;
        EXPECT_EQ(screenAt(600, 700), c.expectAt600x700) << c.what;
    }
}

TEST(LevelDraw, EmptyOrMissingBackgroundsDrawNothing) {
    KitSession kit(true);
    for (int world : {0, 1, 6, -3}) {
        MapData map = plainMap(20, 12);
        auto level = std::make_unique<Level>(streamOf(encodeMap(map)), 0, nullptr, nullptr, world);
        loadFully(kit, *level);
        EXPECT_EQ(level->background == nullptr, world != 1) << world;
        GameX.ClearScreen();
        const uint32_t clear = screenAt(500, 400);
        level->drawBackground();  // world 1's picture is missing here: width 0
        EXPECT_EQ(screenAt(500, 400), clear);
    }
}

// The background is not drawn where blocks will replace its pixels:
// the rows of their pictures that are wholly opaque, at their foot. Nothing
// of the frame before shows anywhere (drawn over magenta or over green, the
// frames are the same), and a clipped background draw lays down exactly the
// pixels of the whole one.
TEST(LevelDraw, BlocksHideTheBackgroundWithoutShowingTheFrameBefore) {
    KitSession kit(true);
    auto level = loadedLevel(kit, plainMap(40, 12));
    level->countdown = 0;
    level->background = std::make_unique<MultiImage>(2, 1);
    level->background->setPiece(0, 0, halves(700, 900));
    level->background->setPiece(1, 0, solid(500, 900, 0xFF208040));
    level->backgroundDepth = 15;
    // Two frames a picture; in each, ten translucent rows on top and opaque rows below.
    auto block = [](uint32_t foot, bool lastRowTranslucent) {
        std::vector<uint32_t> px(128 * 64, foot);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 128; ++x) px[static_cast<size_t>(y) * 128 + x] = 0x80FFFFFFu;
        if (lastRowTranslucent)
            for (int x = 0; x < 128; ++x) px[63 * 128 + x] = 0x40000000u;
        auto image = std::make_unique<ImageX>();
        image->SetPixels(128, 64, std::move(px));
        return image;
    };
    const auto ground = block(0xFF806040u, false), thin = block(0xFF404080u, true);
    ImageX door;
    door.SetPixels(64, 128, std::vector<uint32_t>(64 * 128, 0xFF102030u));
    struct Placed {
        int x, y;
        ImageX* image;
        int frame, hitAngle;
        uint8_t kind;
    };
    const Placed placed[] = {
        {4, 6, ground.get(), 1, 0, KIND_SOLID},     {5, 6, ground.get(), 0, 180, KIND_SOLID},  // mirrored
        {6, 6, ground.get(), 0, -90, KIND_SOLID},   // turned: its rows are not the picture's
        {7, 6, ground.get(), 2, 0, KIND_SOLID},     // a frame past the picture draws nothing
        {8, 6, thin.get(), 0, 0, KIND_SOLID},       // its last row lets the background through
        {9, 6, &door, 0, 0, KIND_SOLID},            // taller than a tile
        {10, 6, ground.get(), 0, 0, KIND_PASSABLE}, // drawn behind the actors
        {11, 6, ground.get(), 0, 0, KIND_SLOPE_UP_RIGHT},
        {3, 2, ground.get(), 0, 0, KIND_SOLID},     {21, 9, ground.get(), 1, 0, KIND_SOLID},  // at the edges
    };
    for (const Placed& p : placed) {
        Tile& tile = level->tileAt(p.x, p.y);
        tile.blockImage = p.image;
        tile.frame = p.frame;
        tile.hitAngle = p.hitAngle;
        tile.kind = p.kind;
    }
    const int screenW = GameX.GetWidth(), screenH = GameX.GetHeight();
    auto frame = [&](int r, int g, int b) {
        GameX.FillScreen(r, g, b, 255);
        level->draw();
        return std::vector<uint32_t>(GameX.Screen()->Pixels(), GameX.Screen()->Pixels() + screenW * screenH);
    };
    for (const float camera : {3.0f, 3.37f, 4.9f}) {
        level->cameraX = camera;
        level->cameraY = 0.41f;
        const auto overMagenta = frame(255, 0, 255);
        EXPECT_FALSE(level->cover_.empty()) << "the blocks hid some of the background at " << camera;
        EXPECT_TRUE(overMagenta == frame(0, 255, 0)) << "the frame before shows through at " << camera;
    }

    // Cut into bands and columns, the background is the whole background.
    GameX.ClearScreen();
    level->background->draw(-300, -50);
    const std::vector<uint32_t> whole(GameX.Screen()->Pixels(), GameX.Screen()->Pixels() + screenW * screenH);
    GameX.FillScreen(255, 0, 255, 255);
    for (const int top : {0, 100, 437})
        for (const int left : {0, 64, 395, 401, 700})
            level->background->draw(-300, -50, left, top, left == 700 ? screenW : left + 64 + left % 7,
                                    top == 437 ? screenH : top + 100 + top % 337);
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            const uint32_t p = screenAt(x, y);
            ASSERT_TRUE(p == whole[static_cast<size_t>(y) * screenW + x] || p == 0xFFFF00FFu) << x << "," << y;
        }
    EXPECT_EQ(screenAt(400, 150), whole[150 * static_cast<size_t>(screenW) + 400]);
}

// Piece names are row first: the piece of column c, row r comes from "_r_c.jpg".
TEST(LevelDraw, PiecesLoadRowFirst) {
    const fs::path data = fs::temp_directory_path() / "skivvle-level-pieces";
    fs::remove_all(data);
    fs::create_directories(data / "Images" / "Backgrounds" / "l3");
    const int widths[2] = {100, 50};
    const int heights[2] = {30, 20};
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            std::unique_ptr<ImageX> piece(solid(widths[c], heights[r], 0xFF102030));
            const std::string name = "img_" + std::to_string(r) + "_" + std::to_string(c) + ".jpg";
            ASSERT_TRUE(WritePng(*piece, (data / "Images" / "Backgrounds" / "l3" / name).string()));
        }
    }
    KitSession kit(true, data.string());
    auto level = std::make_unique<Level>(streamOf(encodeMap(plainMap(20, 12))), 0, nullptr, nullptr, 3);
    loadFully(kit, *level);
    ASSERT_NE(level->background, nullptr);
    EXPECT_EQ(level->backgroundDepth, 15);
    EXPECT_EQ(level->background->piece(1, 0)->GetWidth(), 50);
    EXPECT_EQ(level->background->piece(1, 0)->GetHeight(), 30);
    EXPECT_EQ(level->background->piece(0, 1)->GetWidth(), 100);
    EXPECT_EQ(level->background->piece(0, 1)->GetHeight(), 20);
    EXPECT_EQ(level->background->getWidth(), 150);
    EXPECT_EQ(level->background->getHeight(), 50);
    level.reset();
    fs::remove_all(data);
}

// Drawing changes nothing the update reads: with one frame or three after
// every tick, through the pause menu and the whole end sequence, each tick
// returns the same code in the same phase of the end.
TEST(LevelDraw, ExtraFramesChangeNoTick) {
    struct Step {
        int code;
        EndPhase phase;
        float darkness;
        int endTicks;
        bool menu;
        bool operator==(const Step&) const = default;
    };
    auto play = [](int framesPerTick) {
        KitSession kit;
        auto level = loadedLevel(kit, plainMap(20, 3));
        level->countdown = 0.5f;
        std::vector<Step> steps;
        for (int t = 0; t < 1200 && (steps.empty() || steps.back().code == 0); ++t) {
            if (t == 5 || t == 12) kit.press(KEY_ESCAPE);
            if (t == 20) placePlayer(*level, level->exits[0][0] + 0.1f, level->exits[0][1]);
            const int code = kit.tick(*level);
            for (int f = 0; f < framesPerTick; ++f) level->draw();
            steps.push_back({code, level->endPhase, level->darkness, level->endTicks, level->menuOpen != 0});
        }
        return steps;
    };
    const std::vector<Step> once = play(1);
    EXPECT_TRUE(once[6].menu);
    EXPECT_FALSE(once[13].menu);
    EXPECT_EQ(once.back().code, ACTION_EXIT_PLATINUM);
    EXPECT_TRUE(once == play(3));
}

}  // namespace
