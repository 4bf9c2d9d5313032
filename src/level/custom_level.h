// Custom levels: a player's own .lvl sources (compiled in memory when they
// are loaded) and .map files, from the `levels` folder of the user's data
// folder and any folder named on the command line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "level/level_file.h"

// The level compiler lives with the tools; a program that can compile
// sources hands its compiler over at start. It fills the map and the umbrella
// level of the source's header, or returns false with the compiler's message.
using LevelSourceCompiler = bool (*)(const std::string& text, const std::string& file, MapData& out, int& umbrella,
                                     std::string& error);
void SetLevelSourceCompiler(LevelSourceCompiler compiler);

struct CustomLevel {
    std::string path;
    std::string name;   // the header's name, else the file's stem
    MapData map;
    int umbrella = 0;   // from a source's header; a .map file carries none
    std::string error;  // "" when the level can be played
};

// True for a name ending in .lvl (any case).
bool IsLevelSource(const std::string& path);
// Reads and compiles (a .lvl) or reads and checks (a .map) one file.
CustomLevel LoadCustomLevel(const std::string& path);
// The .lvl and .map files of these folders, each folder's sorted by name;
// a missing folder holds none.
std::vector<std::string> CustomLevelFiles(const std::vector<std::string>& folders);

// A stream holding the map's bytes for a Level to read, or null.
std::FILE* MapStream(const MapData& map);
