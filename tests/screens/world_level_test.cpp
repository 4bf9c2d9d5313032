/*
 * Plays levels from the world map to their end and checks what they leave behind: medals, times,
 * progress, replay files and ghosts. Most tests write a tiny map, place the hero at a point, press
 * Enter and tick until the map returns a code. Level time only runs after loading and a
 * count-down, which is why loops wait on ticks or on the level's own clock. Menu clicks go through
 * the same update as play, so a pointer to the level must not be used once a click or a final code
 * has ended it.
 */
#include <fstream>
#include <iterator>

#include "common/action_codes.h"
#include "common/settings.h"
#include "level/ghost_run.h"
#include "player/player.h"
#include "tutorial/demo_level.h"
#include "world_harness.h"
#include "level_harness.h"

namespace {

// A map whose exit is where the penguin starts, and one whose exit is far off.
MapData quickMap(bool medals) {
    MapData map = medals ? medalMap(8, 6) : plainMap(8, 6);
    // Starting on the first exit finishes the level without any input.
    map.header.startX = map.exits[0][0];
    return map;
}
MapData longMap() { return plainMap(40, 8); }

TEST_F(WorldTest, MedalAndBestTimeOfAFinishedLevel) {
    WriteMap("level1-1.map", quickMap(false));
    MakeWorld(1, 1);
    Step(KEY_ENTER);
    ASSERT_TRUE(world->LevelRunning());
    // INT32_MAX stands for a level that has no time yet.
    EXPECT_EQ(world->CurrentLevel()->recordSeconds, INT32_MAX);
    const int code = RunUntilCode(5000);
    EXPECT_EQ(code, ACTION_EXIT_PLATINUM);
    EXPECT_FALSE(world->LevelRunning());
    EXPECT_EQ(record.medals[0], 4);
    EXPECT_EQ(record.bestSeconds[0], 0);
    EXPECT_EQ(record.medalCounts[3], 1);
}

// The ghost setting for one test, back to the defaults afterwards.
struct GhostSetting {
    explicit GhostSetting(const char* value) { GameSettings().Override("ghost", value); }
    // Runs even when a failed assertion leaves the test early, so the setting does not leak into
    // other tests.
    ~GhostSetting() { GameSettings().Reset(); }
};

std::string FileBytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, so a missing replay fails the searches
    // and comparisons below instead of stopping the test.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WorldTest, ABestRunLeavesTheGhostTheNextRunShows) {
    const GhostSetting on("on");
    MapData map = plainMap(12, 6);
    map.header.startX = 6;
    WriteMap("level1-1.map", map);
    MakeWorld(1, 1);
    // Walks right to the exit, after `dawdle` ticks of play; the exit's tick and place.
    auto run = [&](int dawdle) {
        // Starts the level from the map and waits for loading, because the clock and the player
        // are read right after.
        Step(KEY_ENTER);
        LoadLevel();
        Level* level = world->CurrentLevel();
        while (level->elapsedTicks < static_cast<float>(dawdle)) Step();
        Input().KeyDown(KEY_RIGHT);
        for (int i = 0; i < 2000 && level->result == 0; ++i) Step();
        Input().KeyUp(KEY_RIGHT);
        // Taken while the level still exists: the ticks that follow run out its ending and remove
        // it, after which the pointer is stale.
        const std::pair<float, float> end{level->elapsedTicks, level->player->x()};
        EXPECT_NE(RunUntilCode(5000), 0);
        return end;
    };
    const auto [ticks, exitX] = run(0);
    const std::filesystem::path file = folder_ / "replays" / "unsaved" / "level1-1.best.ghost";
    const std::string kept = FileBytes(file);
    // Two missing files would compare as equal later on, so the first must be shown to have
    // content.
    ASSERT_FALSE(kept.empty());

    Step(KEY_ENTER);
    LoadLevel();
    const GhostRun* ghost = world->CurrentLevel()->ghost.get();
    ASSERT_NE(ghost, nullptr);
    // One pose for each tick of the clock, from the start to the exit.
    ASSERT_EQ(ghost->poses.size(), static_cast<size_t>(ticks) + 1);
    EXPECT_EQ(ghost->poses.front().x, 6.0f);
    EXPECT_EQ(ghost->poses.back().x, exitX);
    EXPECT_EQ(ghost->poses.back().animation, ANIM_RUN);
    Step(KEY_ESCAPE);
    ClickAt(kMenuX, kReturnToMapY);

