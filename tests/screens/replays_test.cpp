// Replays in the game: reading one to watch (and every way it is refused),
// watching it with the replay's input alone, and the Extras list of the
// slot's runs with its watch and its delete that asks first.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/action_codes.h"
#include "common/game_context.h"
#include "common/random.h"
#include "common/shared_resources.h"
#include "kit_harness.h"
#include "level/level.h"
#include "level/level_file.h"
#include "player/player.h"
#include "screens/extras.h"
#include "screens/level_recording.h"
#include "screens/level_resources.h"
#include "screens/replay_list.h"
#include "screens/replay_watch.h"

namespace {

namespace fs = std::filesystem;

class ReplaysTest : public KitTest {
protected:
    ~ReplaysTest() override { SetReplaySlot(-1); }

    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string InstalledHash(const std::string& level) {
        MapData map;
        EXPECT_EQ(readMapFile(GameX.OpenFile("Levels\\" + level + ".map", "rb"), map), "");
        return MapSha256(map);
    }

    // A replay of level 1-1 on the installed map that runs right for `ticks`.
    std::string Replay(int ticks, int result = 12, const std::string& extra = "") {
        ReplayInfo info;
        info.mapSha256 = InstalledHash("level1-1");
        info.level = "level1-1";
        info.result = result;
        info.levelTicks = ticks;
        info.date = "2026-12-18T21:40:05Z";
        return FormatReplay(info, extra + "hold right\nwait " + std::to_string(ticks) + "\n");
    }

    fs::path Unsaved() const { return folder_ / "replays" / "unsaved"; }
};

TEST_F(ReplaysTest, AReplayIsWatchedOnlyWhenItsLevelIsInstalledAsItWasMade) {
    const std::string good = Replay(100);
    ReplayInfo info;
    ASSERT_EQ(ParseReplayHeader(good, info), "");
    EXPECT_EQ(info.level, "level1-1");
    EXPECT_EQ(info.levelTicks, 100);

    auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;  // "" for no file at all
        const char* why;
    };
    const Case cases[] = {
        {"", "there is no file"},
        {"hello\n", "not a replay"},
        {with("# level level1-1\n", ""), "names no level"},
        {with("# level level1-1", "# level ../../etc"), "letters, digits"},
        {with("# level level1-1", "# level level9-9"), "level9-9 of r.rep cannot be read"},
        {with("# world 1", "# world 9"), "world 9 is not 1 to 5"},
        {with("# umbrella 0", "# umbrella 6"), "umbrella 6 is not 0 to 5"},
        {with("hold right", "hold spacebar"), "unknown key 'spacebar'"},
        {with(InstalledHash("level1-1"), std::string(64, 'a')), "was made on another map of level1-1"},
    };
    const fs::path file = folder_ / "r.rep";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(file);
        if (!c.text.empty()) Write(file, c.text);
        ReplayToWatch replay;
        EXPECT_NE(ReadReplayToWatch(file.string(), replay).find(c.why), std::string::npos)
            << ReadReplayToWatch(file.string(), replay);
    }
    Write(file, good);
    ReplayToWatch replay;
    EXPECT_EQ(ReadReplayToWatch(file.string(), replay), "");
    EXPECT_EQ(replay.mapFile, "Levels\\level1-1.map");
    // One recorded before the header named its level is named by its file.
    const fs::path older = folder_ / "level1-1.best.rep";
    Write(older, with("# level level1-1\n", ""));
    EXPECT_EQ(ReadReplayToWatch(older.string(), replay), "");
    EXPECT_EQ(replay.mapFile, "Levels\\level1-1.map");
}

