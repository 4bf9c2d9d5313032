// Lines of the world map, the shop and the tutorial bar are drawn at fixed
// sizes; a line wider than its room is drawn smaller, so it is never cut.
#pragma once

#include <string>

// The largest size up to `size` at which `text` is at most `maxWidth` wide (at least 12).
int FitTextSize(const std::string& text, int size, int maxWidth);
