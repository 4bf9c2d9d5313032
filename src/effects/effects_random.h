// The effects' own random numbers. The game's one sequence (common/random)
// must never feel what is drawn, so dust and sparkles draw from here.
#pragma once

#include <cstdint>

class EffectsRandom {
public:
    explicit EffectsRandom(uint32_t seed = 0x2545F491u) : state_(seed != 0 ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

private:
    uint32_t state_;
};
