// Lines drawn at a fixed size in a fixed room (the world map's, the shop's,
// the tutorial bar's) are drawn smaller when they are wider, so never cut.
#pragma once

#include <string>
#include <vector>

// The largest size up to `size` at which `text` is at most `maxWidth` wide (at least 12).
int FitTextSize(const std::string& text, int size, int maxWidth);

// The words of `text` in lines at most `maxWidth` wide at `size` (a word
// wider than that has a line of its own).
std::vector<std::string> WrapText(const std::string& text, int size, int maxWidth);
