// Plays one macro (macros.h) on a level in play and writes down what was
// done, as plain runner script lines a person can replay.
#pragma once

#include <string>

#include "level_play.h"
#include "macros.h"

namespace solver {

struct MoveOutcome {
    int exit = 0;           // the exit's code, when one was reached
    bool standing = false;  // he stands when the macro ends
    Spot spot;
    std::string script;     // the lines played, `land` and `settle` written as waits
};

MoveOutcome PlayMacro(LevelPlay& play, const Macro& macro);

}  // namespace solver
