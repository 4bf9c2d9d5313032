// Starting the levels of a world map, and what their results do to the record.
#include <climits>
#include <string>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "common/game_context.h"
#include "common/random.h"
#include "common/settings.h"
#include "level/ghost_run.h"
#include "level/level.h"
#include "screens/level_results.h"
#include "screens/world.h"
#include "screens/world_shared.h"
#include "screens/world_tables.h"
#include "tutorial/level_start.h"

void World::Launch(SaveRecord& record, const std::string& mapFile, LevelStart start) {
    start.file = GameX.OpenFile(mapFile, "rb");
    start.mapName = mapFile;
    // The level keeps the bindings' address; the record lives for the whole run.
    start.keyBindings = record.keyBindings;
    start.fileSeconds = record.totalSeconds;
    start.heroFrames = heroFrames_;
    start.loadingPicture = &picture_;
    level_ = ::StartLevel(start);
    ReplayInfo info;
    info.umbrella = start.umbrella;
    info.world = start.world;
    info.demo = start.demo;
    if (start.recordSeconds != INT_MAX) info.recordSeconds = start.recordSeconds;
    // Carried in from the levels before: a replay starts from them too.
    info.controls = Context().controls;
    info.random = RandomState();
    recording_.Begin(mapFile, info);
    levelRunning_ = true;
}

void World::StartLevel(SaveRecord& record, const std::string& mapFile) {
    LevelStart start;
    start.umbrella = record.progress;
    start.world = number_;
    const int position = record.mapPosition;
    if (position >= 1 && position <= 4) {
        start.recordSeconds = record.BestSecondsOf(number_, position);
        start.title = world_tables::LevelName(number_, position);
        start.subtitle = "Level " + std::to_string(number_) + "-" + std::to_string(position);
    }
    Launch(record, mapFile, start);
    if (level_) {
        // The slot's own best: a game that has no time for this level shows no ghost (an earlier
        // unsaved game's runs share its folder).
        if (GameSettings().Current().ghost && start.recordSeconds != INT_MAX) level_->ghost = recording_.BestGhost();
        const int world = number_;
        level_->drawResults = [world, position](const Level& level) {
            WorldShared* shared = SharedWorld();
            DrawLevelResults(level, world, position, shared != nullptr ? shared->medals : nullptr);
        };
    }
    levelIsDemo_ = false;
}

void World::StartDemo(SaveRecord& record, const std::string& mapFile, int number) {
    demoMap_ = mapFile;
    demoNumber_ = static_cast<int16_t>(number);
    LevelStart start;
    start.demo = demoNumber_;
    if (mapFile == names::LessonMap(5)) start.title = world_tables::LevelName(5, 5);  // the last stage
    else start.subtitle = "Lesson";
    Launch(record, mapFile, start);
    levelIsDemo_ = true;
}

// An exit, Quit Level and Restart Level end the level's run. The pause menu's
// Options and Quit Game come back to the same run when the player stays.
static bool EndsRun(int code) {
    return (code >= ACTION_EXIT_BRONZE && code <= ACTION_EXIT_PLATINUM) || code == ACTION_RETURN_TO_MAP ||
           code == ACTION_RESTART_LEVEL;
}

int World::UpdateDemo(SaveRecord& record) {
    recording_.Tick(*level_, record.keyBindings);
    const int r = level_->update();
    if (EndsRun(r)) recording_.Finish(r, false);  // a lesson has no times to beat
    if (r == ACTION_QUIT) recording_.KeepAsLast(r);
    if (r == ACTION_RETURN_TO_MAP) {
        // Quitting a lesson takes its upgrade back; it can be bought again.
        levelIsDemo_ = false;
        CloseLevel();
        if (record.progress > 0) record.progress = number_ - 1;
        return 0;
    }
    if (r == ACTION_RESTART_LEVEL) {
        // Rebuilt from what it was started with.
        const std::string map = demoMap_;
        const int number = demoNumber_;
        CloseLevel();
        if (WorldShared* shared = SharedWorld()) shared->music.Stop(2.0f);
        StartDemo(record, map, number);
        return r;
    }
    if (r == ACTION_EXIT_BRONZE) {
        levelIsDemo_ = false;
        CloseLevel();
        if (number_ == 5) {
            if (WorldShared* shared = SharedWorld()) shared->music.Stop(2.0f);
            return ACTION_ENDING;
        }
        if (record.progress > 0) {
            record.worldIndex += 1;
            record.mapPosition = 0;
            return ACTION_NEXT_WORLD;
        }
        return ACTION_EXIT_BRONZE;  // a tutorial: the shell ignores it
    }
    return r;
}

int World::UpdateLevel(SaveRecord& record) {
    recording_.Tick(*level_, record.keyBindings);
    const int r = level_->update();
    if (EndsRun(r)) {
        const int position = record.mapPosition;
        const bool best = position >= 1 && position <= 4 && level_->seconds() < record.BestSecondsOf(number_, position);
        recording_.Finish(r, best);
    }
    if (r == ACTION_QUIT) recording_.KeepAsLast(r);
    switch (r) {
        case ACTION_RESTART_LEVEL:
            CloseLevel();
            if (WorldShared* shared = SharedWorld()) shared->music.Stop(2.0f);
            StartLevel(record, names::LevelMap(number_, record.mapPosition));
            return r;
        case ACTION_RETURN_TO_MAP:
            CloseLevel();
            return r;
        case ACTION_EXIT_BRONZE:
        case ACTION_EXIT_SILVER:
        case ACTION_EXIT_GOLD:
        case ACTION_EXIT_PLATINUM: {
            const int medal = r - ACTION_EXIT_BRONZE + 1;
            WorldShared* shared = SharedWorld();
            if (record.SetMedal(number_, record.mapPosition - 1, medal) && shared != nullptr)
                PlayEffect(shared->newMedal, 1.0f, 0.0f, 1.0f);
            record.SetBestTime(number_, record.mapPosition, level_->seconds());
            CloseLevel();
            return r;
        }
        case ACTION_ALL_FISH:
            record.SetMedal(number_, SaveRecord::kFishBonus, 2);  // the level goes on
            return r;
        default:
            return r;
    }
}
