// The 96 lines that roll up the screen at the end, as drawn (the byte 0x85 of
// line 78 is the glyph sheet's ellipsis).
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& CreditsLines();
