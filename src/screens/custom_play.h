// A custom level being played: started as the world map starts a level, with
// the umbrella level its header asks for and the tileset's world behind it;
// its best time and medal go to the records folder, never to a save slot,
// with the best run's ghost beside them.
#pragma once

#include <memory>
#include <string>

#include "level/custom_level.h"
#include "level/ghost_run.h"
#include "screens/custom_levels.h"

class ImageX;
class Level;

class CustomPlay {
public:
    CustomPlay();
    ~CustomPlay();
    CustomPlay(const CustomPlay&) = delete;
    CustomPlay& operator=(const CustomPlay&) = delete;

    // Loads the file and starts it; a file that cannot be played starts a
    // level that shows why (the compiler's message) and ends on a key.
    void Start(const std::string& path, int32_t* keyBindings, ImageX* heroFrames);
    // One tick: 0, ACTION_QUIT, or ACTION_BACK when the level is over (its
    // record kept when it reached an exit).
    int Update();
    void Draw();
    void Stop();
    bool running() const { return level_ != nullptr; }
    const CustomLevel& level() const { return custom_; }

private:
    void Begin();
    std::unique_ptr<Level> level_;
    CustomLevel custom_;
    std::string hash_;
    int32_t* keyBindings_ = nullptr;
    ImageX* heroFrames_ = nullptr;
    GhostRecorder ghost_;
};
