// The kit on the headless backend for one test, with the shared pictures and
// sounds a level uses, and small helpers to build and drive levels.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/level_file.h"

class HeadlessBackend;

class KitSession {
public:
    // pixels: draw for real (tests that look at frames). dataFolder: where the
    // game's files are; by default an empty folder, so that no test depends on
    // the built content (every picture, sound and music is then missing).
    explicit KitSession(bool pixels = false, const std::string& dataFolder = "");
    ~KitSession();
    KitSession(const KitSession&) = delete;
    KitSession& operator=(const KitSession&) = delete;

    // A tick as the kit's loop runs it: input, the running counter, the level's update, audio.
    int tick(Level& level);
    // Holds a key down for the next tick only.
    void press(int key);
    int64_t tickCount() const;

private:
    std::unique_ptr<HeadlessBackend> backend_;
    std::vector<int> released_;
};

// A stream holding the bytes, as the world map would hand it over.
std::FILE* streamOf(const std::vector<uint8_t>& bytes);

// A w x h map with a floor on the last row, start and exits on the row above it.
MapData plainMap(int w, int h);
MapData medalMap(int w, int h);

// Runs updates until the loader is gone (or the map is refused); returns the count.
int loadFully(KitSession& kit, Level& level);
std::unique_ptr<Level> loadedLevel(KitSession& kit, const MapData& map);

// A WAV of silence, 16-bit mono, for tests that time sounds.
void writeSilentWav(const std::string& file, int seconds);

// Puts the player's box at an absolute position.
void placePlayer(Level& level, float x, float y);
