/*
 * Sets a level up, tears it down and answers a few shared queries. The constructor only hands its
 * arguments to a LevelLoader, and while that loader exists the level counts as still loading. A
 * refusal takes precedence over loading when drawing. The fish picture is owned here but reached
 * by others through the context, so creation and destruction both have to keep that pointer right.
 */
#include "common/game_context.h"
#include "level/level.h"

#include <cmath>

#include "common/audio.h"
#include "common/content_names.h"
#include "common/shared_resources.h"
#include "effects/feedback.h"
#include "effects/snowfall.h"
#include "enemy/bear.h"
#include "level/ghost_run.h"
#include "level/level_loader.h"
#include "level/multi_image.h"
#include "player/control.h"
#include "player/player.h"

Level::Level(std::FILE* mapFile, int16_t umbrellaLevel, int32_t* keyBindings, ImageX* playerImages,
             int32_t world) {
    outside_.kind = KIND_SOLID;
    loader = std::make_unique<LevelLoader>(mapFile, umbrellaLevel, keyBindings, playerImages, world, this);
}

// Every pointer starts null, so this is sound after any loader step. The
// order is the game's: the actors before the pictures they point at.
Level::~Level() {
    loader.reset();
    tiles = std::vector<Tile>();
    player.reset();
    playerControl.reset();
    snow.reset();
    foreImages.clear();
    decorImages.clear();
    blockImages.clear();
    bears.clear();
    for (auto& set : bearFrames) {
        for (ImageX& frame : set) frame.Destroy();
    }
    for (auto& exit : exitImages) exit.reset();
    // The comparison must come before the reset below, which would leave ownFish_ null and the
    // context's pointer dangling.
    if (Context().fishImage == ownFish_.get()) Context().fishImage = nullptr;
    ownFish_.reset();
    background.reset();
    ForgetMusic(&music);
}

void Level::createFishPicture() {
    if (ownFish_ == nullptr) {
        ownFish_ = std::make_unique<ImageX>();
        ownFish_->Load(names::kFish, 1);
    }
    Context().fishImage = ownFish_.get();
}

void Level::stopSounds() {
    if (player != nullptr) StopPlayerSounds(player.get());
    music.Stop(2.0f);
    if (allFishSound.IsPlaying()) allFishSound.Stop();
    if (jingle.IsPlaying()) jingle.Stop();
}

// Rounds to a whole tick first, then drops the unfinished second: 119.6 ticks become 120 and give
// 2, while 119.4 give 1.
int Level::seconds() const { return static_cast<int>(std::lround(elapsedTicks)) / 60; }

// All outside cells share one tile, so a reference from an earlier outside call is overwritten by
// the next one.
Tile& Level::tileAt(int x, int y) {
    if (isInside(x, y)) return tile(x, y);
    // Whatever a caller wrote into it last time is forgotten.
    outside_ = Tile{};
    outside_.x = static_cast<int16_t>(x);
    outside_.y = static_cast<int16_t>(y);
    outside_.kind = KIND_SOLID;
    return outside_;
}

// The text is never empty, which is what turns isRefused() on.
void Level::refuse(const std::string& reason) {
    refusal = mapName.empty() ? "This level cannot be played: " + reason + "."
                              : "The level \"" + mapName + "\" cannot be played: " + reason + ".";
    refusedTicks = 0;
    std::fprintf(stderr, "%s\n", refusal.c_str());
}

ImageX* Level::snapshot() const {
    SharedResources* shared = Shared();
    if (shared == nullptr || shared->snapshot.IsEmpty()) return nullptr;
    return &shared->snapshot;
}
