// The effects in their busiest frame: the pool full (512 particles of every
// look), every bear on screen flashing, the view shaking, a fish, a break and
// a strike in every frame, a slide, a float and a swing. Real pixels, one
// core; the figure is what they add to a frame (observing and drawing).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_session.h"
#include "common/settings.h"
#include "effects/feedback.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

FeedbackScene BusyScene(int frame) {
    FeedbackScene s;
    s.elapsedTicks = static_cast<float>(frame);
    s.viewX = 10;
    s.viewY = 5;
    s.fishCollected = frame % 50;  // a fish every frame, the fiftieth now and then
    HeroView& h = s.hero;
    h.x = 17;
    h.y = 10;
    h.width = 0.75f;
    h.height = 1;
    h.velocityX = 0.3f;
    h.facing = 1;
    h.sliding = frame % 2 == 0;
    h.floating = h.airborne = frame % 2 == 1;
    h.animation = 11000 + frame % 12;  // the swing's arc
    s.bearCount = 8;
    for (int i = 0; i < s.bearCount; ++i) {
        BearView& b = s.bears[i];
        b.x = 10.5f + 2 * i;
        b.y = 13;
        b.width = b.height = 2;
        b.kind = i % 3;
        b.animation = 1000 + frame % 48;
        b.stun = (frame + i) % 8 == 0 ? 120.0f : 0.0f;  // struck again and again
    }
    s.tileCount = 8;
    for (int i = 0; i < s.tileCount; ++i) {
        TileView& t = s.tiles[i];
        t.x = static_cast<int16_t>(11 + i * 2);
        t.y = static_cast<int16_t>(8 + (frame + i) % 3);  // a new break every frame
        t.crumbling = i % 2;
        t.counter = 20;
    }
    return s;
}

void EffectsFrame(benchmark::State& state) {
    BenchSession kit(true);
    GameSettings().Override("effects", "full");
    Feedback feedback;
    int frame = 0;
    for (; frame < 120; ++frame) feedback.Observe(BusyScene(frame));  // fill the pool
    double seconds = 0;
    int particles = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        feedback.Observe(BusyScene(frame++));
        float dx, dy;
        feedback.Shake(dx, dy);
        feedback.Draw(ParticleLayer::Actors, 10 + dx / 64, 5 + dy / 64);
        feedback.Draw(ParticleLayer::Front, 10 + dx / 64, 5 + dy / 64);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        particles = feedback.ParticleCount();
    }
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget"] = ms / kBudgetMs;
    state.counters["particles"] = particles;
    GameSettings().Reset();
}
BENCHMARK(EffectsFrame)->Unit(benchmark::kMillisecond);

// What the first level's first frame pays, once a run: painting the particles' pictures.
void EffectsStart(benchmark::State& state) {
    BenchSession kit(true);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ParticleSprites sprites;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms"] = seconds * 1000.0 / double(state.iterations());
}
BENCHMARK(EffectsStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
