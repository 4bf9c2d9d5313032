/*
 * Turns the difference between two successive scenes into sounds, particles, shakes and small
 * timed pops. Observe() drives it: the detectors for countdown, hero, fish, bears and tiles
 * compare the previous scene with the new one, so that a jump or a blow is answered once and not
 * on each frame it lasts. They fill the particle pool and set timers, which StepTime() then runs
 * down by play ticks. Draw(), Shake(), FishPop() and BearReel() show what those timers hold, so
 * Observe() has to come before them in a frame.
 */
#include "effects/feedback.h"

#include <algorithm>
#include <cmath>

#include "common/shared_resources.h"
#include "effects/effects_setting.h"
#include "effects/feedback_sounds.h"
#include "platform/gamex.h"

namespace {

constexpr float kTile = 64.0f;
constexpr float kPi = 3.14159265f;
// More play ticks than this between two frames (a pause, a catch-up) are not
// played out: the effects simply move on.
constexpr int kMostTicks = 12;

// Frames of the run cycle (animation 1, 4 ticks a frame) on which a foot lands.
bool StepFrame(int animation) {
    // The thousands name the cycle and the rest counts ticks within it: 1009 is tick 9 of the run,
    // and 9 / 4 gives frame 2, a landing foot, while 1012 gives frame 3.
    if (animation / 1000 != 1) return false;
    const int frame = (animation % 1000) / 4;
    return frame == 2 || frame == 7;
}

// Dust kicked up by the feet: soft, slowing, settling.
const FeedbackSpray kDust{SpriteLook::Dust, ParticleLayer::Actors, 2.2f, 70, 0.04f, 0.9f, 1.1f, 0.05f, 26};

}  // namespace

Feedback::Feedback() = default;
Feedback::~Feedback() = default;

// Painted the first time they are drawn: a run without pixels never needs them.
ParticleSprites& Feedback::Sprites() {
    if (sprites_ != nullptr) return *sprites_;
    SharedResources* shared = Shared();
    if (shared != nullptr) {
        if (shared->particleSprites == nullptr) {
            shared->particleSprites = new ParticleSprites();
            // Registered only by whoever creates the set, so it is deleted once, and not by this
            // object, as others may share it. sprites_ keeps the bare pointer: nothing may be
            // drawn here after this has run.
            shared->partEnds.push_back([](SharedResources& s) {
                delete s.particleSprites;
                s.particleSprites = nullptr;
            });
        }
        sprites_ = shared->particleSprites;
    } else {
        ownSprites_ = std::make_unique<ParticleSprites>();
        sprites_ = ownSprites_.get();
    }
    return *sprites_;
}

void Feedback::Observe(const FeedbackScene& scene) {
    level_ = EffectsSetting();
    // The first scene has nothing to be compared with and is only stored. Measured against the
    // default values, fish already collected would count as just taken.
    if (!seen_) {
        last_ = scene;
        seen_ = true;
        return;
    }
    // A clock that went backwards gives 0 ticks and a gap of 500 gives 12, which also bounds the
    // loops that emit particles for each tick.
    const int ticks = std::clamp(static_cast<int>(scene.elapsedTicks - last_.elapsedTicks), 0, kMostTicks);
    Countdown(last_, scene);
    Hero(last_.hero, scene.hero, ticks);
    Fish(last_, scene);
    Bears(last_, scene);
    Tiles(last_, scene);
    // Comes after the detectors, so that switching the effects off also removes what is already in
    // the air.
    if (level_ == EffectsLevel::Off) pool_.Clear();
    StepTime(ticks);
    // Has to stay last: until here Pan() and the detectors need last_ to be the scene before.
    last_ = scene;
}

// Runs after the detectors, so a timer set in this frame already loses this frame's ticks: a fish
// pop set to 14 stands at 13 after one tick. With 0 ticks the effects stand still along with the
// play.
void Feedback::StepTime(int ticks) {
    for (int t = 0; t < ticks; ++t) {
        pool_.Step();
        if (shakeTicks_ > 0) --shakeTicks_;
        if (fishPopTicks_ > 0) --fishPopTicks_;
        for (int i = 0; i < FeedbackScene::kMaxBears; ++i) {
            if (flashTicks_[i] > 0) --flashTicks_[i];
            if (reelTicks_[i] > 0) --reelTicks_[i];
        }
    }
}

