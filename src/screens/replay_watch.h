// Watching a replay: its level started as the world map starts it, with the
// umbrella, world, lesson and best time of its header, the penguin fed in
// every tick from the replay's own input instead of the keyboard and the
// controller. A replay that cannot be played (missing, garbled, naming no
// level, made on another map) shows why and plays nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "common/key_slots.h"
#include "level/replay_file.h"
#include "platform/input_state.h"
#include "platform/runner_script.h"
#include "platform/script_feed.h"

class ImageX;
class Level;

// A replay file found sound: its header, its input, and the map it names.
struct ReplayToWatch {
    ReplayInfo info;
    headless::Script script;
    std::string mapFile;  // "Levels\NAME.map"
};

// "" with `out` filled, or why the replay at `path` cannot be watched: no
// such file, not a replay, a broken line, no level or one not installed, a
// map whose hash is not the replay's.
std::string ReadReplayToWatch(const std::string& path, ReplayToWatch& out);

// The replay a list row chose (or --replay named), taken by the shell.
void SetPendingReplay(const std::string& path);
std::string TakePendingReplay();
bool HasPendingReplay();

class ReplayWatch {
public:
    ReplayWatch();
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Reads the file and starts its level, or holds the reason it cannot be
    // played (also written to standard error).
    void Start(const std::string& path, ImageX* heroFrames);
    // Plays nothing and shows why (also written to standard error).
    void Refuse(const std::string& reason);
    // One tick: 0, or ACTION_BACK when the watcher leaves (Escape) or has
    // seen how the replay ended.
    int Update();
    void Draw();
    void Stop();

    const Level* level() const { return level_.get(); }
    const std::string& problem() const { return problem_; }
    // The replay has ended: its result is shown.
    bool over() const { return phase_ == Phase::Over; }

    // How long the end's result stays up without a key.
    static constexpr int kOverTicks = 300;

private:
    enum class Phase { Idle, Refused, Playing, Over };
    void Finish(int code);
    std::string OutcomeText() const;
    void DrawPanel(const std::string& title, const std::vector<std::string>& lines) const;

    Phase phase_ = Phase::Idle;
    std::string problem_;
    ReplayToWatch replay_;
    std::unique_ptr<headless::ScriptFeed> feed_;
    InputState input_;
    // The default keys: a replay is written in them, whatever the player bound.
    int32_t keyBindings_[kKeySlots] = {};
    std::unique_ptr<Level> level_;
    int code_ = 0;  // what the level returned at its end, 0 when the input ran out first
    int overTicks_ = 0;
    // What the game keeps from level to level, put back after the replay:
    // watching plays from a fresh start, as the runner does, and leaves the
    // game that was going on as it was.
    struct Kept {
        uint32_t randomState;
        bool timeUpAnnounced;
        ImageX* fishImage;
        ControlCounters controls;
    };
    Kept kept_{};
    bool keeping_ = false;
};
