// The small pictures the particles are drawn with, painted in code when a
// level starts: each look in a few strengths, since a draw has no alpha of
// its own and a particle fades by stepping down them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gamex.h"

enum class SpriteLook : uint8_t { Dust, Shard, Debris, Sparkle, Star, Streak, Glow, Count };

class ParticleSprites {
public:
    static constexpr int kFades = 4;

    ParticleSprites();
    ~ParticleSprites();
    ParticleSprites(const ParticleSprites&) = delete;
    ParticleSprites& operator=(const ParticleSprites&) = delete;

    // fade 0 is the strongest.
    ImageX* Get(SpriteLook look, int fade);

private:
    std::unique_ptr<ImageX> images_[static_cast<int>(SpriteLook::Count)][kFades];
};