void Feedback::Emit(int n, const FeedbackSpray& s, float x, float y, float angle) {
    if (level_ == EffectsLevel::Off) return;
    // Rounds up, so that small bursts do not vanish: 10 become 4, 1 stays 1, and 0 stays 0.
    if (level_ == EffectsLevel::Reduced) n = (n * 2 + 4) / 5;  // two in five
    for (int i = 0; i < n; ++i) {
        Particle p;
        // y grows downwards, so -90 heads up: with a spread of 70 the particles leave anywhere
        // between -160 and -20 degrees.
        const float a = (angle + random_.Range(-s.spread, s.spread)) * kPi / 180.0f;
        const float v = s.speed * random_.Range(0.4f, 1.0f);
        p.x = x + random_.Range(-3.0f, 3.0f);
        p.y = y + random_.Range(-2.0f, 2.0f);
        p.vx = std::cos(a) * v;
        p.vy = std::sin(a) * v;
        p.gravity = s.gravity;
        p.drag = s.drag;
        p.scale = s.scale * random_.Range(0.7f, 1.2f);
        p.grow = s.grow;
        p.life = static_cast<uint16_t>(s.life * random_.Range(0.7f, 1.2f));
        p.look = s.look;
        p.layer = s.layer;
        p.additive = s.additive;
        // Dust and sparkles are painted at one angle only, so a turn would not show on them.
        if (s.look == SpriteLook::Shard || s.look == SpriteLook::Debris || s.look == SpriteLook::Star) {
            p.angle = random_.Range(0, 360);
            p.spin = random_.Range(-14.0f, 14.0f);
        }
        pool_.Add(p);
    }
}

// What counts is the strength a running shake has left. One of 5 pixels over 14 ticks is down to
// 2.5 with 7 ticks to go, so a new one of 3 pixels replaces it; with 10 ticks to go (about 3.6)
// the new one is dropped.
void Feedback::StartShake(float pixels, int ticks) {
    if (level_ != EffectsLevel::Full) return;
    // A stronger shake already running is not cut short.
    if (shakeTicks_ > 0 && shakePixels_ * shakeTicks_ / shakeLength_ > pixels) return;
    shakePixels_ = pixels;
    // At least 1, because the length is a divisor here and in Shake().
    shakeTicks_ = shakeLength_ = std::max(ticks, 1);
}

void Feedback::Shake(float& dx, float& dy) const {
    dx = dy = 0;
    if (level_ != EffectsLevel::Full || shakeTicks_ <= 0) return;
    // Fades from 1 towards 0 as the ticks run out. The two axes swing at different rates, so the
    // view does not just slide to and fro along one line.
    const float left = static_cast<float>(shakeTicks_) / shakeLength_;
    const float t = static_cast<float>(shakeLength_ - shakeTicks_);
    dx = shakePixels_ * left * std::sin(t * 2.3f);
    dy = shakePixels_ * left * 0.7f * std::cos(t * 3.1f);
}

float Feedback::FishPop() const {
    return level_ == EffectsLevel::Off ? 0.0f : static_cast<float>(fishPopTicks_) / 14.0f;
}

float Feedback::BearReel(int bear) const {
    if (level_ == EffectsLevel::Off || bear < 0 || bear >= FeedbackScene::kMaxBears || reelTicks_[bear] <= 0) return 0;
    // Goes from 0 at the blow to 1 at the end, so the sine carries the bear out and back. With 8
    // of 16 ticks left t is 0.5, and the offset is 12 * 1 * 0.75 = 9 pixels.
    const float t = 1.0f - reelTicks_[bear] / 16.0f;
    return reelSide_[bear] * 12.0f * std::sin(t * kPi) * (1.0f - t * 0.5f);
}

// The middle of the screen gives 0 and its right edge 0.6; anything further out stays at 0.6.
// Called from a detector, it still measures against the view of the scene before.
float Feedback::Pan(float levelX) const {
    const float screen = (levelX - last_.viewX) * kTile;
    const int width = GameX.GetWidth();
    return width > 0 ? std::clamp((screen / width) * 2.0f - 1.0f, -1.0f, 1.0f) * 0.6f : 0.0f;
}

void Feedback::Countdown(const FeedbackScene& was, const FeedbackScene& now) {
    // Only a change to 3, 2, 1 or 0 is heard; the picture going away (-1) is silent.
    if (now.countdown == was.countdown || now.countdown < 0 || now.countdown > 3) return;
    PlayCue(now.countdown == 0 ? Cue::CountGo : Cue::CountBeep, 0.9f);
}

