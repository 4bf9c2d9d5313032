// A replay given as the script of --level: played only on the map it was made
// on, with the umbrella, world, tutorial and stored best time it was made with.
#pragma once

#include <string>

#include "run_mode.h"

namespace headless {

// "" for a script that is no replay, or a replay of this map (its header then
// fills in what the command line left unsaid); else why it is refused.
std::string CheckReplay(const std::string& text, const std::string& scriptFile, const std::string& dataFolder,
                        RunOptions& options);

}  // namespace headless
