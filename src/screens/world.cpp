/*
 * Creates and frees the resources the world maps share, and sends each tick and each draw to the
 * mode a map is in. Update tests the modes in a fixed order: teaching level, ordinary level, pause
 * menu, shop, pending tutorial, and last the map. The shared resources hang on one pointer in the
 * game context, so code that reaches them through SharedWorld tests for null first.
 */
#include "common/game_context.h"
#include "screens/world.h"

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "level/level.h"
#include "screens/world_shared.h"
#include "screens/world_tables.h"


WorldShared::WorldShared() : menu(names::kWorldMenu, names::kWorldMenuAlpha, true) {
    heroSheet.Load(names::kMapHeroSheet, 1);
    music.Load(names::kWorldMusic);
    music.Stop(2.0f);
    newMedal.Load(names::kSfxNewMedal);
    fishFlag.Load(names::kFishFlag, 1);
    shopBackground.Load(names::kShopBackground, 0);
}

WorldShared* SharedWorld() { return Context().worldShared; }

void World::LoadSharedResources(ImageX* medals) {
    WorldShared*& worldShared = Context().worldShared;
    if (worldShared == nullptr) worldShared = new WorldShared();
    worldShared->medals = medals;
}

void World::DestroySharedResources() {
    WorldShared*& worldShared = Context().worldShared;
    if (worldShared == nullptr) return;
    ForgetMusic(&worldShared->music);
    worldShared->music.Stop();
    delete worldShared;
    worldShared = nullptr;
}

World::World(int number, ImageX* heroFrames) : heroFrames_(heroFrames), number_(number) {
    picture_.Load(names::WorldMap(number), 1);
    const world_tables::Point p = world_tables::MapPoint(number, 0);
    heroX_ = p.x;
    heroY_ = p.y;
}

World::~World() { DeleteLevel(); }

// Jumps to the table's exact coordinates without a walk, which is what Enter later compares the
// hero's position with.
void World::PlaceHero(const SaveRecord& record) {
    const world_tables::Point p = world_tables::MapPoint(number_, record.mapPosition);
    heroX_ = p.x;
    heroY_ = p.y;
}

// Leaves levelIsDemo_ as it was; Update reads that flag together with levelRunning_, and the start
// methods set it again.
void World::DeleteLevel() {
    if (level_ != nullptr) level_->stopSounds();
    level_.reset();
    levelRunning_ = false;
}

void World::CloseLevel() {
    // With no level to end, the music is left playing instead of being loaded and started again.
    if (level_ == nullptr) return;
    DeleteLevel();
    if (WorldShared* worldShared = SharedWorld()) {
        worldShared->music.Load(names::kWorldMusic);
        PlayMusic(worldShared->music, 0, 1.0f);
    }
}

int World::Update(SaveRecord& record) {
    if (levelRunning_ && levelIsDemo_) return UpdateDemo(record);
    if (levelRunning_) return UpdateLevel(record);
    if (menuOpen_) return UpdateMenu();
    if (shopOpen_) return UpdateShop(record);
    // Progress moves on before the tutorial has been played, while StartDemo still receives the
    // old number. A new record at -2 starts the first tutorial and becomes -1; once that level is
    // gone, the next tick starts the second and sets 0, and after that the map runs.
    if (record.progress == -2) {
        StartDemo(record, names::kTutorialMap, record.progress);
        record.progress = -1;
        return 0;
    }
    if (record.progress == -1) {
        StartDemo(record, names::kTutorialMedalMap, record.progress);
        record.progress = 0;
        return 0;
    }
    return UpdateMap(record);
}

void World::Draw(const SaveRecord& record) {
    if (shopOpen_ && level_ == nullptr) {
        DrawShop(record);
    } else if (levelRunning_ && level_ != nullptr) {
        level_->draw();
    } else if (record.progress == -2 || record.progress == -1) {
        // A tutorial starts on the next tick.
    } else {
        DrawMap(record);
    }
}
