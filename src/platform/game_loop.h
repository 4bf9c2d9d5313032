// The pieces of RunGameX that another driver of the game (the headless
// runner) runs in the same way.
#pragma once

#include "platform/gamex.h"

class Backend;

// One tick: the input's BeginTick, Escape quitting unless the game owns it,
// GameRun, then audio. False when the kit quits (that tick is not drawn).
bool RunKitTick(const GameCallbacks& game);

// After GameCleanup: audio and drawing let go, the backend closes.
void ShutdownKit(Backend& backend);
