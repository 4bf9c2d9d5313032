#include "common/game_context.h"
#include "common/random.h"

int Random() {
    uint32_t& state = Context().randomState;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 32767u);
}

int RandomInt(int lo, int hi) {
    return lo + Random() % (hi - lo + 1);
}

uint32_t RandomState() { return Context().randomState; }
void SetRandomState(uint32_t state) { Context().randomState = state; }