// The replay's input alone moves the penguin, and the game that was going
// on finds its counters and random sequence as it left them.
TEST_F(ReplaysTest, TheKeyboardDoesNotSteerAReplayAndTheGameGoesOnAsItWas) {
    LoadLevelResources();
    const fs::path file = folder_ / "r.rep";
    Write(file, Replay(500));
    auto watchFor = [&](int ticks, bool holdLeft) {
        ReplayWatch watch;
        watch.Start(file.string(), Shared()->heroFrames);
        if (holdLeft) Input().KeyDown(KEY_LEFT);
        for (int i = 0; i < ticks; ++i) Tick([&] { return watch.Update(); });
        Input().KeyUp(KEY_LEFT);
        EXPECT_TRUE(watch.problem().empty()) << watch.problem();
        return watch.level() != nullptr && watch.level()->player != nullptr ? watch.level()->player->tileX : -1;
    };
    Context().controls.leftTapWindow = 7;
    SetRandomState(4242);
    const int alone = watchFor(400, false);
    const int steered = watchFor(400, true);
    EXPECT_GT(alone, 5);  // it ran right
    EXPECT_EQ(steered, alone);
    EXPECT_EQ(Context().controls.leftTapWindow, 7);
    EXPECT_EQ(RandomState(), 4242u);

    // The input runs out: the end's result shows until a key (or a while) goes back.
    ReplayWatch watch;
    watch.Start(file.string(), Shared()->heroFrames);
    int code = 0;
    for (int i = 0; i < 560 && !watch.over(); ++i) code = Tick([&] { return watch.Update(); });
    EXPECT_TRUE(watch.over());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Press(KEY_ENTER, [&] { return watch.Update(); }), ACTION_BACK);
    DestroySharedResources();
}

