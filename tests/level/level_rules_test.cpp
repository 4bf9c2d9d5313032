// The play rules: exits and medals, fish, the time's-up sound, the end
// sequence's timeline, and the continuation of triggered tiles.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/game_context.h"
#include "common/action_codes.h"
#include "level_harness.h"
#include "player/player.h"

namespace {

// Loaded and past the count-down: the next tick is a play tick.
std::unique_ptr<Level> playing(KitSession& kit, const MapData& map) {
    auto level = loadedLevel(kit, map);
    level->countdown = 0.5f;
    return level;
}

void setSeconds(Level& level, int s) { level.elapsedTicks = static_cast<float>(s * 60 - 1); }

void atExit(Level& level, int e) { placePlayer(level, level.exits[e][0] + 0.1f, level.exits[e][1]); }

TEST(LevelRules, MedalExitsAndTheTimeLimit) {
    struct Case {
        int exit;
        int seconds;  // after the tick
        int result;
    };
    const Case cases[] = {
        {2, 60, ACTION_EXIT_GOLD},     {2, 61, 0},  {3, 60, ACTION_EXIT_PLATINUM}, {3, 61, 0},
        {1, 60, ACTION_EXIT_SILVER},   {1, 61, 0},  {0, 61, ACTION_EXIT_BRONZE},   {0, 0, ACTION_EXIT_BRONZE},
    };
    KitSession kit;
    MapData map = medalMap(20, 3);
    for (const Case& c : cases) {
        auto level = playing(kit, map);
        setSeconds(*level, c.seconds);
        atExit(*level, c.exit);
        kit.tick(*level);
        EXPECT_EQ(level->seconds(), c.seconds);
        EXPECT_EQ(level->result, c.result) << "exit " << c.exit << " at " << c.seconds;
    }
}

TEST(LevelRules, OneExitMedalByTime) {
    KitSession kit;
    MapData map = plainMap(20, 3);  // silver 90, gold 60, platinum 40
    for (auto [s, result] : {std::pair{40, 17}, {41, 16}, {60, 16}, {61, 15}, {90, 15}, {91, 14}}) {
        auto level = playing(kit, map);
        setSeconds(*level, s);
        atExit(*level, 0);
        EXPECT_EQ(kit.tick(*level), 0);
        EXPECT_EQ(level->result, result) << s;
    }
}

TEST(LevelRules, PlayerAtAnExitWithinATenthOfATile) {
    KitSession kit;
    auto level = playing(kit, plainMap(20, 3));
    const int16_t exit[2] = {5, 1};
    struct Case {
        float x, y;
        bool at;
    };
    // The box is 0.75 x 1: it must lie inside the tile grown by 0.1 on each side.
    for (const Case& c : {Case{4.9f, 1.0f, true}, Case{4.89f, 1.0f, false}, Case{5.35f, 1.0f, true},
                          Case{5.36f, 1.0f, false}, Case{5.0f, 1.1f, true}, Case{5.0f, 1.11f, false},
                          Case{5.0f, 0.9f, true}, Case{5.0f, 0.89f, false}}) {
        placePlayer(*level, c.x, c.y);
        EXPECT_EQ(level->playerAt(exit), c.at) << c.x << "," << c.y;
    }
}

TEST(LevelRules, AllFishCodeOnlyForExactlyFiftyInAMedalLevel) {
    KitSession kit;
    struct Case {
        bool medal;
        int fish;
        int code;
    };
    for (const Case& c : {Case{true, 50, ACTION_ALL_FISH}, Case{true, 49, 0}, Case{true, 51, 0}, Case{false, 50, 0}}) {
        auto level = playing(kit, c.medal ? medalMap(20, 3) : plainMap(20, 3));
        level->fishCollected = c.fish;
        atExit(*level, 0);
        EXPECT_EQ(kit.tick(*level), c.code) << c.fish;
        EXPECT_NE(level->result, 0);
        level->draw();
        // Never again for the rest of the level.
        for (int i = 0; i < 2000; ++i) {
            const int code = kit.tick(*level);
            ASSERT_NE(code, ACTION_ALL_FISH);
            if (code != 0) break;
        }
    }
}

TEST(LevelRules, TimeUpIsAnnouncedOncePerProgramRun) {
    KitSession kit;  // a fresh context: nothing announced yet
    MapData map = medalMap(20, 3);
    map.timeLimit = 2;
    auto first = playing(kit, map);
    for (int i = 0; i < 119; ++i) kit.tick(*first);
    EXPECT_EQ(first->seconds(), 1);
    EXPECT_FALSE(Context().timeUpAnnounced);
    kit.tick(*first);
    EXPECT_EQ(first->seconds(), 2);
    EXPECT_TRUE(Context().timeUpAnnounced);
    first.reset();
    // A one-exit level never announces; the flag is never cleared.
    EXPECT_TRUE(Context().timeUpAnnounced);
    // An exit reached on the limit's own tick is no announcement: the jingle is the end music then.
    Context().timeUpAnnounced = false;
    auto second = playing(kit, map);
    second->elapsedTicks = 119;
    atExit(*second, 0);
    kit.tick(*second);
    EXPECT_EQ(second->result, ACTION_EXIT_BRONZE);
    EXPECT_FALSE(Context().timeUpAnnounced);
}

// From the exit's tick: ticks until the darkening ends, then until the result.
struct EndTimeline {
    int darkenings = 0;
    int ticksToBlack = 0;
    int ticksToResult = 0;
    int result = 0;
};

EndTimeline finish(KitSession& kit, Level& level, int seconds) {
    EndTimeline t;
    setSeconds(level, seconds);
    atExit(level, 0);
    EXPECT_EQ(kit.tick(level), 0);
    EXPECT_EQ(level.endPhase, EndPhase::AwaitingCapture);
    level.draw();  // takes the capture
    float lastDarkness = level.darkness;
    while (level.endPhase != EndPhase::Messages && t.ticksToBlack < 1000) {
        kit.tick(level);
        level.draw();
        ++t.ticksToBlack;
        if (level.darkness < lastDarkness && level.endPhase == EndPhase::Darkening) ++t.darkenings;
        lastDarkness = level.darkness;
    }
    EXPECT_EQ(level.endTicks, 0);
    while (t.ticksToResult < 2000) {
        ++t.ticksToResult;
        t.result = kit.tick(level);
        level.draw();
        if (t.result != 0) break;
    }
    return t;
}

TEST(LevelRules, EndSequenceTimeline) {
    KitSession kit;
    struct Case {
        int record;
        int seconds;
        int ticksToResult;
    };
    // First finish and equal time wait the full 500; a slower time jumps from -150 to -300.
    for (const Case& c : {Case{INT_MAX, 70, 501}, Case{70, 70, 501}, Case{69, 70, 351}, Case{71, 70, 501}}) {
        auto level = playing(kit, plainMap(20, 3));
        level->recordSeconds = c.record;
        const EndTimeline t = finish(kit, *level, c.seconds);
        EXPECT_EQ(t.darkenings, 24) << c.record;  // the 25th step goes straight to black
        EXPECT_GE(t.ticksToBlack, 241);
        EXPECT_LE(t.ticksToBlack, 250);
        EXPECT_EQ(t.ticksToResult, c.ticksToResult) << c.record;
        EXPECT_EQ(t.result, ACTION_EXIT_SILVER);
    }
}

// The messages wait for the end jingle: a 10-second jingle outlasts the darkening.
TEST(LevelRules, EndSequenceWaitsForTheJingle) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skivvle-level-jingle";
    std::filesystem::create_directories(data / "Music");
    writeSilentWav((data / "Music" / "End Level; Bronze and Silver.wav").string(), 10);
    {
        KitSession kit(false, data.string());
        auto level = playing(kit, plainMap(20, 3));
        const EndTimeline t = finish(kit, *level, 70);
        EXPECT_TRUE(level->jingle.IsLoaded());
        // The jingle ends on the 600th tick after the exit's, which is the
        // first of the 501 that count the messages down.
        EXPECT_EQ(t.ticksToBlack + t.ticksToResult, 599 + 501);
        EXPECT_EQ(t.result, ACTION_EXIT_SILVER);
    }
    std::filesystem::remove_all(data);
}

