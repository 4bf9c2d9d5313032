/*
 * Splits ticks, 60 to the second, by whole-number division: 741 gives 1235 hundredths, "0:12.35".
 */
#include "level/level_time.h"

#include <cstdio>

std::string LevelTimeText(long ticks) {
    const long hundredths = ticks * 100 / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}