TEST_F(ReplaysTest, TheListShowsEachRunAndDeletesOneOnlyAfterAsking) {
    ReplayInfo info;
    info.mapSha256 = std::string(64, 'b');
    info.date = "2026-12-18T21:40:05Z";
    auto run = [&](const std::string& file, int result, int ticks, std::optional<int> demo = std::nullopt) {
        info.result = result;
        info.levelTicks = ticks;
        info.demo = demo;
        Write(Unsaved() / file, FormatReplay(info, "wait 1\n"));
    };
    run("level1-2.best.rep", ACTION_EXIT_GOLD, 765);
    Write(Unsaved() / "level1-2.best.ghost", "ghost data");
    run("level1-2.last.rep", ACTION_RETURN_TO_MAP, 300);
    run("level0-3.last.rep", ACTION_EXIT_BRONZE, 600, 3);
    Write(Unsaved() / "level2-1.last.rep", "garbled");
    Write(Unsaved() / "notes.txt", "not a replay");
    run("level1-1.last.rep", ACTION_EXIT_BRONZE, 60);  // a saved game's run, listed first
    fs::create_directories(folder_ / "replays" / "slot1");
    fs::rename(Unsaved() / "level1-1.last.rep", folder_ / "replays" / "slot1" / "level1-1.last.rep");
    fs::create_directories(folder_ / "replays" / "slot2");
    fs::copy_file(folder_ / "replays" / "slot1" / "level1-1.last.rep", folder_ / "replays" / "slot2" / "level5-4.best.rep");
    SetReplaySlot(1);

    Extras extras;
    extras.Open();
    auto update = [&] { return extras.Update(); };
    // The first page's row opens the list.
    int row = 0;
    while (extras.Page()->rows[row]->Label() != "Replays") ++row;
    Click(300, Extras::RowBox(row).top + 20, update);
    ASSERT_EQ(extras.Depth(), 2);
    auto shown = [&] {
        std::vector<std::string> rows;
        for (const auto& r : extras.Page()->rows) rows.push_back(r->Label() + " | " + r->Value());
        return rows;
    };
    EXPECT_EQ(extras.Page()->title, "Replays of slot 2");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "1-1 last run | Bronze  0:01.00",
                           "0-3 last run (unsaved game) | Finished  0:10.00",
                           "1-2 best run (unsaved game) | Gold  0:12.75",
                           "1-2 last run (unsaved game) | Left  0:05.00",
                           "2-1 last run (unsaved game) | cannot be read",
                       }));
    extras.Draw();
    // An entry's value has no arrows: a click where a setting's left arrow sits opens it too.
    Click(600, Extras::RowBox(0).top + 20, update);
    EXPECT_EQ(extras.Depth(), 3);
    Press(KEY_ESCAPE, update);

    // The run's page by the keys: Watch hands the shell its file.
    Press(KEY_DOWN, update);
    while (extras.Focus().Focused() != 2) Press(KEY_DOWN, update);
    Press(KEY_ENTER, update);
    ASSERT_EQ(extras.Depth(), 3);
    EXPECT_EQ(extras.Page()->title, "1-2 best run (unsaved game)");
    EXPECT_EQ(Press(KEY_ENTER, update), ACTION_WATCH_REPLAY);
    EXPECT_EQ(fs::path(TakePendingReplay()), Unsaved() / "level1-2.best.rep");

    // Delete asks; Escape (or Keep it) deletes nothing.
    Press(KEY_DOWN, update);
    Press(KEY_ENTER, update);
    ASSERT_EQ(extras.Depth(), 4);
    EXPECT_EQ(extras.Page()->title, "Delete this run?");
    extras.Draw();
    Press(KEY_ESCAPE, update);
    EXPECT_EQ(extras.Depth(), 3);
    EXPECT_TRUE(fs::exists(Unsaved() / "level1-2.best.rep"));
    EXPECT_EQ(extras.Focus().FocusIndex(), 1);  // back on Delete, where the player left

    // The controller's A on the question's second row (the first keeps it): the run and its ghost go, the rest stay.
    Press(KEY_ENTER, update);
    ASSERT_EQ(extras.Depth(), 4);
    EXPECT_EQ(extras.Page()->rows[0]->Label(), "Keep it");
    while (extras.Focus().Focused() != 1) Press(KEY_DOWN, update);
    Input().PadButtonDown(PAD_A);
    Tick(update);
    Input().PadButtonUp(PAD_A);
    EXPECT_EQ(extras.Depth(), 2);
    EXPECT_FALSE(fs::exists(Unsaved() / "level1-2.best.rep"));
    EXPECT_FALSE(fs::exists(Unsaved() / "level1-2.best.ghost"));
    EXPECT_TRUE(fs::exists(Unsaved() / "level1-2.last.rep"));
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(shown()[2], "1-2 last run (unsaved game) | Left  0:05.00");
    EXPECT_EQ(extras.Focus().FocusIndex(), 2);  // the run after the deleted one
    // Back on the first page, on the row that opened the list.
    Press(KEY_ESCAPE, update);
    ASSERT_EQ(extras.Depth(), 1);
    EXPECT_EQ(extras.Focus().FocusIndex(), row);

    // With no slot loaded yet, every slot's runs are listed, named by their slot.
    std::vector<std::string> all;
    for (const ReplayEntry& e : ListReplays(-1)) all.push_back(ReplayLabel(e));
    EXPECT_EQ(all, (std::vector<std::string>{"1-1 last run (slot 2)", "5-4 best run (slot 3)", "0-3 last run",
                                             "1-2 last run", "2-1 last run"}));

    // No runs: the page says so.
    fs::remove_all(folder_ / "replays");
    std::unique_ptr<ExtrasPage> empty = BuildReplaysPage();
    EXPECT_TRUE(empty->rows.empty());
    EXPECT_NE(empty->emptyText.find("No replays yet"), std::string::npos);
}

}  // namespace

namespace {

// The first save of a new game takes its runs along, so its best runs' ghosts
// are found again in the slot it now plays from.
TEST_F(ReplaysTest, TheFirstSaveOfAGameTakesItsRunsIntoTheSlot) {
    Write(Unsaved() / "level1-1.best.rep", Replay(60));
    Write(Unsaved() / "level1-1.best.ghost", "ghost");
    const fs::path slot = folder_ / "replays" / "slot1";
    Write(slot / "level1-1.best.rep", "an older game's");
    Write(slot / "level2-1.last.rep", "an older game's");
    EXPECT_EQ(MoveUnsavedReplaysTo(1), "");
    EXPECT_FALSE(fs::exists(Unsaved() / "level1-1.best.rep"));
    EXPECT_EQ(ListReplays(1).size(), 2u);
    std::ifstream in(slot / "level1-1.best.rep");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# skivvle-replay 1");
    EXPECT_TRUE(fs::exists(slot / "level1-1.best.ghost"));
    EXPECT_TRUE(fs::exists(slot / "level2-1.last.rep"));
    EXPECT_EQ(MoveUnsavedReplaysTo(2), "");  // nothing left to move, nothing wrong
}

}  // namespace
