// The timer and the input display: drawn over play when the settings ask for
// them, read from the level and the player, never changing either.
#include <cstdio>
#include <string>

#include "common/settings.h"
#include "level/level.h"
#include "level/level_time.h"
#include "platform/gamex.h"
#include "player/control.h"
#include "player/player.h"

namespace {

// "Game 1:02:03": hours, minutes and seconds of the save file's play time.
std::string FileTimeText(long seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "Game %ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

struct InputKey {
    const char* label;
    uint32_t commands;
};

// The controls in the order of the options screen's rows.
const InputKey kInputKeys[] = {
    {"<", CMD_LEFT},
    {">", CMD_RIGHT},
    {"Jump", CMD_JUMP | CMD_JUMP_HOLD | CMD_WALL_JUMP | CMD_GRAPPLE},
    {"Float", CMD_FLOAT},
    {"Pogo", CMD_POGO},
    {"Swing", CMD_ATTACK},
    {"Slide", CMD_SLIDE},
};

}  // namespace

void Level::drawAssists() {
    if (loader != nullptr) return;
    const Settings& settings = GameSettings().Current();
    int y = 8;
    if (settings.timer != TimerMode::Off) {
        GameX.DrawOutlinedText(16, y, LevelTimeText(static_cast<long>(elapsedTicks)), 24, 255, 255, 255);
        y += 30;
        if (settings.timer == TimerMode::File && fileSecondsAtStart >= 0) {
            GameX.DrawOutlinedText(16, y, FileTimeText(static_cast<long>(fileSecondsAtStart) + seconds()), 18, 220,
                                   235, 255);
            y += 24;
        }
    }
    if (settings.inputs && player != nullptr) {
        int x = 16;
        for (const InputKey& key : kInputKeys) {
            const bool held = (player->heldCommands & key.commands) != 0;
            const int w = GameX.TextWidth(key.label, 16) + 14;
            GameX.FillRect(x, y, x + w, y + 24, held ? 255 : 20, held ? 214 : 40, held ? 90 : 70, held ? 235 : 150);
            GameX.DrawTextCentered(x + w / 2, y + 3, key.label, 16, held ? 30 : 200, held ? 30 : 215, held ? 40 : 235);
            x += w + 4;
        }
    }
}