    // A slower run keeps the best run's ghost.
    run(90);
    // The 90 idle ticks make this run slower, and the ghost file must stay the same byte for byte.
    EXPECT_EQ(FileBytes(file), kept);
    // A game with no time for the level (a new game beside an earlier unsaved one) shows none.
    const int32_t best = record.bestSeconds[0];
    // The ghost file is still on disk; only the record says that this game has no time for the
    // level.
    record.bestSeconds[0] = INT32_MAX;
    Step(KEY_ENTER);
    LoadLevel();
    EXPECT_EQ(world->CurrentLevel()->ghost, nullptr);
    Step(KEY_ESCAPE);
    ClickAt(kMenuX, kReturnToMapY);
    // With the time back in place, the ghost missing from the next run can only be due to the
    // setting.
    record.bestSeconds[0] = best;
    GameSettings().Override("ghost", "off");
    Step(KEY_ENTER);
    LoadLevel();
    EXPECT_EQ(world->CurrentLevel()->ghost, nullptr);
}

// Options and Quit Game from the pause menu come back to the same run: it is
// still recorded to its exit, and Quit Game leaves it as the last run meanwhile.
TEST_F(WorldTest, AVisitToThePauseMenusOptionsOrQuitKeepsTheRunRecorded) {
    MapData map = plainMap(12, 6);
    map.header.startX = 6;
    WriteMap("level1-1.map", map);
    MakeWorld(1, 1);
    Step(KEY_ENTER);
    LoadLevel();
    Level* level = world->CurrentLevel();
    while (level->elapsedTicks < 30.0f) Step();
    const std::filesystem::path folder = folder_ / "replays" / "unsaved";
    Step(KEY_ESCAPE);
    // The menu items are 59 pixels apart: 325, 384, 443 for the options and 502 for quitting.
    EXPECT_EQ(ClickAt(kMenuX, 384 + 59), ACTION_OPTIONS);
    EXPECT_FALSE(std::filesystem::exists(folder / "level1-1.last.rep"));
    EXPECT_EQ(ClickAt(kMenuX, 384 + 118), ACTION_QUIT);  // the player stays after all
    // Quitting writes the last run at once, though the level stays open and can go on.
    EXPECT_NE(FileBytes(folder / "level1-1.last.rep").find("# result 7\n"), std::string::npos);
    // The menu is still open after both visits; Escape closes it and play resumes.
    Step(KEY_ESCAPE);
    ASSERT_FALSE(level->menuOpen);
    Input().KeyDown(KEY_RIGHT);
    for (int i = 0; i < 2000 && level->result == 0; ++i) Step();
    Input().KeyUp(KEY_RIGHT);
    const int exitCode = RunUntilCode(5000);
    ASSERT_GE(exitCode, ACTION_EXIT_BRONZE);
    const std::string result = "# result " + std::to_string(exitCode) + "\n";
    // The finished run overwrites what quitting left in the same file, and its result line now
    // carries the exit code.
    EXPECT_NE(FileBytes(folder / "level1-1.last.rep").find(result), std::string::npos);
    EXPECT_NE(FileBytes(folder / "level1-1.best.rep").find(result), std::string::npos);
    // As the first finished run of this level, it is also the best one.
    EXPECT_TRUE(std::filesystem::exists(folder / "level1-1.best.ghost"));
}

TEST_F(WorldTest, FishBonusOnTheExitTick) {
    WriteMap("level1-4.map", quickMap(true));
    MakeWorld(1, 4);
    Step(KEY_ENTER);
    LoadLevel();
    Level* level = world->CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Sets the count directly instead of having fish collected; the player already stands on the
    // exit, so both events fall together.
    level->fishCollected = 50;
    int code = 0;
    for (int i = 0; i < 400 && code == 0; ++i) code = Step();  // after the count-down
    // The fish bonus is reported first and stored in the fifth entry. The level's own medal
    // follows with a second code and goes to entry 3.
    EXPECT_EQ(code, ACTION_ALL_FISH);
    EXPECT_EQ(record.medals[4], 2);
    EXPECT_TRUE(world->LevelRunning());  // its medal comes at the end of its sequence
    EXPECT_EQ(RunUntilCode(5000), ACTION_EXIT_BRONZE);
    EXPECT_EQ(record.medals[3], 1);
}

TEST_F(WorldTest, PauseMenuRestartsOrLeavesALevel) {
    WriteMap("level1-1.map", longMap());
    MakeWorld(1, 1);
    Step(KEY_ENTER);
    LoadLevel();
    for (int i = 0; i < 260; ++i) Step();  // past the count-down
    Level* first = world->CurrentLevel();
    Step(KEY_ESCAPE);
    ASSERT_TRUE(first->menuOpen);
    EXPECT_EQ(ClickAt(kMenuX, kRestartY), ACTION_RESTART_LEVEL);
    ASSERT_TRUE(world->LevelRunning());
    // The restart code comes back with the replacement already in place, so the old pointer is no
    // longer valid here.
    EXPECT_NE(world->CurrentLevel()->loader, nullptr);  // a new level, loading
    LoadLevel();
    for (int i = 0; i < 260; ++i) Step();  // past the count-down
    Step(KEY_ESCAPE);
    EXPECT_EQ(ClickAt(kMenuX, kReturnToMapY), ACTION_RETURN_TO_MAP);
    EXPECT_FALSE(world->LevelRunning());
    // Leaving through the menu must not award anything.
    EXPECT_EQ(record.medals[0], 0);
}

