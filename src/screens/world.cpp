#include "screens/world.h"

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/shared_resources.h"
#include "screens/in_game_menu.h"

namespace {

struct WorldShared {
    InGameMenu menu{names::kWorldMenu, true};
    ImageX* medals = nullptr;
};
WorldShared* worldShared = nullptr;

constexpr short kPoints[5][6][2] = {
    {{112, 273}, {339, 265}, {337, 448}, {656, 298}, {775, 614}, {959, 514}},
    {{62, 242}, {245, 160}, {542, 236}, {362, 366}, {691, 489}, {963, 397}},
    {{29, 276}, {177, 223}, {315, 242}, {500, 353}, {837, 397}, {961, 613}},
    {{75, 633}, {466, 591}, {714, 487}, {311, 362}, {779, 300}, {608, 118}},
    {{535, 737}, {447, 588}, {703, 520}, {263, 367}, {381, 266}, {556, 249}},
};

}  // namespace

void World::LoadSharedResources(ImageX* medals) {
    if (worldShared == nullptr) worldShared = new WorldShared();
    worldShared->medals = medals;
}

void World::DestroySharedResources() {
    delete worldShared;
    worldShared = nullptr;
}

World::World(int number, ImageX* heroFrames) : heroFrames_(heroFrames), number_(number) {
    picture_.Load(names::WorldMap(number), 0);
    heroX_ = kPoints[number - 1][0][0];
    heroY_ = kPoints[number - 1][0][1];
}

World::~World() { CloseLevel(); }

void World::PlaceHero(const SaveRecord& record) {
    const int p = record.mapPosition >= 0 && record.mapPosition <= 5 ? record.mapPosition : 0;
    heroX_ = kPoints[number_ - 1][p][0];
    heroY_ = kPoints[number_ - 1][p][1];
}

void World::CloseLevel() { levelRunning_ = false; }

int World::Update(SaveRecord&) {
    if (menuOpen_ && worldShared != nullptr) {
        const int r = worldShared->menu.Update();
        if (r == ACTION_SAVE_GAME || r == ACTION_LOAD_GAME || r == ACTION_OPTIONS) menuOpen_ = false;
        if (r == ACTION_BACK) {
            menuOpen_ = false;
            return 0;
        }
        return r;
    }
    if (GameX.IsKeyPressed(KEY_ESCAPE)) menuOpen_ = true;
    return 0;
}

void World::Draw(const SaveRecord&) {
    GameX.DrawImage(&picture_, 0, 0);
    if (menuOpen_ && worldShared != nullptr) {
        worldShared->menu.Draw();
        DrawCursor();
    }
}
