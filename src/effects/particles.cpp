/*
 * Keeps the live particles in the first count_ slots of items_. Add fills the next free slot or
 * overwrites the one at oldest_, Step ages and moves the particles while closing the gaps left by
 * spent ones, and Draw picks out one layer without changing the pool.
 */
#include "effects/particles.h"

#include <algorithm>
#include <cmath>

void ParticlePool::Add(const Particle& p) {
    if (count_ < kCapacity) {
        items_[count_++] = p;
        return;
    }
    items_[oldest_] = p;
    oldest_ = (oldest_ + 1) % kCapacity;
}

void ParticlePool::Step() {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        Particle p = items_[i];
        if (++p.age >= p.life) continue;
        p.vx *= p.drag;
        // Gravity is added after the drag, so a fall settles at gravity / (1 - drag): 0.5 and 0.9
        // give 5 pixels a tick.
        p.vy = p.vy * p.drag + p.gravity;
        p.x += p.vx;
        p.y += p.vy;
        p.angle += p.spin;
        p.scale = std::max(0.05f, p.scale + p.grow);
        items_[kept++] = p;
    }
    count_ = kept;
    // Closing the gaps can leave oldest_ past the live slots, so it starts again at 0.
    if (oldest_ >= count_) oldest_ = 0;
}

void ParticlePool::Draw(ParticleLayer layer, ParticleSprites& sprites, float viewX, float viewY) const {
    const float w = static_cast<float>(GameX.GetWidth());
    const float h = static_cast<float>(GameX.GetHeight());
    for (int i = 0; i < count_; ++i) {
        const Particle& p = items_[i];
        if (p.layer != layer) continue;
        const float sx = p.x - viewX;
        const float sy = p.y - viewY;
        if (sx < -64 || sy < -64 || sx > w + 64 || sy > h + 64) continue;
        // The last part of a life fades out in steps.
        const float left = 1.0f - static_cast<float>(p.age) / p.life;
        // With a life of 40, age 19 is still at full strength, 20 gives fade 1, 30 fade 2 and 36
        // fade 3.
        const int fade = left > 0.5f ? 0 : left > 0.3f ? 1 : left > 0.15f ? 2 : 3;
        if (p.text != nullptr) {
            static constexpr int kAlpha[ParticleSprites::kFades] = {255, 190, 120, 60};
            GameX.DrawOutlinedTextCentered(static_cast<int>(sx), static_cast<int>(sy), p.text,
                                           static_cast<int>(18 * p.scale), 255, 236, 120, kAlpha[fade]);
            continue;
        }
        // Drawn one to one from the nearest of the painted sizes and turns.
        GameX.SetDrawFlags(DRAW_CENTERED | (p.additive ? DRAW_BLEND_ADD : DRAW_BLEND_ALPHA));
        GameX.DrawImage(sprites.Get(p.look, fade, p.scale, p.angle), std::floor(sx), std::floor(sy));
    }
}
