// One fixed pool of particles: dust, shards, sparkles, stars, streaks and
// short texts. Nothing is allocated per particle; when the pool is full a new
// one takes the place of the oldest. Positions are level pixels (64 a tile).
#pragma once

#include <cstdint>

#include "effects/particle_sprites.h"

// Where a particle is drawn among the level's layers.
enum class ParticleLayer : uint8_t {
    Actors,  // with the actors, under the solid tiles (dust at the feet)
    Front,   // over everything but the HUD (shards, sparkles, texts)
};

struct Particle {
    float x = 0, y = 0;    // pixels in the level
    float vx = 0, vy = 0;  // pixels a tick
    float gravity = 0;     // added to vy each tick
    float drag = 1;        // velocities multiplied by it each tick
    float angle = 0, spin = 0;  // degrees
    float scale = 1, grow = 0;  // size factor, and what it gains a tick
    uint16_t age = 0, life = 1;  // ticks
    SpriteLook look = SpriteLook::Dust;
    ParticleLayer layer = ParticleLayer::Front;
    bool additive = false;
    const char* text = nullptr;  // a text instead of a picture (a string literal)
};

class ParticlePool {
public:
    static constexpr int kCapacity = 512;

    void Add(const Particle& p);
    // Advances every particle by one tick and forgets the spent ones.
    void Step();
    // Draws one layer with the view's top-left corner at (viewX, viewY) pixels.
    void Draw(ParticleLayer layer, ParticleSprites& sprites, float viewX, float viewY) const;
    void Clear() { count_ = 0; }
    int Count() const { return count_; }

private:
    Particle items_[kCapacity];
    int count_ = 0;
    int oldest_ = 0;  // replaced next when the pool is full
};
