// The program's one pseudo-random sequence, kept in the game context. It
// starts at state 1 and is never reseeded, so identical play gives
// identical snow on every run.
#pragma once

#include <cstdint>

// The next value, 0..32767.
int Random();
// lo + Random() mod (hi - lo + 1).
int RandomInt(int lo, int hi);

// Tests compare runs from a known point; the game itself never calls these.
uint32_t RandomState();
void SetRandomState(uint32_t state);
