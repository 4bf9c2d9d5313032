// A tiny game for the runner's tests: it records what the input looked like
// in each tick, draws a square where the mouse is, and reacts to a few keys
// (Enter: state PLAYING, R: a level result, Q: quit).
#pragma once

#include "run_mode.h"

class DemoMode : public headless::RunMode {
public:
    DemoMode();
    ~DemoMode() override;

    GameCallbacks Callbacks() override;
    std::string TraceLine(int64_t tick) override;
    std::string StateName() override;
    bool HasResult() override;
    std::string ResultLine() override;

    int initCalls = 0;
    int cleanupCalls = 0;
    int drawCalls = 0;
    bool drewPixels = false;  // what the backend said at GameInit
};
