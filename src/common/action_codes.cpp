/*
 * Translates screen states to names and back through one table, where a name's position is the
 * state's value. The table must keep the order of the header's constants, from TITLE at 0 to
 * REPLAY at 11.
 */
#include "common/action_codes.h"

#include <cstring>

namespace {
const char* const kStateNames[] = {"TITLE",      "GAMEX_LOGO", "OPTIONS",     "WORLD_MAP", "SAVE_SLOTS",
                                   "INTRODUCTION", "ENDING",   "STUDIO_LOGO", "LOGO_HOLD",  "EXTRAS", "CUSTOM_LEVEL",
                                   "REPLAY"};
constexpr int kStateCount = sizeof kStateNames / sizeof kStateNames[0];
}  // namespace

const char* ScreenStateName(int state) {
    return state >= 0 && state < kStateCount ? kStateNames[state] : "";
}

int ScreenStateFromName(const char* name) {
    for (int i = 0; i < kStateCount; ++i) {
        if (std::strcmp(kStateNames[i], name) == 0) return i;
    }
    return -1;
}
