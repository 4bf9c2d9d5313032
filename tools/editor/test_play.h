// A level played inside the editor with the game's own Level, its music and
// sounds, while the keys it is given are recorded as a replay script.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/level_file.h"
#include "level/replay_file.h"
#include "screens/save_record.h"

class Level;

namespace editor {

class TestPlay {
public:
    TestPlay();
    ~TestPlay();
    TestPlay(const TestPlay&) = delete;
    TestPlay& operator=(const TestPlay&) = delete;

    // Builds the level from the map; false when the map could not be handed over.
    bool Start(const MapData& map, int umbrella, int world);
    // One tick of the level; true while it runs (no final result yet).
    bool Tick();
    void Draw();
    // Stops the level and its sounds.
    void Stop();

    bool running() const { return level_ != nullptr; }
    int result() const { return result_; }
    int seconds() const { return seconds_; }
    int fish() const { return fish_; }
    // The replay of the run (header and script), for a run that reached an exit.
    std::string Replay(const std::string& mapSha256, int64_t date) const;

private:
    std::unique_ptr<Level> level_;
    SaveRecord record_;  // the default key bindings, as the headless runner uses
    ReplayRecorder recorder_;
    int umbrella_ = 0;
    int world_ = 1;
    int result_ = 0;
    int seconds_ = 0;
    int fish_ = 0;
};

// Exit codes of a level: bronze 14 to platinum 17.
bool IsExitResult(int code);

}  // namespace editor
