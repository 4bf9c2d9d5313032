// The kit's own tick and shutdown for the drivers that are not RunGameX: the
// headless runner, the test harnesses, the benchmarks and the fuzz targets.
// Each tick is RunKitTick's (input, then the running counter, then the game's
// run, then audio), so the counter a level reads is the same everywhere.
#pragma once

#include <functional>

#include "platform/game_loop.h"

// One kit tick whose game run is `run`. False when the kit quits (as RunKitTick).
bool RunKitTickWith(const std::function<void()>& run);
