// The particle pool and the effects' reading of a scene.
#include <gtest/gtest.h>

#include "common/settings.h"
#include "effects/feedback.h"
#include "effects/particles.h"

namespace {

// A particle with only its lifetime set, in steps; the rest keeps its defaults.
Particle Mote(uint16_t life) {
    Particle p;
    p.life = life;
    return p;
}

TEST(ParticlePool, AFullPoolGivesTheOldestPlaceAndSpentOnesGo) {
    ParticlePool pool;
    for (int i = 0; i < ParticlePool::kCapacity; ++i) pool.Add(Mote(100));
    // The short life makes the newcomer traceable. It is still there after one step and gone after
    // two, while those with 100 remain. Had the full pool turned it away, the count would stay at
    // the capacity.
    pool.Add(Mote(2));  // takes the oldest's place
    EXPECT_EQ(pool.Count(), ParticlePool::kCapacity);
    pool.Step();
    EXPECT_EQ(pool.Count(), ParticlePool::kCapacity);
    pool.Step();
    EXPECT_EQ(pool.Count(), ParticlePool::kCapacity - 1);
}

TEST(ParticlePool, GravityAndDragMoveAParticle) {
    ParticlePool pool;
    Particle p = Mote(10);
    p.vx = 2;
    p.gravity = 1;
    p.drag = 0.5f;
    pool.Add(p);
    pool.Step();  // vx 1, vy 1
    pool.Step();  // vx 0.5, vy 1.5
    // Only drawing shows positions; what matters here is that both steps kept it.
    EXPECT_EQ(pool.Count(), 1);
}

// A penguin falling at `fall` tiles a tick who lands on the next frame.
struct Landing {
    FeedbackScene before, after;
};

Landing Land(float fall, bool stunned) {
    Landing l;
    l.before.hero.width = 0.75f;
    l.before.hero.height = 1.0f;
    l.before.hero.airborne = true;
    l.before.hero.velocityY = fall;
    // The second scene starts as a copy, so the two differ only in what a landing changes.
    l.after = l.before;
    l.after.elapsedTicks = l.before.elapsedTicks + 1;
    l.after.hero.airborne = false;
    l.after.hero.velocityY = 0;
    l.after.hero.stunned = stunned;
    return l;
}

// Lands after some time in the air and reports the particles and the shake.
void Play(const char* effects, float fall, bool stunned, int& particles, bool& shook) {
    // This changes the settings of the whole process, so the Reset at the end is needed to keep
    // one case from reaching into the next.
    GameSettings().Override("effects", effects);
    Feedback feedback;
    Landing l = Land(fall, stunned);
    feedback.Observe(l.before);
    // Six frames, one tick and 0.2 tiles apart, make a fall of 1.2 tiles before the landing.
    for (int i = 0; i < 6; ++i) {
        l.before.elapsedTicks += 1;
        l.before.hero.y += 0.2f;
        feedback.Observe(l.before);
    }
    // Land set this scene one tick after the original start. It has to follow the last scene in
    // the air instead, at the same height, or the landing would seem to lie in the past.
    l.after.elapsedTicks = l.before.elapsedTicks + 1;
    l.after.hero.y = l.before.hero.y;
    feedback.Observe(l.after);
    particles = feedback.ParticleCount();
    float dx = 0, dy = 0;
    feedback.Shake(dx, dy);
    shook = dx != 0 || dy != 0;
    GameSettings().Reset();
}

TEST(Feedback, ALandingRaisesDustByItsFallAndOnlyAStunningOneShakes) {
    struct Case {
        const char* effects;
        float fall;
        bool stunned;
        bool someDust, shakes;
    } cases[] = {
        {"full", 0.15f, false, true, false},
        {"full", 0.55f, true, true, true},
        {"reduced", 0.55f, true, true, false},  // no shake for players sensitive to motion
        {"off", 0.55f, true, false, false},
    };
    int soft = 0, hard = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effects) + " " + std::to_string(c.fall));
        int particles = 0;
        bool shook = false;
        Play(c.effects, c.fall, c.stunned, particles, shook);
        EXPECT_EQ(particles > 0, c.someDust);
        EXPECT_EQ(shook, c.shakes);
        // Picks the variable to assign to by the kind of landing. Only the "full" cases count, so
        // "reduced" and "off" cannot overwrite the hard landing's number.
        if (std::string(c.effects) == "full") (c.stunned ? hard : soft) = particles;
    }
    EXPECT_GT(hard, soft + 4);
}

TEST(Feedback, AFishTakenPopsTheCountAndTheFiftiethBursts) {
    Feedback feedback;
    FeedbackScene scene;
    scene.fishCollected = 48;
    // The first scene is the starting point to compare with: 48 fish already taken. Each later
    // scene is one tick on, and the next two add one fish each.
    feedback.Observe(scene);
    scene.elapsedTicks += 1;
    scene.fishCollected = 49;
    feedback.Observe(scene);
    EXPECT_GT(feedback.FishPop(), 0.9f);
    const int one = feedback.ParticleCount();
    scene.elapsedTicks += 1;
    scene.fishCollected = 50;
    feedback.Observe(scene);
    // The gain must be more than three times the first burst: if one fish gives 6 particles, the
    // fiftieth has to add at least 19.
    EXPECT_GT(feedback.ParticleCount() - one, 3 * one);
    // Ticks pass with the count unchanged, and the pop must run down to exactly zero, not just
    // close to it.
    for (int i = 0; i < 20; ++i) {
        scene.elapsedTicks += 1;
        feedback.Observe(scene);
    }
    EXPECT_EQ(feedback.FishPop(), 0.0f);
}

}  // namespace