// With a font whose every glyph is a solid block, text shows as white
// pixels: the medal message from the start of the messages, the time message 150 ticks later.
TEST(LevelRules, EndMessagesShowOnTheirTicks) {
    KitSession kit(true);
    ImageX sheet;
    sheet.SetPixels(16 * 8, 6 * 8, std::vector<uint32_t>(16 * 8 * 6 * 8, 0xFFFFFFFFu));
    GameX.SetFontImage(&sheet, 16);
    auto whiteAt = [](int x, int y) { return GameX.Screen()->Pixels()[y * GameX.GetWidth() + x] == 0xFFFFFFFFu; };
    for (int record : {INT_MAX, 60}) {
        auto level = playing(kit, plainMap(20, 3));
        level->recordSeconds = record;
        setSeconds(*level, 70);
        atExit(*level, 0);
        kit.tick(*level);
        level->draw();
        while (level->endPhase != EndPhase::Messages) {
            kit.tick(*level);
            level->draw();
            if (level->endPhase != EndPhase::Messages) {
                ASSERT_FALSE(whiteAt(110, 115)) << "darkness " << level->darkness;
            }
        }
        EXPECT_TRUE(whiteAt(110, 115));  // the medal message, from the first black frame
        EXPECT_FALSE(whiteAt(60, 215));
        while (level->endTicks < 149) {
            kit.tick(*level);
            level->draw();
        }
        EXPECT_TRUE(whiteAt(110, 115));
        EXPECT_FALSE(whiteAt(60, 215)) << "end tick " << level->endTicks;
        kit.tick(*level);
        level->draw();
        // A new record shows its message from 150; a slower time jumps to
        // 300, where the fade to black begins with the message drawn.
        EXPECT_EQ(level->endTicks, record == INT_MAX ? 150 : 300);
        EXPECT_TRUE(whiteAt(60, 215));
    }
    GameX.SetFontImage(nullptr, 16);
}

