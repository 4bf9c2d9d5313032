// The program's one pseudo-random sequence, kept in the game context. It
// starts at state 1 and is never reseeded, so identical play gives
// identical snow on every run.
#pragma once

#include <cstdint>

// One step of the sequence, and the value a state gives.
inline uint32_t NextRandomState(uint32_t state) { return state * 214013u + 2531011u; }
inline int RandomValueOf(uint32_t state) { return static_cast<int>((state >> 16) & 32767u); }

// The next value, 0..32767.
int Random();
// lo + Random() mod (hi - lo + 1).
int RandomInt(int lo, int hi);

// Tests compare runs from a known point; the game itself reaches the state
// only through RandomBatch.
uint32_t RandomState();
void SetRandomState(uint32_t state);

// Many draws in one loop (the snow's: one a flake every tick): the same
// values in the same order as calling Random() each time, with the state
// kept in a local and stored back when the batch ends. Nothing else may
// draw while a batch is open.
class RandomBatch {
public:
    RandomBatch() : state_(RandomState()) {}
    ~RandomBatch() { SetRandomState(state_); }
    RandomBatch(const RandomBatch&) = delete;
    RandomBatch& operator=(const RandomBatch&) = delete;
    int Next() {
        state_ = NextRandomState(state_);
        return RandomValueOf(state_);
    }

private:
    uint32_t state_;
};
