// How forgiving a replay is: each of its inputs (a key's press or release,
// a tap) moved alone by one tick earlier and one later, and whether the run
// still ends the same way.
#pragma once

#include <string>
#include <vector>

#include "branching.h"
#include "level_play.h"

namespace solver {

struct ShiftResult {
    int input = 0;
    int by = 0;  // +1 or -1
    std::string line;  // the input's first edge as the script has it, with its tick
    bool same = false;
};

struct ToleranceReport {
    int inputs = 0;
    int baseResult = 0;   // the exit reached as written (0: none)
    int baseFish = 0;
    int shifts = 0;       // runs with one input moved
    int same = 0;         // of those, ending at the same exit (and with all fish, when the run takes them)
    std::vector<ShiftResult> failures;
    std::string problem;
    double Share() const { return shifts > 0 ? static_cast<double>(same) / shifts : 1.0; }
};

// Each shifted run starts from the script's own run a tick before the input
// moves, reached as `mode` says.
ToleranceReport MeasureTolerance(const LevelSetup& setup, const std::string& script, BranchMode mode);

}  // namespace solver
