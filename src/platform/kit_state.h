// The kit's own running state, shared by GameX's members, the loop and the
// audio. Not part of the game's view of the kit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input_state.h"

struct KitState {
    InputState input;
    int64_t ticks = 0;  // GameRun calls so far
    bool initialized = false;
    bool quitting = false;
    uint32_t flags = 0;
    int width = 1024;
    int height = 768;
    int ticksPerSecond = 60;
    int speedPercent = 100;
    bool holdCloseRequests = false;  // the game answers them (it may ask first)
    int closeRequests = 0;           // held, not yet taken  // the loop runs this share of ticksPerSecond in real time
    std::string title;
};

KitState& Kit();
// Back to the state before Initialize (a new run, or a test).
void ResetKit();