void Feedback::Hero(const HeroView& was, const HeroView& now, int ticks) {
    const float cx = (now.x + now.width * 0.5f) * kTile;
    const float feet = (now.y + now.height) * kTile;
    const float pan = Pan(now.x + now.width * 0.5f);
    const float back = now.facing > 0 ? 180.0f : 0.0f;  // behind him

    // Asks whether he was on the ground in the scene before, since the new one may already show
    // him in the air. A press in mid-air is not answered.
    if (now.jumpHold && !was.jumpHold && !was.airborne) {
        PlayCue(Cue::Jump, 0.7f, pan);
        Emit(4, kDust, cx, feet, -90.0f);
    }

    const bool landed = was.airborne && !now.airborne && !now.grappling;
    // airTicks_ is updated only further down, so here it still holds the length of the flight.
    // Hops shorter than 3 ticks make no landing.
    if (landed && airTicks_ >= 3) {
        // Uses the speed from the scene before, while he was still in the air. A speed of 0.2
        // gives a fall of 0.22: volume 0.63, playing speed 1.01 and 10 puffs, 5 to each side.
        const float fall = std::max(was.velocityY, 0.0f) + 0.02f;  // tiles a tick
        const bool heavy = now.stunned && !was.stunned;
        PlayCue(Cue::Land, std::clamp(0.3f + fall * 1.5f, 0.3f, 1.0f), pan, std::clamp(1.12f - fall * 0.5f, 0.8f, 1.12f));
        const int n = std::clamp(static_cast<int>(4 + fall * 30), 4, 18) + (heavy ? 8 : 0);
        FeedbackSpray side = kDust;
        side.speed = 1.2f + fall * 5.0f;
        side.spread = 18;
        // 200 and -20 degrees both point a little upwards, so the dust skims the ground to the
        // left and right. The second half takes the odd puff.
        Emit(n / 2, side, cx - 8, feet - 4, 200.0f);
        Emit(n - n / 2, side, cx + 8, feet - 4, -20.0f);
        if (heavy) StartShake(5.0f, 14);
    }
    // A frame without a play tick still counts as 1 while he is in the air.
    airTicks_ = now.airborne ? airTicks_ + std::max(ticks, 1) : 0;

    if (now.wallJumped && !was.wallJumped) {
        PlayCue(Cue::WallKick, 0.8f, pan);
        // He now faces away from the wall he kicked.
        const float wallX = now.facing > 0 ? now.x * kTile : (now.x + now.width) * kTile;
        Emit(7, kDust, wallX, (now.y + now.height * 0.6f) * kTile, now.facing > 0 ? 0.0f : 180.0f);
    }

    if (now.sliding && !was.sliding) {
        PlayCue(Cue::SlideStart, 0.8f, pan);
        Emit(8, kDust, cx, feet, back - 20.0f * now.facing);
    }
    if (now.sliding && !now.airborne && std::fabs(now.velocityX) > 0.05f) {
        FeedbackSpray spray = kDust;
        spray.speed = 1.5f + std::fabs(now.velocityX) * 6.0f;
        spray.spread = 25;
        // One puff for each play tick. The heading comes to 205 degrees when he faces right and
        // -25 when he faces left: behind him and slightly up.
        Emit(ticks, spray, cx - now.facing * 18.0f, feet - 2, back - 25.0f * (now.facing > 0 ? -1 : 1));
    }

    // A landing frame lasts 4 ticks and can span several scenes, so the step sounds only in the
    // scene where it begins.
    if (now.running && !now.airborne && !now.sliding && StepFrame(now.animation) &&
        !StepFrame(was.animation) && std::fabs(now.velocityX) > 0.03f) {
        const Cue step = now.ground == Surface::Ice ? Cue::StepIce : now.ground == Surface::Rock ? Cue::StepRock
                                                                                                 : Cue::StepSnow;
        PlayCue(step, std::clamp(0.35f + std::fabs(now.velocityX) * 2.0f, 0.35f, 0.8f), pan);
        if (std::fabs(now.velocityX) > 0.12f && now.ground == Surface::Snow) {
            FeedbackSpray puff = kDust;
            puff.speed = 1.4f;
            puff.spread = 30;
            puff.life = 16;
            Emit(2, puff, cx - now.facing * 10.0f, feet, back + 30.0f * now.facing);
        }
    }

    if (was.floating && !now.floating) PlayCue(Cue::FloatClose, 0.7f, pan);
    if (now.floating && now.airborne) {
        // Air pushing up past the open umbrella.
        const FeedbackSpray breeze{SpriteLook::Streak, ParticleLayer::Actors, 3.0f, 6, 0.0f, 0.97f, 1.05f, 0.0f, 18};
        // An even chance on each play tick ties the flow of air to play time, not to the frame
        // rate.
        for (int t = 0; t < ticks; ++t)
            if (random_.Next() % 2 == 0) Emit(1, breeze, cx + random_.Range(-26.0f, 26.0f), feet + 14, -90.0f);
    }

    if (now.pogo && !was.pogo) PlayCue(Cue::PogoSpring, 0.7f, pan);
    if (now.pogoBounce && !was.pogoBounce) {
        FeedbackSpray spring = kDust;
        spring.speed = 2.6f;
        spring.spread = 15;
        Emit(5, spring, cx - 6, feet, 195.0f);
        Emit(5, spring, cx + 6, feet, -15.0f);
    }

    if (now.grappling && !was.grappling) PlayCue(Cue::GrappleHook, 0.8f, pan);

    // The umbrella's swing: light along its arc while the swing runs.
    if (now.animation / 1000 == 11 && level_ != EffectsLevel::Off) {
        const int t = now.animation % 1000;
        // Starts after the last step already lit, so skipped steps are filled in and a repeated
        // scene adds nothing: going from 11003 to 11006 lights steps 4, 5 and 6.
        const int from = was.animation / 1000 == 11 ? was.animation % 1000 + 1 : 0;
        for (int k = std::max(from, 0); k <= t && k < 12; ++k) {
            const float sweep = -115.0f + 160.0f * (k / 11.0f);  // from over his head down to the front
            // The leading light and two ghosts, 9 and 18 degrees behind it, smaller and
            // shorter-lived. These bypass Emit(), so the cut for the reduced level is made below:
            // only the leading one is kept.
            for (int j = 0; j < 3; ++j) {
                const float a = (sweep - j * 9.0f) * kPi / 180.0f;
                Particle p;
                p.x = cx + now.facing * (10.0f + 44.0f * std::cos(a));
                p.y = (now.y + now.height * 0.5f) * kTile + 44.0f * std::sin(a);
                // Mirrored when he faces left, as the position is: 45 degrees becomes 135.
                p.angle = (now.facing > 0 ? sweep : 180.0f - sweep);
                p.scale = 0.9f - j * 0.2f;
                p.life = static_cast<uint16_t>(9 - j * 2);
                p.look = SpriteLook::Streak;
                p.layer = ParticleLayer::Front;
                p.additive = true;
                if (level_ == EffectsLevel::Full || j == 0) pool_.Add(p);
            }
        }
    }
}

