// The pieces of RunGameX that another driver of the game (the headless
// runner) runs in the same way.
#pragma once

#include "platform/gamex.h"

class Backend;

// One tick: the input's BeginTick, Escape quitting unless the game owns it,
// GameRun, then audio. False when the kit quits (that tick is not drawn).
bool RunKitTick(const GameCallbacks& game);

// The player asks to close: the kit quits, or the game takes the request
// when it holds them (GameX.HoldCloseRequests).
void RequestClose();

// After GameCleanup: audio and drawing let go, the backend closes.
void ShutdownKit(Backend& backend);
