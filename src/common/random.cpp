#include "common/random.h"

namespace {
uint32_t g_state = 1;
}

int Random() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 32767u);
}

int RandomInt(int lo, int hi) {
    return lo + Random() % (hi - lo + 1);
}

uint32_t RandomState() { return g_state; }
void SetRandomState(uint32_t state) { g_state = state; }
