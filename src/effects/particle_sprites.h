// The small pictures the particles are drawn with, painted in code when
// first drawn: each look in a few strengths (a draw has no alpha of its own,
// so a particle fades by stepping down them), a few sizes and, for the looks
// that spin, a few turns, so that every particle is drawn one to one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gamex.h"

enum class SpriteLook : uint8_t { Dust, Shard, Debris, Sparkle, Star, Streak, Glow, Count };

class ParticleSprites {
public:
    static constexpr int kFades = 4;
    static constexpr int kSizes = 3;
    static constexpr int kTurns = 8;

    ParticleSprites();
    ~ParticleSprites();
    ParticleSprites(const ParticleSprites&) = delete;
    ParticleSprites& operator=(const ParticleSprites&) = delete;

    // fade 0 is the strongest; the picture nearest the scale and the angle.
    ImageX* Get(SpriteLook look, int fade, float scale = 1.0f, float degrees = 0.0f);

private:
    std::unique_ptr<ImageX> images_[static_cast<int>(SpriteLook::Count)][kFades][kSizes][kTurns];
};
