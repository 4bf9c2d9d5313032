// The loader: its thirteen steps, what it loads and shares, the camera's
// start, refusing broken or missing maps, and destruction at any step.
#include <gtest/gtest.h>

#include "common/game_context.h"
#include "common/action_codes.h"
#include "effects/snowfall.h"
#include "enemy/bear.h"
#include "level/level_loader.h"
#include "level_harness.h"
#include "player/player.h"

namespace {

MapData picturesMap() {
    MapData map = medalMap(6, 4);
    map.header.foreCount = 4;
    map.header.blockCount = 3;
    map.tile(0, 0).fore = 2;
    map.tile(3, 1).fore = 2;
    map.tile(4, 1).decor = 2;
    map.tile(1, 0).block = 1;
    map.tile(0, 1).block = 1;
    map.tile(5, 0).kind = KIND_CRUMBLING;
    map.tile(5, 1).kind = KIND_BREAKABLE;
    map.tile(5, 2).fish = 3;
    return map;
}

TEST(LevelLoader, ThirteenStepsTakeFourteenUpdates) {
    KitSession kit;
    Level level(streamOf(encodeMap(picturesMap())), 2, nullptr, nullptr, 1);
    ASSERT_NE(level.loader, nullptr);
    EXPECT_EQ(level.loader->step, 0);
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(kit.tick(level), 0);
        ASSERT_NE(level.loader, nullptr) << i;
        EXPECT_EQ(level.loader->step, i);
    }
    EXPECT_EQ(kit.tick(level), 0);
    EXPECT_EQ(level.loader, nullptr);
    EXPECT_FLOAT_EQ(level.countdown, 4.0f);
    EXPECT_EQ(level.endPhase, EndPhase::Playing);
    EXPECT_EQ(level.player->umbrellaLevel, 2);
    EXPECT_EQ(level.player->width, 0.75f);
    EXPECT_EQ(level.player->height, 1.0f);
}

TEST(LevelLoader, PicturesAreSharedPerIndexAndLoadedOncePerLayer) {
    KitSession kit;
    auto level = loadedLevel(kit, picturesMap());
    ASSERT_EQ(level->loader, nullptr);
    ASSERT_EQ(level->foreImageCount, 4);
    ASSERT_EQ(level->blockImageCount, 3);
    // Index 2 is loaded once for the foreground and once for decoration.
    ASSERT_NE(level->foreImages[2], nullptr);
    ASSERT_NE(level->decorImages[2], nullptr);
    EXPECT_NE(level->foreImages[2], level->decorImages[2]);
    EXPECT_EQ(level->tileAt(0, 0).foreImage, level->foreImages[2].get());
    EXPECT_EQ(level->tileAt(3, 1).foreImage, level->foreImages[2].get());
    EXPECT_EQ(level->tileAt(4, 1).decorImage, level->decorImages[2].get());
    EXPECT_EQ(level->tileAt(1, 0).blockImage, level->tileAt(0, 1).blockImage);
    // Unused indices stay unloaded; index 0 is no picture.
    EXPECT_EQ(level->foreImages[1], nullptr);
    EXPECT_EQ(level->foreImages[3], nullptr);
    EXPECT_EQ(level->blockImages[2], nullptr);
    EXPECT_EQ(level->tileAt(1, 1).foreImage, nullptr);
    // Counters of the blocks that break or crumble, fish, coordinates.
    EXPECT_EQ(level->tileAt(5, 0).counter, 30);
    EXPECT_EQ(level->tileAt(5, 1).counter, 35);
    EXPECT_EQ(level->tileAt(5, 2).hasFish, 1);
    EXPECT_EQ(level->tileAt(4, 3).x, 4);
    EXPECT_EQ(level->tileAt(4, 3).y, 3);
    // Exit pictures sit on their tiles.
    for (int e = 0; e < 4; ++e) {
        ASSERT_NE(level->exitImages[e], nullptr);
        EXPECT_EQ(level->tileAt(level->exits[e][0], level->exits[e][1]).blockImage, level->exitImages[e].get()) << e;
    }
    EXPECT_EQ(level->tileset, 1);
    EXPECT_NE(Context().fishImage, nullptr);
}

