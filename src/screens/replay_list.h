// The replays of the Extras screen: the last and best run of every level of
// the current save slot (and of a game not saved yet), each with its result
// and time, to watch or to delete.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/replay_file.h"

struct ExtrasPage;
class ExtrasRow;

struct ReplayEntry {
    std::string path;
    std::string stem;   // "level1-2.best": every file of the run starts with it and a dot
    std::string level;  // "level1-2"
    bool best = false;
    int slot = -1;          // the save slot the run belongs to, -1 for a game not saved yet
    std::string where;      // "" for the slot listed, else "slot 2" or "unsaved game"
    std::string problem;   // why its header cannot be read ("" when it can)
    ReplayInfo info;
};

// The runs of `slot` then the unsaved game's; with no slot (-1: nothing
// loaded or saved yet) every slot's then the unsaved game's. Each folder in
// the order of the worlds, best before last.
std::vector<ReplayEntry> ListReplays(int slot);
// Deletes every file of the run (its replay, the ghost data beside it).
// "" or what could not be deleted.
std::string DeleteReplay(const ReplayEntry& entry);

// "1-2 best run"; "Gold  0:12.35".
std::string ReplayLabel(const ReplayEntry& entry);
std::string ReplayOutcome(const ReplayEntry& entry);

std::unique_ptr<ExtrasRow> MakeReplaysRow();
std::unique_ptr<ExtrasPage> BuildReplaysPage();
