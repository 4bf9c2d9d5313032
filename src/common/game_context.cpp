/*
 * Keeps a pointer to the active context, initially a built-in one; a reset overwrites whichever
 * context is active then.
 */
#include "common/game_context.h"

namespace {
GameContext programContext;
GameContext* current = &programContext;
}  // namespace

GameContext& Context() { return *current; }

void ResetGameContext() { *current = GameContext{}; }

GameContext* SwitchGameContext(GameContext* next) {
    GameContext* before = current;
    current = next != nullptr ? next : &programContext;
    return before;
}
