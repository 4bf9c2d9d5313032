/*
 * Builds a plain or a teaching level from one set of start values, adds the names, picture and
 * play time that both kinds share, and hands the level to the caller.
 */
#include "tutorial/level_start.h"

#include "level/level.h"
#include "tutorial/demo_level.h"

std::unique_ptr<Level> StartLevel(const LevelStart& start) {
    std::unique_ptr<Level> level;
    if (start.demo) {
        // A teaching level keeps the best time of 0 that it sets itself.
        level = std::make_unique<DemoLevel>(start.file, start.keyBindings, *start.demo, start.heroFrames);
    } else {
        level = std::make_unique<Level>(start.file, static_cast<int16_t>(start.umbrella), start.keyBindings,
                                        start.heroFrames, start.world);
        level->recordSeconds = start.recordSeconds;
    }
    // These are set only after construction, so neither constructor can rely on them.
    level->mapName = start.mapName;
    level->loadingTitle = start.title;
    level->loadingSubtitle = start.subtitle;
    level->loadingPicture = start.loadingPicture;
    level->fileSecondsAtStart = start.fileSeconds;
    return level;
}
