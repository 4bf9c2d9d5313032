// How a search goes back to a state it has seen: by playing its script again
// from the level's start (a prefix), or by the runner's savestates.
#pragma once

#include <string>

#include "level_play.h"

namespace solver {

enum class BranchMode { Prefix, Savestate };

class Branching {
public:
    Branching(LevelPlay& play, BranchMode mode) : play_(play), mode_(mode) {}
    // Whether this build's runner has savestates.
    static bool SavestatesAvailable();
    BranchMode mode() const { return mode_; }
    // The level as it stands now is state `id`. False when it cannot be kept
    // (a level still loading): going back to it then replays its script.
    bool Keep(int id);
    // Back to state `id`; false when it cannot be had (then the level is as the script leaves it).
    bool Return(int id, const std::string& script);
    int64_t restores() const { return restores_; }
    int64_t replayedTicks() const { return replayedTicks_; }

private:
    LevelPlay& play_;
    BranchMode mode_;
    int64_t restores_ = 0;
    int64_t replayedTicks_ = 0;
};

}  // namespace solver