TEST(LevelRules, NothingMovesAfterTheExit) {
    KitSession kit;
    auto level = playing(kit, plainMap(40, 3));
    atExit(*level, 0);
    kit.tick(*level);
    const float elapsed = level->elapsedTicks;
    const float camera = level->cameraX;
    for (int i = 0; i < 30; ++i) {
        kit.tick(*level);
        level->draw();
    }
    EXPECT_EQ(level->elapsedTicks, elapsed);
    EXPECT_EQ(level->cameraX, camera);
}

TEST(LevelRules, CountdownAndTutorialStart) {
    KitSession kit;
    auto level = loadedLevel(kit, plainMap(20, 3));
    // Three seconds stand still; the tick that takes the count below 1 plays.
    int ticks = 0;
    while (level->elapsedTicks == 0.0f && ticks < 1000) {
        kit.tick(*level);
        ++ticks;
    }
    EXPECT_GE(ticks, 180);
    EXPECT_LE(ticks, 181);
    EXPECT_LT(level->countdown, 1.0f);

    auto tutorial = loadedLevel(kit, plainMap(20, 3));
    tutorial->isTutorial = 1;
    kit.tick(*tutorial);
    EXPECT_EQ(tutorial->elapsedTicks, 1.0f);
}

TEST(LevelRules, MenuKeyPausesPlayAndResumes) {
    KitSession kit;
    auto level = playing(kit, plainMap(20, 3));
    kit.press(KEY_ESCAPE);
    kit.tick(*level);
    EXPECT_TRUE(level->menuOpen);
    const float elapsed = level->elapsedTicks;
    EXPECT_TRUE(level->capture.pending(FrameCapture::kMenu));
    level->draw();
    EXPECT_FALSE(level->capture.pending());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kit.tick(*level), 0);
    EXPECT_EQ(level->elapsedTicks, elapsed);
    kit.press(KEY_ESCAPE);
    EXPECT_EQ(kit.tick(*level), 0);
    EXPECT_FALSE(level->menuOpen);
    kit.tick(*level);
    EXPECT_EQ(level->elapsedTicks, elapsed + 1);
}

// Triggered tiles advance only within 10 tiles of the player, clamped to the grid.
TEST(LevelRules, ContinuationWindow) {
    KitSession kit;
    auto level = playing(kit, plainMap(40, 30));
    placePlayer(*level, 20, 15);
    const int columns[] = {0, 9, 10, 30, 31, 39};
    for (int x : columns) {
        Tile& t = level->tileAt(x, 15);
        t.kind = KIND_CRUMBLING;
        t.counter = 20;
        t.triggered = 1;
    }
    Tile& above = level->tileAt(20, 4);
    above.kind = KIND_BREAKABLE;
    above.counter = 20;
    above.triggered = 1;
    Tile& inRow = level->tileAt(20, 5);
    inRow = above;
    inRow.y = 5;
    level->continueTriggeredTiles();
    for (auto [x, advanced] : {std::pair{0, false}, {9, false}, {10, true}, {30, true}, {31, false}, {39, false}}) {
        EXPECT_EQ(level->tileAt(x, 15).counter, advanced ? 19 : 20) << x;
    }
    EXPECT_EQ(level->tileAt(20, 4).counter, 20);
    EXPECT_EQ(level->tileAt(20, 5).counter, 19);

    // At the grid's corners nothing outside it is touched.
    for (auto [x, y] : {std::pair{0, 0}, {39, 29}, {0, 29}, {39, 0}}) {
        placePlayer(*level, static_cast<float>(x), static_cast<float>(y));
        level->continueTriggeredTiles();
    }
    auto tiny = playing(kit, plainMap(1, 1));
    Tile& only = tiny->tileAt(0, 0);
    only.kind = KIND_CRUMBLING;
    only.counter = 5;
    only.triggered = 1;
    tiny->continueTriggeredTiles();
    EXPECT_EQ(only.counter, 4);
}

}  // namespace
