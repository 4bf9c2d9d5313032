#include "common/game_context.h"
#include "level/level.h"

#include <cmath>

#include "common/audio.h"
#include "common/content_names.h"
#include "common/shared_resources.h"
#include "effects/feedback.h"
#include "effects/snowfall.h"
#include "enemy/bear.h"
#include "level/level_loader.h"
#include "level/multi_image.h"
#include "player/control.h"
#include "player/player.h"


namespace {

void destroyImage(ImageX*& image) {
    if (image == nullptr) return;
    image->Destroy();
    delete image;
    image = nullptr;
}

}  // namespace

Level::Level(std::FILE* mapFile, int16_t umbrellaLevel, int32_t* keyBindings, ImageX* playerImages,
             int32_t world) {
    outside_.kind = KIND_SOLID;
    loader = std::make_unique<LevelLoader>(mapFile, umbrellaLevel, keyBindings, playerImages, world, this);
}

void Level::destroyPictures(ImageX** table, int count) {
    if (table == nullptr) return;
    for (int i = 0; i < count; ++i) destroyImage(table[i]);
}

// Every pointer starts null, so this is sound after any loader step.
Level::~Level() {
    loader.reset();
    tiles = std::vector<Tile>();
    if (player != nullptr) DestroyPlayer(player);
    player = nullptr;
    delete playerControl;
    playerControl = nullptr;
    snow.reset();
    destroyPictures(foreImages, foreImageCount);
    destroyPictures(decorImages, foreImageCount);
    destroyPictures(blockImages, blockImageCount);
    if (bears != nullptr) {
        for (int i = 0; i < bearCount; ++i) delete bears[i];
    }
    delete[] foreImages;
    delete[] decorImages;
    delete[] blockImages;
    delete[] bears;
    foreImages = decorImages = blockImages = nullptr;
    bears = nullptr;
    for (auto& set : bearFrames) {
        for (ImageX*& frame : set) destroyImage(frame);
    }
    for (ImageX*& exit : exitImages) destroyImage(exit);
    if (Context().fishImage == ownFish_) Context().fishImage = nullptr;
    destroyImage(ownFish_);
    background.reset();
    ForgetMusic(&music);
}

void Level::createFishPicture() {
    if (ownFish_ == nullptr) {
        ownFish_ = new ImageX();
        ownFish_->Load(names::kFish, 1);
    }
    Context().fishImage = ownFish_;
}

void Level::stopSounds() {
    if (player != nullptr) StopPlayerSounds(player);
    music.Stop(2.0f);
    if (allFishSound.IsPlaying()) allFishSound.Stop();
    if (jingle.IsPlaying()) jingle.Stop();
}

int Level::seconds() const { return static_cast<int>(std::lround(elapsedTicks)) / 60; }

Tile& Level::tileAt(int x, int y) {
    if (isInside(x, y)) return tile(x, y);
    // Whatever a caller wrote into it last time is forgotten.
    outside_ = Tile{};
    outside_.x = static_cast<int16_t>(x);
    outside_.y = static_cast<int16_t>(y);
    outside_.kind = KIND_SOLID;
    return outside_;
}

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