TEST_F(WorldTest, TutorialsRunFirstAndQuittingMovesOn) {
    WriteMap("level0-0.map", longMap());
    WriteMap("level0-0m.map", longMap());
    MakeWorld(1, 1);
    record.progress = -2;
    Step();
    ASSERT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(world->CurrentLevel()->mapName, "Levels\\level0-0.map");
    // Progress moves as a tutorial starts, not when it ends: -2 becomes -1 with the first and 0
    // with the second.
    EXPECT_EQ(record.progress, -1);
    LoadLevel();
    Step();
    Step(KEY_ESCAPE);
    // In a tutorial this menu item returns 0, whereas an ordinary level gives
    // ACTION_RETURN_TO_MAP. The next tutorial starts on the tick after.
    EXPECT_EQ(ClickAt(kMenuX, kReturnToMapY), 0);
    EXPECT_FALSE(world->LevelRunning());
    Step();
    ASSERT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(world->CurrentLevel()->mapName, "Levels\\level0-0m.map");
    EXPECT_EQ(record.progress, 0);
    LoadLevel();
    Step();
    Step(KEY_ESCAPE);
    EXPECT_EQ(ClickAt(kMenuX, kReturnToMapY), 0);
    Step();
    EXPECT_FALSE(world->LevelRunning());
    EXPECT_EQ(record.mapPosition, 1);
}

TEST_F(WorldTest, RestartingATutorialKeepsItsChain) {
    WriteMap("level0-0.map", longMap());
    MakeWorld(1, 1);
    record.progress = -2;
    Step();
    LoadLevel();
    Step();
    Step(KEY_ESCAPE);
    EXPECT_EQ(ClickAt(kMenuX, kRestartY), ACTION_RESTART_LEVEL);
    ASSERT_TRUE(world->LevelIsDemo());
    // Still -1: a restart must not count as another start, or the second tutorial would be
    // skipped.
    EXPECT_EQ(record.progress, -1);
    EXPECT_EQ(dynamic_cast<DemoLevel*>(world->CurrentLevel())->messages().first->text,
              "Before you're ready to chase after your mom, you must learn a few things");
}

TEST_F(WorldTest, RefusedTutorialMapGoesOnAsQuitting) {
    // No level0-0.map is written, so the loader refuses it.
    MakeWorld(1, 1);
    record.progress = -2;
    Step();
    LoadLevel();
    ASSERT_TRUE(world->CurrentLevel()->isRefused());
    EXPECT_EQ(Step(KEY_SPACE), 0);
    EXPECT_FALSE(world->LevelRunning());
    EXPECT_EQ(record.progress, -1);
}

TEST_F(WorldTest, LessonAbandonedTakesTheUpgradeBackFinishedMovesOn) {
    WriteMap("level0-1.map", longMap());
    MakeWorld(1, 5);
    record.progress = 0;
    // Six bronze medals give the points to spend. The first Enter alone does not start the lesson;
    // the second does, and it raises progress.
    record.medalCounts[0] = 6;
    Step(KEY_ENTER);
    Step(KEY_ENTER);
    ASSERT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(record.progress, 1);
    LoadLevel();
    Step();
    Step(KEY_ESCAPE);
    EXPECT_EQ(ClickAt(kMenuX, kReturnToMapY), 0);
    // Giving up the lesson undoes the purchase, so the same two presses can buy it again below.
    EXPECT_EQ(record.progress, 0);

    // Replaces the map under the same name; the next start loads the short one, which ends by
    // itself.
    WriteMap("level0-1.map", quickMap(false));
    Step(KEY_ENTER);
    Step(KEY_ENTER);
    ASSERT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(RunUntilCode(1000), ACTION_NEXT_WORLD);
    EXPECT_EQ(record.progress, 1);
    EXPECT_EQ(record.worldIndex, 1);
    // A finished lesson keeps the upgrade and puts the record at the first point of the second
    // world, index 1.
    EXPECT_EQ(record.mapPosition, 0);
}

TEST_F(WorldTest, FinishingTheFinalStageEndsTheGame) {
    WriteMap("level0-5.map", quickMap(false));
    MakeWorld(5, 5);
    record.progress = 5;
    // Unlike the lesson, the final stage starts with a single Enter, and its end returns the
    // ending code instead of one for a medal or the next world.
    Step(KEY_ENTER);
    ASSERT_TRUE(world->LevelIsDemo());
    EXPECT_EQ(RunUntilCode(1000), ACTION_ENDING);
    EXPECT_FALSE(world->LevelRunning());
}

}  // namespace
