/*
 * Sets up and tears down a world map on a private data folder, and steps it tick by tick. The
 * constructor links the built content, loads the shared images and fonts, and leaves the Levels
 * folder for WriteMap to fill. MakeWorld must come before any step, since stepping updates and
 * draws the current world.
 */
#include "world_harness.h"

#include "platform/draw_context.h"
#include "screens/level_resources.h"

namespace fs = std::filesystem;

WorldTest::WorldTest() {
    data_ = folder_ / "data";
    fs::create_directories(data_ / "Levels");
    for (const auto& entry : fs::directory_iterator(SKIVVLE_BUILD_DATA)) {
        // Levels stays a real folder, so maps written by a test never end up in the built content.
        if (entry.path().filename() != "Levels") fs::create_symlink(entry.path(), data_ / entry.path().filename());
    }
    backend_.SetDataFolder(data_.string());
    SharedResources& shared = LoadLevelResources();
    for (int i = 0; i < 4; ++i) shared.medals[i].Load(names::kMedals[i], 1);
    World::LoadSharedResources(shared.medals);
    font_.Load(names::kFont, 1);
    GameX.SetFontImage(&font_, 16);
    // A negative progress would start the tutorials on the first tick.
    record.progress = 0;
}

void WorldTest::DrawPixels() {
    backend_.SetDrawsPixels(true);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), true);
    GameX.SetFontImage(&font_, 16);
}

WorldTest::~WorldTest() {
    // The world uses the shared hero frames, so it has to go before they are destroyed.
    world.reset();
    World::DestroySharedResources();
    DestroySharedResources();
    GameX.SetFontImage(nullptr, 16);
}

void WorldTest::WriteMap(const std::string& name, const MapData& map) {
    std::FILE* file = std::fopen((data_ / "Levels" / name).string().c_str(), "wb");
    // A failed assertion returns from this function only; the calling test carries on.
    ASSERT_NE(file, nullptr);
    writeMapFile(file, map);
    std::fclose(file);
}

World& WorldTest::MakeWorld(int number, int position) {
    world = std::make_unique<World>(number, Shared()->heroFrames);
    // Worlds are numbered from 1, the record counts them from 0. Both fields must be set before
    // PlaceHero reads the record.
    record.worldIndex = number - 1;
    record.mapPosition = position;
    world->PlaceHero(record);
    return *world;
}

int WorldTest::Step(int key) {
    auto update = [&] {
        const int code = world->Update(record);
        world->Draw(record);
        return code;
    };
    return key != 0 ? Press(key, update) : Tick(update);
}

int WorldTest::ClickAt(int x, int y) {
    return Click(x, y, [&] {
        const int code = world->Update(record);
        world->Draw(record);
        return code;
    });
}

void WorldTest::LoadLevel() {
    for (int i = 0; i < 100; ++i) {
        Level* level = world->CurrentLevel();
        // Fetched anew each round, because a tick may end or replace the level.
        if (level == nullptr || level->loader == nullptr || level->isRefused()) return;
        Step();
    }
}

int WorldTest::RunUntilCode(int limit) {
    for (int i = 0; i < limit; ++i) {
        const int code = Step();
        if (code != 0) return code;
    }
    // 0 also means that the limit ran out without any code.
    return 0;
}
