// The level's answer to what the player does: it compares each frame's scene
// with the last one it saw (landed, jumped, kicked off a wall, took a fish,
// broke ice, struck a bear ...) and answers with sounds, particles, a short
// shake of the view and small pops of the HUD. It reads the scene only and
// draws its randomness from its own generator, so the game plays the same
// whatever it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "effects/effects_random.h"
#include "effects/feedback_scene.h"
#include "effects/particles.h"
#include "common/settings.h"

class ImageX;

// How a burst of particles leaves: speed in pixels a tick, spread in degrees
// either side of its heading, then as Particle.
struct FeedbackSpray {
    SpriteLook look;
    ParticleLayer layer;
    float speed, spread, gravity, drag, scale, grow;
    int life;
    bool additive = false;
};

class Feedback {
public:
    Feedback();
    ~Feedback();
    Feedback(const Feedback&) = delete;
    Feedback& operator=(const Feedback&) = delete;

    // One frame of play. Time moves by the play ticks since the last scene.
    void Observe(const FeedbackScene& scene);
    // One layer of particles, the view's top-left corner at (viewX, viewY) tiles.
    void Draw(ParticleLayer layer, float viewX, float viewY);
    // The view's offset for this frame, in pixels (0 while reduced or off).
    void Shake(float& dx, float& dy) const;
    // 1 just after the fish count changed, falling to 0.
    float FishPop() const;
    // A struck bear's recoil when drawn, in pixels.
    float BearReel(int bear) const;
    // What a block is made of, from the colour along its top.
    Surface SurfaceOf(ImageX* block);
    int ParticleCount() const { return pool_.Count(); }

private:
    void Hero(const HeroView& was, const HeroView& now, int ticks);
    void Bears(const FeedbackScene& was, const FeedbackScene& now);
    void Tiles(const FeedbackScene& was, const FeedbackScene& now);
    void Fish(const FeedbackScene& was, const FeedbackScene& now);
    void Countdown(const FeedbackScene& was, const FeedbackScene& now);
    // n particles from (x, y) pixels, heading `angle` degrees (0 right, 90 down) within spread.
    void Emit(int n, const FeedbackSpray& s, float x, float y, float angle);
    void StartShake(float pixels, int ticks);
    float Pan(float levelX) const;
    void StepTime(int ticks);
    ParticleSprites& Sprites();

    EffectsLevel level_ = EffectsLevel::Full;
    EffectsRandom random_;
    ParticlePool pool_;
    // The shared set when there is one (painting them takes a while), else
    // its own; made by Sprites() when first drawn.
    std::unique_ptr<ParticleSprites> ownSprites_;
    ParticleSprites* sprites_ = nullptr;
    FeedbackScene last_;
    bool seen_ = false;
    int airTicks_ = 0;
    float shakePixels_ = 0;
    int shakeTicks_ = 0, shakeLength_ = 1;
    int fishPopTicks_ = 0;
    int flashTicks_[FeedbackScene::kMaxBears] = {};
    int reelTicks_[FeedbackScene::kMaxBears] = {};
    float reelSide_[FeedbackScene::kMaxBears] = {};
    std::unordered_map<const ImageX*, Surface> surfaces_;
};