TEST(LevelLoader, BearsAndTheirTwentyFrames) {
    KitSession kit;
    MapData none = plainMap(4, 3);
    auto empty = loadedLevel(kit, none);
    EXPECT_EQ(empty->bearCount, 0);
    EXPECT_EQ(empty->exitImages[1], nullptr);
    empty.reset();

    MapData two = plainMap(8, 4);
    two.header.bearCount = 2;
    two.bears = {BearRecord{2, 1, 3, 0}, BearRecord{5, 0, 1, 0}};
    auto level = loadedLevel(kit, two);
    ASSERT_EQ(level->bearCount, 2);
    EXPECT_EQ(level->bears[0]->tileX, 2);
    EXPECT_EQ(level->bears[0]->kind, 3);
    EXPECT_EQ(level->bears[0]->images, level->bearFrames[3]);
    EXPECT_EQ(level->bears[1]->tileY, 0);
    EXPECT_EQ(level->bears[1]->width, 2.0f);
    EXPECT_EQ(level->bears[1]->images, level->bearFrames[1]);
}

TEST(LevelLoader, CameraStartsCentredOnTheStartAndClamped) {
    struct Case {
        int w, h, startX, startY;
        float cameraX, cameraY;
    };
    const Case cases[] = {
        {100, 50, 50, 25, 42, 19},  // centred: 8 columns and 6 rows before the start
        {100, 50, 3, 2, 0, 0},      // left and top edges
        {100, 50, 99, 49, 84, 38},  // right and bottom edges
        {16, 12, 15, 11, 0, 0},     // exactly one screen
    };
    KitSession kit;
    for (const Case& c : cases) {
        MapData map = plainMap(c.w, c.h);
        map.header.startX = static_cast<int16_t>(c.startX);
        map.header.startY = static_cast<int16_t>(c.startY);
        auto level = loadedLevel(kit, map);
        EXPECT_EQ(level->cameraX, c.cameraX) << c.startX;
        EXPECT_EQ(level->cameraY, c.cameraY) << c.startY;
        EXPECT_GT(level->snow->count, 0);
    }
}

// A broken map stops loading at its second step and says why; the level
// answers the next key press, or 5 seconds, with the way back to the map.
TEST(LevelLoader, BrokenOrMissingMapsAreRefused) {
    KitSession kit;
    MapData badExit = plainMap(5, 3);
    badExit.exits[0][0] = 5;
    MapData badBear = plainMap(5, 3);
    badBear.header.bearCount = 1;
    badBear.bears = {BearRecord{1, 1, 9, 0}};
    std::vector<uint8_t> shortFile = encodeMap(plainMap(5, 3));
    shortFile.resize(60);

    struct Case {
        const char* what;
        std::FILE* file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "missing"},
        {"empty", streamOf({}), "empty"},
        {"exit", streamOf(encodeMap(badExit)), "exit (5, 1) is outside"},
        {"bear kind", streamOf(encodeMap(badBear)), "kind 9"},
        {"short", streamOf(shortFile), "ends in tile record"},
    };
    for (const Case& c : cases) {
        Level level(c.file, 0, nullptr, nullptr, 1);
        level.mapName = "Levels\\broken.map";
        EXPECT_EQ(kit.tick(level), 0);
        EXPECT_EQ(kit.tick(level), 0);
        EXPECT_EQ(kit.tick(level), 0) << c.what;
        ASSERT_TRUE(level.isRefused()) << c.what;
        EXPECT_EQ(level.loader->step, 2);
        EXPECT_NE(level.refusal.find(c.reason), std::string::npos) << level.refusal;
        EXPECT_NE(level.refusal.find("Levels\\broken.map"), std::string::npos);
        level.draw();
        EXPECT_EQ(kit.tick(level), 0);
        kit.press(KEY_SPACE);
        EXPECT_EQ(kit.tick(level), ACTION_RETURN_TO_MAP) << c.what;
        EXPECT_EQ(kit.tick(level), ACTION_RETURN_TO_MAP);
    }
    // Without a key the way back comes after 5 seconds.
    Level level(nullptr, 0, nullptr, nullptr, 1);
    for (int i = 0; i < 3; ++i) kit.tick(level);
    int ticks = 1;
    while (kit.tick(level) == 0 && ticks < 1000) ++ticks;
    EXPECT_EQ(ticks, 300);
}

