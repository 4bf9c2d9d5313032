// Makes a content folder for the whole-game scripts of the world map: the
// built content with its two tutorials and small maps of our own in its
// Levels folder (world 1's levels and its lesson, the final stage), and a user
// folder whose slot 0 holds a game with every medal, saved at the final stage.
//   world_fixture_data OUT_DATA BUILT_DATA USER_HOME
#include <cstdio>
#include <filesystem>
#include <string>

#include "level_harness.h"
#include "screens/save_record.h"

namespace fs = std::filesystem;

namespace {

// The penguin starts a few tiles left of the exit: holding right reaches it.
MapData shortWalk() {
    MapData map = plainMap(12, 8);
    map.header.startX = 6;
    return map;
}

// A walk of about three seconds, and the times that decide its medal.
MapData level(int platinum, int gold, int silver) {
    MapData map = plainMap(30, 8);
    map.header.startX = 6;
    map.platinumSeconds = static_cast<int16_t>(platinum);
    map.goldSeconds = static_cast<int16_t>(gold);
    map.silverSeconds = static_cast<int16_t>(silver);
    return map;
}

bool writeSave(const fs::path& file) {
    SaveRecord record;
    record.worldIndex = 4;
    record.mapPosition = 5;
    record.progress = 5;
    for (int world = 1; world <= 5; ++world) {
        for (int level = 1; level <= 4; ++level) {
            record.SetMedal(world, level - 1, 4);
            record.SetBestTime(world, level, 30 + level);
        }
        record.SetMedal(world, 4, 2);
    }
    record.UpdatePercent();
    const SaveRecord::Bytes bytes = record.ToBytes();
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

bool write(const fs::path& file, const MapData& map) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = writeMapFile(out, map);
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: world_fixture_data OUT_DATA BUILT_DATA USER_HOME\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path built = argv[2];
    const fs::path home = argv[3];
    std::error_code error;
    fs::remove_all(out, error);
    fs::remove_all(home, error);
    fs::create_directories(out / "Levels");
    fs::create_directories(home / "skivvle" / "Saves");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "Levels") fs::create_symlink(entry.path(), out / entry.path().filename());
    }
    bool ok = true;
    // The tutorials are the game's own: the script plays them with their replays' inputs.
    for (const char* name : {"level0-0.map", "level0-0m.map"}) {
        fs::copy_file(built / "Levels" / name, out / "Levels" / name, error);
        if (error) {
            std::fprintf(stderr, "world_fixture_data: no %s among the built levels\n", name);
            ok = false;
        }
    }
    for (const char* name : {"level0-1.map", "level0-5.map"}) ok = write(out / "Levels" / name, shortWalk()) && ok;
    ok = write(out / "Levels" / "level1-1.map", level(40, 60, 90)) && ok;  // platinum
    ok = write(out / "Levels" / "level1-2.map", level(0, 1, 60)) && ok;    // silver
    ok = write(out / "Levels" / "level1-3.map", level(0, 60, 90)) && ok;   // gold
    ok = write(out / "Levels" / "level1-4.map", level(0, 0, 1)) && ok;     // bronze
    ok = writeSave(home / "skivvle" / "Saves" / "0.save") && ok;
    if (!ok) std::fprintf(stderr, "world_fixture_data: could not write the maps or the saved game\n");
    return ok ? 0 : 1;
}
