// One level played in-process through the headless runner's level mode, a
// command or a tick at a time, with what the level tools read of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "run_mode.h"
#include "platform/runner_script.h"
#include "runner.h"

class Level;
struct Player;

namespace solver {

// A map as a point of the game hands it to the level.
struct LevelSetup {
    std::string map;      // a .map (or .lvl) file
    std::string dataDir;  // the content folder ("" = the built one)
    int umbrella = 0;
    int world = 1;
    std::optional<int> demo;
    std::string Describe() const;  // the runner's options, as a person types them
};

// Where the penguin stands, coarse enough that nearby states of one ledge
// meet: the column of his middle and the row of his feet.
struct Spot {
    int x = 0;
    int y = 0;
    bool operator==(const Spot& o) const { return x == o.x && y == o.y; }
    bool operator<(const Spot& o) const { return x != o.x ? x < o.x : y < o.y; }
};

class LevelPlay {
public:
    explicit LevelPlay(LevelSetup setup);
    ~LevelPlay();

    // A fresh session from GameInit (the level loads and counts down as the script says).
    void Restart();
    // Runs script text; false (with `problem` set) when a line is refused.
    bool Run(const std::string& text);
    bool Play(const headless::Script& script);
    void Tick();
    // Every key the level tools touch goes up, with no tick (holds of the next macro then press afresh).
    void ReleaseAll();

    int64_t ticks() const;  // the kit's count (a savestate's load sets it back)
    Level* level();
    const Player* player();
    // The exit's code once one is reached (the level's result), else 0.
    int exitReached();
    // The level's final action code, as the runner's result line prints it (0: none yet).
    int finalResult();
    bool ended() const;
    bool standing();  // on the ground, not stunned, not hanging from a peg
    bool grounded();
    Spot spot();
    const std::string& problem() const { return problem_; }
    const LevelSetup& setup() const { return setup_; }

private:
    LevelSetup setup_;
    headless::RunOptions options_;
    std::unique_ptr<headless::RunMode> mode_;
    std::unique_ptr<headless::Session> session_;
    std::ostringstream err_;
    std::string problem_;
};

// The keys the level tools press, as one `release` line.
extern const char* const kReleaseAll;

}  // namespace solver