void Feedback::Fish(const FeedbackScene& was, const FeedbackScene& now) {
    // A count that has dropped is no catch. Several fish taken between two scenes share one burst,
    // placed at the first recorded tile.
    if (now.fishCollected <= was.fishCollected) return;
    fishPopTicks_ = 14;
    // At the fish's own tile when the level says which, else at the penguin.
    const HeroView& h = now.hero;
    const bool atTile = now.fishTakenCount > 0;
    const float cx = atTile ? (now.fishTaken[0][0] + 0.5f) * kTile : (h.x + h.width * 0.5f) * kTile;
    const float cy = atTile ? (now.fishTaken[0][1] + 0.5f) * kTile : (h.y + h.height * 0.4f) * kTile;
    const FeedbackSpray sparkle{SpriteLook::Sparkle, ParticleLayer::Front, 2.6f, 180, 0.0f, 0.9f, 1.1f, -0.025f, 26};
    Emit(10, sparkle, cx, cy, 0.0f);
    if (level_ != EffectsLevel::Off) {
        Particle plus;
        plus.x = cx;
        plus.y = cy - 24;
        plus.vy = -1.1f;
        plus.drag = 0.97f;
        plus.life = 45;
        plus.text = "+1";
        pool_.Add(plus);
    }
    // Tests the crossing, not the number itself: a step from 49 to 51 still sets off the big
    // burst, and later fish do not repeat it.
    if (now.fishCollected >= 50 && was.fishCollected < 50) {
        FeedbackSpray burst = sparkle;
        burst.speed = 6.0f;
        burst.life = 45;
        burst.gravity = 0.06f;
        Emit(40, burst, cx, cy, 0.0f);
        FeedbackSpray stars{SpriteLook::Star, ParticleLayer::Front, 5.0f, 180, 0.08f, 0.96f, 0.9f, 0.0f, 50};
        Emit(16, stars, cx, cy, -90.0f);
    }
}

