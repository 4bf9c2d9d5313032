// Starting a level the way the world map does: a plain level with its medal
// rules, or a teaching level with its tutorial's advice. The headless
// runner's --level mode starts its level through here too.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class ImageX;
class Level;

struct LevelStart {
    std::FILE* file = nullptr;  // the map stream; the level's reader closes it
    std::string mapName;        // for the refusal message
    int umbrella = 0;           // the umbrella level of a plain level
    int world = 1;              // the background of a plain level
    int recordSeconds = INT_MAX;     // a plain level's stored best time
    int fileSeconds = -1;            // the save file's play time so far, for the timer (-1: none)
    std::optional<int> demo;         // a teaching level with this tutorial number
    int32_t* keyBindings = nullptr;  // kept by address: they must outlive the level
    ImageX* heroFrames = nullptr;
    // The loading screen's name ("Off in a Flurry"), the line above it
    // ("Level 1-1") and picture of the world; each may be left empty.
    std::string title;
    std::string subtitle;
    ImageX* loadingPicture = nullptr;
};

std::unique_ptr<Level> StartLevel(const LevelStart& start);
