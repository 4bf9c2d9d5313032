// The trap search of one level: states sampled along its replays and along
// misses from them (keys let go in the air), and from each state the penguin
// can stand in, a small search over macros for a way back to a place a
// replay stood on, or to an exit. A region that is entered and that no macro
// leaves is a trap, reported with the script that walks into it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "branching.h"
#include "level_play.h"
#include "timeline.h"

namespace solver {

struct SearchOptions {
    int sampleEvery = 10;     // ticks between samples along a replay
    int explore = 4;          // random macros tried from each sample, beyond the misses
    int nodeLimit = 60;       // places a search visits before it gives up undecided
    bool deep = false;        // more delays and lengths of each macro
    BranchMode branch = BranchMode::Prefix;
    uint32_t seed = 1;
};

struct RouteScript {
    std::string name;
    std::string script;  // the replay's text
};

struct Trap {
    bool proven = true;          // every macro was tried from every place of the region
    bool insideGround = false;   // he stands with his middle in a solid tile: a fault of the motion, not the map
    std::vector<Spot> region;    // the places he stood on in it
    std::string script;          // from the level's start to a place in it
    std::string enteredBy;       // which replay, which tick, which miss
};

struct SearchReport {
    std::vector<Trap> traps;
    int samples = 0;
    int places = 0;      // places stood on, known to lead on
    int searches = 0;
    int64_t macros = 0;  // macros played
    int64_t restores = 0;
    int64_t replayedTicks = 0;
    std::vector<std::string> problems;  // replays that do not reach an exit, lines not understood
};

SearchReport SearchTraps(const LevelSetup& setup, const std::vector<RouteScript>& routes,
                         const SearchOptions& options);

// "columns 35-52, rows 24-27"
std::string DescribeRegion(const std::vector<Spot>& region);

}  // namespace solver
