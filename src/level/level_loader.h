// Builds a level from its map file in thirteen steps, one per tick, so that
// the level can draw a progress bar meanwhile.
#pragma once

#include <cstdint>
#include <cstdio>

#include "level/level_file.h"

class ImageX;
class Level;

class LevelLoader {
public:
    static constexpr int kSteps = 13;

    LevelLoader(std::FILE* file, int16_t umbrellaLevel, int32_t* keyBindings, ImageX* playerImages, int32_t world,
                Level* level);
    // Closes the map stream if step 2 never ran.
    ~LevelLoader();
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    // The work of the current step (0 and 13 or more do nothing), then step + 1.
    void runStep();

    std::FILE* file;
    int16_t umbrellaLevel;
    int32_t* keyBindings;
    ImageX* playerImages;
    int32_t world;
    MapData map;  // header and records, freed in step 11
    Level* level;
    int32_t step = 0;

private:
    void createPlayer();
    bool readMap();
    void loadMusic();
    void buildGrid();
    void fillTiles();
    void placeExits();
    void createActors();
    void placeCamera();
    void loadHudAndSnow();
    void freeRecords();
    void startMusic();
};