void Feedback::Bears(const FeedbackScene& was, const FeedbackScene& now) {
    // Bears are paired by index, so after a change in their number a pair might be two different
    // bears. Such a scene is passed over.
    if (was.bearCount != now.bearCount) return;
    for (int i = 0; i < now.bearCount; ++i) {
        const BearView& b = now.bears[i];
        const BearView& o = was.bears[i];
        const float cx = (b.x + b.width * 0.5f) * kTile;
        const float head = (b.y + 0.3f) * kTile;
        const float pan = Pan(b.x + b.width * 0.5f);
        // Counts the view as 16 by 12 tiles. Beyond it a roar is still heard, only softer, while
        // steps are not.
        const bool onScreen = b.x + b.width > now.viewX && b.x < now.viewX + 16 && b.y + b.height > now.viewY &&
                              b.y < now.viewY + 12;
        const int anim = b.animation / 1000, oldAnim = o.animation / 1000;

        // Answers a blow once: the scene before must show neither a running stun nor a value below
        // -1.
        const bool struck = (b.stun == 120.0f || b.stun < -1.0f) && !(o.stun > 0 || o.stun < -1.0f);
        if (struck) {
            flashTicks_[i] = 8;
            reelTicks_[i] = 16;
            // Away from the penguin: if his centre is left of the bear's, the bear reels to the
            // right.
            reelSide_[i] = now.hero.x + now.hero.width * 0.5f < b.x + b.width * 0.5f ? 1.0f : -1.0f;
            const FeedbackSpray stars{SpriteLook::Star, ParticleLayer::Front, 3.2f, 70, 0.12f, 0.95f, 0.7f, 0.0f, 30};
            Emit(7, stars, cx, head, -90.0f);
        }
        // A charger stopped by the penguin it ran into, or by a wall.
        const bool recoiled = b.stun == 45.0f && o.stun <= 0 && oldAnim == 3;
        // The charge (3) must have ended in this very scene, so a bear left standing at the wall
        // does not shake the view again.
        const bool walled = b.kind == 1 && oldAnim == 3 && anim != 3 && b.wallAhead;
        if (recoiled || walled) StartShake(5.0f, 12);
        if (anim == 2 && oldAnim != 2 && now.hero.stunned && !was.hero.stunned) StartShake(6.0f, 14);
        if (b.kind == 1 && anim == 3 && oldAnim != 3) PlayCue(Cue::BearRoar, onScreen ? 0.9f : 0.4f, pan);

        // Paws on the snow, from the walk and charge cycles.
        if (onScreen && (anim == 1 || anim == 3) && b.animation != o.animation && b.x != o.x) {
            const int perFrame = anim == 1 ? 6 : 5;
            const int frame = (b.animation % 1000) / perFrame;
            // -1 equals no frame, so a bear that has just changed between walk and charge can be
            // heard at once. While walking, 1007 is frame 1 and 1031 is frame 5, the two that
            // sound.
            const int oldFrame = anim == oldAnim ? (o.animation % 1000) / perFrame : -1;
            if (frame != oldFrame && (frame == 1 || frame == 5)) {
                const float speed = b.kind == 2 ? 0.85f : b.kind == 0 ? 1.1f : 1.0f;
                PlayCue(Cue::BearStep, anim == 3 ? 0.6f : 0.35f, pan, speed);
            }
        }
    }
}