// Under the sanitizers: no leak and no fault, whatever step loading reached.
TEST(LevelLoader, DestroyedAfterAnyStep) {
    KitSession kit;
    MapData map = picturesMap();
    map.header.bearCount = 1;
    map.bears = {BearRecord{1, 1, 0, 0}};
    for (int updates = 0; updates <= 16; ++updates) {
        auto level = std::make_unique<Level>(streamOf(encodeMap(map)), 0, nullptr, nullptr, 3);
        for (int i = 0; i < updates; ++i) kit.tick(*level);
        level->draw();
        level->stopSounds();
        level.reset();
        EXPECT_EQ(Context().fishImage, nullptr) << updates;
    }
}

// A restart builds the new level before the old one is gone.
TEST(LevelLoader, AnOlderLevelLeavesTheNewerFishPicture) {
    KitSession kit;
    auto old = loadedLevel(kit, plainMap(4, 3));
    auto fresh = loadedLevel(kit, plainMap(4, 3));
    ImageX* fish = Context().fishImage;
    ASSERT_NE(fish, nullptr);
    old.reset();
    EXPECT_EQ(Context().fishImage, fish);
    fresh.reset();
    EXPECT_EQ(Context().fishImage, nullptr);
}

TEST(LevelLoader, TileAccessOutsideTheGridReadsSolid) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(2, 2));
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {-30000, 30000}}) {
        Tile& t = level->tileAt(x, y);
        EXPECT_EQ(t.kind, KIND_SOLID);
        EXPECT_FALSE(t.hasFish);
        t.kind = KIND_PASSABLE;  // a caller's write is not remembered
        t.hasFish = 1;
        EXPECT_EQ(level->tileAt(x, y).kind, KIND_SOLID);
    }
    EXPECT_EQ(level->tileAt(1, 0).kind, KIND_PASSABLE);
}

}  // namespace

namespace {

// Garbled maps: random bytes changed in a valid file. Each one either loads
// and plays a few ticks and frames, or is refused; none reads outside its
// data or crashes (run under the sanitizers).
TEST(LevelLoader, GarbledMapsLoadOrAreRefused) {
    KitSession kit;
    MapData map = medalMap(18, 13);
    map.header.foreCount = 3;
    map.header.blockCount = 3;
    map.tile(3, 4).fore = 2;
    map.tile(5, 6).block = 2;
    map.tile(7, 7).kind = KIND_BREAKABLE;
    map.header.bearCount = 2;
    map.bears = {BearRecord{4, 9, 1, 0}, BearRecord{10, 9, 2, 0}};
    const std::vector<uint8_t> valid = encodeMap(map);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int refused = 0;
    for (int run = 0; run < 300; ++run) {
        std::vector<uint8_t> bytes = valid;
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int c = 0; c < changes; ++c) {
            // Mostly the header, where sizes, counts and positions live.
            const size_t at = next() % 3 != 0 ? next() % 45 : next() % bytes.size();
            bytes[at] = static_cast<uint8_t>(next());
        }
        Level level(streamOf(bytes), 4, nullptr, nullptr, 2);
        for (int i = 0; i < 60; ++i) {
            kit.tick(level);
            level.draw();
        }
        refused += level.isRefused() ? 1 : 0;
        EXPECT_TRUE(level.isRefused() || level.loader == nullptr);
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 300);
}

}  // namespace
