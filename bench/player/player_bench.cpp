// One UpdatePlayer tick on the largest shipped level, in nanoseconds and as a
// share of the 16.7 ms frame budget. The penguin runs right, jumping now and
// then, and goes back to the start every four seconds so that every tick is
// a tick of play rather than of standing against a wall.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_session.h"
#include "common/shared_resources.h"
#include "level/level.h"
#include "level/level_loader.h"
#include "platform/audio_device.h"
#include "platform/draw_context.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"
#include "player/player.h"

namespace {

constexpr double kBudgetNs = 1e9 / 60.0;

// Default bindings: left, right, jump, pogo, float, grapple, attack.
int32_t bindings[7] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_Z};

// The kit on the built content, drawing nothing.
struct Session : BenchSession {
    Session() : BenchSession(false, DATA_DIR) {}
};

// The largest map file of the built content (the tutorials aside).
std::filesystem::path LargestMap() {
    std::filesystem::path best;
    std::uintmax_t bestSize = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DATA_DIR) / "Levels", ec)) {
        if (entry.path().extension() != ".map" || entry.path().stem().string().rfind("level0-", 0) == 0) continue;
        if (entry.file_size() > bestSize) {
            bestSize = entry.file_size();
            best = entry.path();
        }
    }
    return best;
}

void UpdatePlayerTick(benchmark::State& state) {
    const std::filesystem::path map = LargestMap();
    if (map.empty()) {
        state.SkipWithError("no built level in " DATA_DIR "/Levels");
        return;
    }
    Session kit;
    auto level = std::make_unique<Level>(std::fopen(map.c_str(), "rb"), 3, bindings, nullptr, 1);
    for (int i = 0; i < 100 && level->loader != nullptr; ++i) RunKitTickWith([&] { level->update(); });
    if (level->loader != nullptr || level->player == nullptr) {
        state.SkipWithError(("the level did not load: " + map.string()).c_str());
        return;
    }
    Player& p = *level->player;
    const int16_t startX = p.tileX, startY = p.tileY;
    InputState& in = ::Kit().input;
    in.KeyDown(KEY_RIGHT);
    int64_t tick = 0;
    double seconds = 0;
    for (auto _ : state) {
        const int phase = static_cast<int>(tick % 240);
        if (phase == 0) {
            p.tileX = startX;
            p.tileY = startY;
            p.fracX = p.fracY = 0;
            p.velocityX = p.velocityY = 0;
            p.stun = 0;
        }
        if (phase % 40 == 10) in.KeyDown(KEY_SPACE);
        if (phase % 40 == 20) in.KeyUp(KEY_SPACE);
        RunKitTickWith([&] {
            const auto start = std::chrono::steady_clock::now();
            UpdatePlayer(&p);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        ++tick;
    }
    const double ns = seconds * 1e9 / double(state.iterations());
    state.counters["ns"] = ns;
    state.counters["budget"] = ns / kBudgetNs;
    state.SetLabel(map.filename().string());
    level.reset();
}
BENCHMARK(UpdatePlayerTick)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