void Feedback::Tiles(const FeedbackScene& was, const FeedbackScene& now) {
    auto find = [](const FeedbackScene& s, int x, int y) -> const TileView* {
        for (int i = 0; i < s.tileCount; ++i)
            if (s.tiles[i].x == x && s.tiles[i].y == y) return &s.tiles[i];
        return nullptr;
    };
    const FeedbackSpray shards{SpriteLook::Shard, ParticleLayer::Front, 5.0f, 80, 0.22f, 0.99f, 0.9f, 0.0f, 50};
    const FeedbackSpray iceDust{SpriteLook::Dust, ParticleLayer::Front, 2.0f, 180, 0.03f, 0.92f, 0.9f, 0.04f, 24};
    const FeedbackSpray grains{SpriteLook::Debris, ParticleLayer::Front, 1.0f, 40, 0.18f, 0.98f, 0.7f, 0.0f, 40};
    for (int i = 0; i < now.tileCount; ++i) {
        const TileView& t = now.tiles[i];
        const TileView* before = find(was, t.x, t.y);
        const float cx = (t.x + 0.5f) * kTile;
        const float cy = (t.y + 0.5f) * kTile;
        // Ice bursts once, when its counter first shows 23 or less: 24 to 22 bursts, 22 to 21 does
        // not. A tile absent from the scene before bursts too if it appears that low.
        if (!t.crumbling && t.counter <= 23 && (before == nullptr || before->counter > 23)) {
            Emit(14, shards, cx, cy, -90.0f);
            Emit(8, iceDust, cx, cy, 0.0f);
            StartShake(3.0f, 10);
        }
        // About one counter change in three drops a grain; a counter that stands still drops none.
        if (t.crumbling && before != nullptr && t.counter != before->counter && random_.Next() % 3 == 0)
            Emit(1, grains, cx + random_.Range(-26.0f, 26.0f), (t.y + 1.0f) * kTile, 90.0f);
    }
    // A crumbling block that has just gone.
    for (int i = 0; i < was.tileCount; ++i) {
        const TileView& t = was.tiles[i];
        // Only a block last seen at 3 or less counts as crumbled away; one that leaves the list
        // earlier gets no burst.
        if (!t.crumbling || t.counter > 3 || find(now, t.x, t.y) != nullptr) continue;
        FeedbackSpray fall = grains;
        fall.speed = 2.5f;
        fall.spread = 70;
        Emit(12, fall, (t.x + 0.5f) * kTile, (t.y + 0.6f) * kTile, 90.0f);
    }
}

void Feedback::Draw(ParticleLayer layer, float viewX, float viewY) {
    // Tested before Sprites() is reached, so a run without pixels paints nothing.
    if (level_ == EffectsLevel::Off || !GameX.DrawsPixels()) return;
    const float px = viewX * kTile;
    const float py = viewY * kTile;
    if (layer == ParticleLayer::Front && level_ == EffectsLevel::Full) {
        // A struck bear's flash.
        for (int i = 0; i < last_.bearCount && i < FeedbackScene::kMaxBears; ++i) {
            if (flashTicks_[i] <= 0) continue;
            const BearView& b = last_.bears[i];
            // Dims in steps of two ticks: 8 and 7 give the brightest picture, 6 and 5 the next, 2
            // and 1 the faintest. BearReel() is added below to keep the flash on the recoiling
            // bear.
            const int fade = flashTicks_[i] > 6 ? 0 : flashTicks_[i] > 4 ? 1 : flashTicks_[i] > 2 ? 2 : 3;
            GameX.SetDrawFlags(DRAW_CENTERED | DRAW_BLEND_ADD);
            GameX.DrawImage(Sprites().Get(SpriteLook::Glow, fade), (b.x + b.width * 0.5f) * kTile - px + BearReel(i),
                            (b.y + b.height * 0.5f) * kTile - py);
        }
    }
    pool_.Draw(layer, Sprites(), px, py);
}

Surface Feedback::SurfaceOf(ImageX* block) {
    if (block == nullptr || block->IsEmpty()) return Surface::Rock;
    // Keyed by address: a block is measured once and keeps that answer as long as this object
    // lives.
    auto known = surfaces_.find(block);
    if (known != surfaces_.end()) return known->second;
    // The top rows of the block's first frame: snow is bright and grey, ice
    // is blue, anything else is rock or earth.
    const int w = std::min(block->GetWidth(), 64);
    const int h = std::min(block->GetHeight(), 12);
    const uint32_t* pixels = static_cast<const ImageX*>(block)->Pixels();  // read only: no copy of its own
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; pixels != nullptr && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pixels[static_cast<size_t>(y) * block->GetWidth() + x];
            // Mostly transparent pixels would pull the mean towards a colour that is hardly seen.
            if ((c >> 24) < 128) continue;
            r += (c >> 16) & 255;
            g += (c >> 8) & 255;
            b += c & 255;
            n += 1;
        }
    }
    Surface s = Surface::Snow;
    if (n > 0) {
        r /= n, g /= n, b /= n;
        // Ice is tested first because it can be dark: (90, 140, 200) averages 143 and would pass
        // for rock. (230, 235, 245) is too grey for ice and bright enough to stay snow. A top with
        // no solid pixels also stays snow.
        if (b > r + 35 && b > 120) s = Surface::Ice;
        else if ((r + g + b) / 3 < 170) s = Surface::Rock;
    }
    surfaces_[block] = s;
    return s;
}
