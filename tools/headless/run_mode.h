// What the headless runner plays: the whole game, or one level. Each mode
// supplies the game's callbacks and its own trace line and result.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/game_context.h"
#include "platform/gamex.h"

namespace headless {

struct RunOptions {
    std::string dataDir;      // --data ("" = the built one)
    std::string levelFile;    // --level MAPFILE ("" = the whole game)
    std::optional<int> demo;  // --demo N
    int umbrella = 0;         // --umbrella N
    bool umbrellaGiven = false;  // else a level source's header names it
    int world = 1;            // --world W
    bool worldGiven = false;  // else a replay's header names it
    int recordSeconds = INT_MAX;  // --record-seconds S
    bool recordSecondsGiven = false;
    std::string traceFile;    // --trace FILE ("-" = standard output)
    std::string shotsDir;     // --shots DIR
    // A replay's header: what the level began with in the game (else a new program's).
    std::optional<ControlCounters> startControls;
    std::optional<uint32_t> startRandom;
    std::string replayFile;   // --replay FILE: the whole game watches it after the logos
};

class RunMode {
public:
    virtual ~RunMode() = default;
    virtual GameCallbacks Callbacks() = 0;
    // One JSON object (no newline) describing the tick that just ran.
    virtual std::string TraceLine(int64_t tick) = 0;
    // The shell's screen state name ("TITLE", "WORLD_MAP", ...), for until-state.
    virtual std::string StateName() = 0;
    // A level mode: whether the level returned a final result (a code other than 0 and 18).
    virtual bool HasResult() = 0;
    // "result C seconds S fish F", printed as the run's last line when HasResult.
    virtual std::string ResultLine() = 0;
    // Savestates, between ticks: "" when done, else why not.
    virtual std::string SaveState(const std::string& /*name*/) { return "savestates need --level"; }
    virtual std::string LoadState(const std::string& /*name*/) { return "savestates need --level"; }
};

// The whole game from GameInit (the shell provides it).
std::unique_ptr<RunMode> MakeGameMode(const RunOptions& options);
// One map played directly as a level (the level code provides it).
std::unique_ptr<RunMode> MakeLevelMode(const RunOptions& options);

}  // namespace headless
