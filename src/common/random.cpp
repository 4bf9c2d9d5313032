/*
 * Advances the active context's state one step per draw, so switching contexts also switches
 * sequences.
 */
#include "common/game_context.h"
#include "common/random.h"

int Random() {
    uint32_t& state = Context().randomState;
    state = NextRandomState(state);
    return RandomValueOf(state);
}

int RandomInt(int lo, int hi) {
    // Needs hi >= lo. With 3 and 5, a draw of 7 gives 3 + 7 % 3 = 4.
    return lo + Random() % (hi - lo + 1);
}

uint32_t RandomState() { return Context().randomState; }
void SetRandomState(uint32_t state) { Context().randomState = state; }
