// The level mode's level, for tools that read it between a session's commands.
#pragma once

#include "run_mode.h"

class Level;

namespace headless {

// The level that a mode of MakeLevelMode plays; null before GameInit, after
// GameCleanup, or for another mode.
Level* PlayedLevel(RunMode& mode);

}  // namespace headless
