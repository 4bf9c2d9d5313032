// The level's time as the timer, the end screen and the replay list show it.
#pragma once

#include <string>

// "0:12.35": the level's ticks to the hundredth, the way the trace counts them.
std::string LevelTimeText(long ticks);
