/*
 * Draws the result of a finished level at fixed screen positions. DrawLevelResults turns the exit
 * code into a medal number from 1 to 4, which picks the picture and, through NextMedalLine, the
 * text about the next medal; Clock formats both the time played and the time asked for.
 */
#include "screens/level_results.h"

#include <cstdio>
#include <string>

#include "common/action_codes.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "level/level.h"
#include "screens/menu_focus.h"
#include "screens/world_tables.h"

namespace {

// Minutes are not capped and seconds get two digits: 125 gives 2:05, 3600 gives 60:00.
std::string Clock(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%i:%02i", seconds / 60, seconds % 60);
    return text;
}

// For a level whose medal is its time: what the next medal asks for.
std::string NextMedalLine(const Level& level, int medal) {
    static const char* const kNames[] = {"Bronze", "Silver", "Gold", "Platinum"};
    // medal counts from 1 and kNames from 0, so kNames[medal] is the next medal up: 1 gives
    // Silver. Medal 4 has to leave here, as it would index past the end.
    if (medal >= 4) return "The best medal of this level";
    if (level.hasMedalExits) return std::string(kNames[medal]) + " waits at another exit";
    const int next = medal == 1 ? level.silverSeconds : medal == 2 ? level.goldSeconds : level.platinumSeconds;
    return std::string(kNames[medal]) + " in " + Clock(next);
}

}  // namespace

void DrawLevelResults(const Level& level, int world, int position, ImageX* medals, bool prompt) {
    if (level.isTutorial || level.result < ACTION_EXIT_BRONZE || level.result > ACTION_EXIT_PLATINUM) return;
    // Relies on the four exit codes being consecutive, bronze first.
    const int medal = level.result - ACTION_EXIT_BRONZE + 1;
    char name[96];
    std::snprintf(name, sizeof name, "%d-%d: %s", world, position, world_tables::LevelName(world, position));
    GameX.DrawOutlinedTextCentered(512, 300, name, 32, 200, 225, 245);
    if (medals != nullptr) {
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.SetDrawScale(1.5f, 1.5f);
        GameX.DrawImage(&medals[medal - 1], 512, 430);
    }
    const std::string time = "Time " + Clock(level.seconds());
    GameX.DrawOutlinedTextCentered(512, 520, time, 32, 255, 255, 255);
    GameX.DrawOutlinedTextCentered(512, 562, NextMedalLine(level, medal), 24, 255, 230, 140);
    if (!prompt) return;
    // A click anywhere goes on; the prompt lights under the pointer.
    const char* text = "Enter: continue";
    // The text ends at x = 1004, and the box reaches 10 pixels past it on both sides.
    const int x = 1004 - GameX.TextWidth(text, 24);
    const MenuBox box = {x - 10, 722, 1014, 758};
    if (!PointerHidden() && box.Contains(GameX.GetMouseX(), GameX.GetMouseY())) DrawHoverGlow(box);
    GameX.DrawOutlinedText(x, 728, text, 24, 200, 225, 245);
    DrawCursor();
}
