// Loading a 400 x 60 level (each loader step on its own, and the whole load),
// a savestate of it (capture and restore) and one drawn frame of a busy
// level, each in milliseconds and as a share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_session.h"
#include "common/shared_resources.h"
#include "effects/snowfall.h"
#include "level/level.h"
#include "level/level_file.h"
#include "level/level_loader.h"
#include "level/level_state.h"
#include "level/multi_image.h"
#include "platform/audio_device.h"
#include "platform/draw_context.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"
#include "player/player.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

void Report(benchmark::State& state, double seconds) {
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget"] = ms / kBudgetMs;
}

using Kit = BenchSession;

// A large level of tileset 1: ground with varied pictures, ledges, decoration, fish and bears.
std::vector<uint8_t> bigMap() {
    MapData map;
    map.format = 0;
    map.header.levelCode = 1001;
    map.header.foreCount = 11;
    map.header.blockCount = 110;
    map.header.width = 400;
    map.header.height = 60;
    map.header.startX = 10;
    map.header.startY = 40;
    map.timeLimit = 120;
    for (int e = 0; e < 4; ++e) {
        map.exits[e][0] = static_cast<int16_t>(390 - 5 * e);
        map.exits[e][1] = 40;
    }
    map.tiles.assign(400 * 60, TileRecord{});
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 400; ++x) {
            TileRecord& t = map.tile(x, y);
            if (y >= 42 || (y % 7 == 0 && x % 13 < 5)) {
                t.kind = 0;
                t.block = static_cast<int16_t>(1 + (x * 7 + y * 3) % 47);
                t.fore = static_cast<int16_t>(y == 42 ? 1 : 0);
            } else if ((x + y) % 17 == 0) {
                t.decor = static_cast<int16_t>(3 + (x % 8));
            }
            t.fish = (x % 8 == 0 && y == 41) ? 1 : 0;
        }
    }
    for (int i = 0; i < 12; ++i) map.bears.push_back(BearRecord{static_cast<int16_t>(30 + 30 * i), 40, 0, 0});
    map.header.bearCount = static_cast<int16_t>(map.bears.size());
    return encodeMap(map);
}

std::FILE* streamOf(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

void tick(Level& level) {
    RunKitTickWith([&] { level.update(); });
}

// The update that runs loader step N (argument), alone.
void LoaderStep(benchmark::State& state) {
    Kit kit(false);
    const std::vector<uint8_t> bytes = bigMap();
    const int step = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto level = std::make_unique<Level>(streamOf(bytes), 0, nullptr, nullptr, 1);
        for (int i = 0; i < step; ++i) tick(*level);
        const auto start = std::chrono::steady_clock::now();
        tick(*level);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        level.reset();
    }
    Report(state, seconds);
}
BENCHMARK(LoaderStep)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

void WholeLoad(benchmark::State& state) {
    Kit kit(false);
    const std::vector<uint8_t> bytes = bigMap();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto level = std::make_unique<Level>(streamOf(bytes), 0, nullptr, nullptr, 1);
        while (level->loader != nullptr) tick(*level);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(WholeLoad)->Unit(benchmark::kMillisecond);

// A savestate of the large level, as a search that branches from states takes
// and puts back many of them: one capture, and one restore.
void SavestateCapture(benchmark::State& state) {
    Kit kit(false);
    auto level = std::make_unique<Level>(streamOf(bigMap()), 0, nullptr, nullptr, 1);
    while (level->loader != nullptr) tick(*level);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LevelState saved = CaptureLevelState(*level);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(saved.tiles.data());
    }
    Report(state, seconds);
}
BENCHMARK(SavestateCapture)->Unit(benchmark::kMillisecond);

void SavestateRestore(benchmark::State& state) {
    Kit kit(false);
    auto level = std::make_unique<Level>(streamOf(bigMap()), 0, nullptr, nullptr, 1);
    while (level->loader != nullptr) tick(*level);
    const LevelState saved = CaptureLevelState(*level);
    double seconds = 0;
    for (auto _ : state) {
        tick(*level);
        const auto start = std::chrono::steady_clock::now();
        RestoreLevelState(*level, saved);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(SavestateRestore)->Unit(benchmark::kMillisecond);

ImageX* picture(int w, int h, uint32_t colour) {
    auto* image = new ImageX();
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 7 == 0) ? (colour & 0x00FFFFFF) : colour;
    image->SetPixels(w, h, std::move(px));
    return image;
}

// Play with the camera in the middle of the level: a full background, every
// visible tile with a block picture, decoration and foreground, fish, bears
// and 256 flakes of snow.
void BusyFrame(benchmark::State& state) {
    Kit kit(true);
    auto level = std::make_unique<Level>(streamOf(bigMap()), 0, nullptr, nullptr, 1);
    // Pictures of our own stand in for the tileset: they are in the tables
    // before the tiles are filled, so the level owns and frees them.
    while (level->loader != nullptr && level->loader->step < 5) tick(*level);
    for (int i = 1; i < level->blockImageCount; ++i) level->blockImages[i].reset(picture(64, 64, 0xFF506070u + i));
    for (int i = 1; i < level->foreImageCount; ++i) {
        level->foreImages[i].reset(picture(64, 64, 0x80FFFFFFu));
        level->decorImages[i].reset(picture(64, 64, 0xC0208040u));
    }
    while (level->loader != nullptr) tick(*level);
    level->background->setPiece(0, 0, picture(1024, 768, 0xFF203050u));
    level->countdown = 0;
    level->player->tileX = 200;
    level->player->tileY = 38;
    level->cameraX = 192.5f;
    level->cameraY = 33.3f;
    while (level->snow->count < Snowfall::kMaxFlakes) {
        level->snow->AddFlake(192.5f + (level->snow->count % 16), 33.3f + (level->snow->count / 16) % 12, 0, 0.01f);
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level->draw();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
    level.reset();
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
