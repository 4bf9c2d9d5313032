// A world map on the headless kit with the game's shared resources and a data
// folder of the built content whose Levels folder holds small maps made here.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/shared_resources.h"
#include "kit_harness.h"
#include "level/level.h"
#include "level/level_file.h"
#include "screens/save_record.h"
#include "screens/world.h"

class WorldTest : public KitTest {
protected:
    WorldTest();
    ~WorldTest() override;

    // Frames drawn for real from here on.
    void DrawPixels();
    // Writes the map as "Levels\<name>" of the test's data folder.
    void WriteMap(const std::string& name, const MapData& map);
    // A world of that number; the record is put in it at `position`.
    World& MakeWorld(int number, int position);
    // One tick of the map and its frame; `key` is down for that tick.
    int Step(int key = 0);
    int ClickAt(int x, int y);
    // Ticks until the running level has loaded (or was refused).
    void LoadLevel();
    // Ticks until the map returns a code, at most `limit`.
    int RunUntilCode(int limit);

    SaveRecord record;
    std::unique_ptr<World> world;
    std::filesystem::path data_;
    ImageX font_;
};

// The level button positions of the pause menu.
constexpr int kMenuX = 512;
constexpr int kReturnToMapY = 325;
constexpr int kRestartY = 384;
constexpr int kLoadGameY = 384;  // the world map's menu
