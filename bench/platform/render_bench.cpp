// One drawn frame of a busy level scene, a level's snow alone, and the blur
// of a whole frame, each reported in milliseconds and as a share of the
// 16.7 ms frame budget; and the cost of one small smooth draw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "platform/gamex.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// Calls shade for each pixel, row by row, and hands the finished buffer to the image. The shade
// functions get the full size too, so Blob can fit its circle to whatever picture it fills.
void Make(ImageX& image, int w, int h, uint32_t (*shade)(int x, int y, int w, int h)) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = shade(x, y, w, h);
    image.SetPixels(w, h, std::move(px));
}

// The divisors keep red and green within their bytes at 1024x768: y / 4 reaches 191 and x / 5
// reaches 204. A much larger picture would spill into the neighbouring channel.
uint32_t Sky(int x, int y, int, int) { return 0xFF000000u | uint32_t(y / 4) << 16 | uint32_t(x / 5) << 8 | 200u; }

// A round blob: opaque inside, a soft rim, clear corners, like a tile's edge.
uint32_t Blob(int x, int y, int w, int h) {
    // Adding 0.5 measures from the pixel's centre, which keeps the blob symmetric: at width 64, x
    // 0 gives -0.984 and x 63 gives 0.984.
    const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
    const double d = std::sqrt(dx * dx + dy * dy);
    // Alpha falls in a straight line across the rim, from 255 at 0.85 to 0 at 1.0; a distance of
    // 0.925 gives 127. Tiles thus mix opaque, half clear and empty pixels.
    const int a = d < 0.85 ? 255 : d > 1.0 ? 0 : int((1.0 - d) / 0.15 * 255);
    return uint32_t(a) << 24 | uint32_t(40 + x * 3) << 16 | uint32_t(90 + y * 2) << 8 | 160u;
}

uint32_t Glyphs(int x, int y, int, int) {
    const int cx = x % 32, cy = y % 32;
    // Ink widens with the column of the 32-pixel cell: column 0 inks cx 5 to 9, column 15 cx 5 to
    // 24. The last test leaves out one pixel in three, so ink and gaps alternate within a glyph.
    const bool ink = cx > 4 && cx < 4 + (x / 32) % 20 + 6 && cy > 4 && cy < 28 && (cx + cy) % 3 != 0;
    return ink ? 0xFFFFFFFFu : 0u;
}

// Takes the sum of the hand-timed spans, so it belongs after the loop, when the iteration count is
// final. A budget of 0.5 means half a frame.
void Report(benchmark::State& state, double seconds) {
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget"] = ms / kBudgetMs;
}

// The baseline of every drawing figure: one plain copy of a whole frame,
// the least that drawing a full screen of pixels can cost.
void FrameCopy(benchmark::State& state) {
    // The second vector takes its size from the first, which works because declarators are
    // initialised from left to right.
    std::vector<uint32_t> from(size_t(1024) * 768, 0xFF336699u), to(from.size());
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        // Together with the line above, this makes the compiler treat the copied pixels as read,
        // so it can't drop the memcpy.
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Runs after the clock is read, so it isn't counted. The index is the whole seconds summed
        // so far, so pixel 0 is the one that flips until the sum reaches one second.
        from[size_t(seconds) & 1023] ^= 1;  // a new source each time
    }
    Report(state, seconds);
}
BENCHMARK(FrameCopy)->Unit(benchmark::kMillisecond);

void BusyFrame(benchmark::State& state) {
    InitDrawing(1024, 768, true);
    ImageX background, tile, sprite, flake, font;
    Make(background, 1024, 768, Sky);
    Make(tile, 64, 64, Blob);
    Make(sprite, 128, 128, Blob);
    Make(flake, 8, 8, Blob);
    Make(font, 512, 192, Glyphs);
    GameX.SetFontImage(&font, 16);
    const std::string lines[3] = {"You got the BRONZE medal!  That's 1 point!", " x 37", "Time: 1 : 05"};

    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameX.DrawImage(&background, 0, 0);
        // The steps scatter the tiles from -32 to 991 across and -16 to 751 down, so some hang
        // over the edges and clipping is part of the cost.
        for (int i = 0; i < 250; ++i) GameX.DrawImage(&tile, float((i * 67) % 1024 - 32), float((i * 41) % 768 - 16));
        for (int i = 0; i < 2; ++i) {
            GameX.SetDrawAngle(25.0f + 40.0f * i);
            GameX.SetDrawScale(1.4f, 1.4f);
            GameX.SetDrawFlags(DRAW_CENTERED | (i ? DRAW_MIRROR : 0));
            GameX.DrawImage(&sprite, 300.0f + 300.0f * i, 400.0f);
        }
        for (int i = 0; i < 30; ++i) {
            GameX.SetDrawFlags(DRAW_BLEND_ADD | DRAW_SUBPIXEL | DRAW_CENTERED);
            // The fractional positions give DRAW_SUBPIXEL real work; whole numbers would not
            // exercise it.
            GameX.DrawImage(&flake, 17.3f + i * 33.1f, 11.7f + (i * 97) % 700);
        }
        GameX.DrawOutlinedText(100, 100, lines[0], 36, 255, 255, 255);
        GameX.DrawTextCentered(960, 87, lines[1], 20, 250, 183, 0);
        GameX.DrawTextCentered(939, 55, lines[2], 24, 255, 255, 255);
        benchmark::DoNotOptimize(GameX.Screen()->Pixels()[1000]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
    ShutdownDrawing();
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

// A snowflake's shape: opaque inside a circle, clear outside (no soft rim,
// as the shipped flakes have).
uint32_t Flake(int x, int y, int w, int h) {
    const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
    return dx * dx + dy * dy < 1.0 ? 0xFFFFFFFFu - uint32_t(x * 5 + y * 3) : 0u;
}

// The snow of a level on its own: 256 flakes of the two sizes the game
// uses, drawn centred, additive and at subpixel positions.
void SnowLayer(benchmark::State& state) {
    InitDrawing(1024, 768, true);
    ImageX small, large;
    Make(small, 6, 6, Flake);
    Make(large, 10, 10, Flake);
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 256; ++i) {
            GameX.SetDrawFlags(DRAW_CENTERED | DRAW_BLEND_ADD | DRAW_SUBPIXEL);
            GameX.DrawImage(i & 1 ? &large : &small, 13.0f + float((i * 131 + frame) % 1000) + float(i) / 256.0f,
                            9.0f + float((i * 37) % 750) + float(frame % 64) / 64.0f);
        }
        benchmark::DoNotOptimize(GameX.Screen()->Pixels()[1000]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (frame % 8 == 0) GameX.FillScreen(20, 30, 60);  // keep the frame from saturating to white
    }
    Report(state, seconds);
    ShutdownDrawing();
}
BENCHMARK(SnowLayer)->Unit(benchmark::kMillisecond);

// One small smooth draw alone (flakes of 6 x 6 and 10 x 10), where the cost of a draw's
// setup shows (the time per iteration).
void SmallSmoothDraw(benchmark::State& state) {
    InitDrawing(1024, 768, true);
    ImageX small;
    Make(small, int(state.range(0)), int(state.range(0)), Flake);
    int i = 0;
    for (auto _ : state) {
        ++i;
        GameX.SetDrawFlags(DRAW_CENTERED | DRAW_BLEND_ADD | DRAW_SUBPIXEL);
        GameX.DrawImage(&small, 100.0f + float(i & 255) / 256.0f, 200.0f + float((i >> 8) & 63) / 64.0f);
    }
    benchmark::DoNotOptimize(GameX.Screen()->Pixels()[1000]);
    ShutdownDrawing();
}
BENCHMARK(SmallSmoothDraw)->Arg(6)->Arg(10);

void BlurFrame(benchmark::State& state) {
    InitDrawing(1024, 768, true);
    ImageX background;
    Make(background, 1024, 768, Sky);
    double seconds = 0;
    for (auto _ : state) {
        // Redrawn before the clock starts, so each pass blurs the same sky rather than the last
        // pass's result, and the drawing stays out of the figure.
        GameX.DrawImage(&background, 0, 0);
        const auto start = std::chrono::steady_clock::now();
        GameX.BlurTarget(0.5f);
        benchmark::DoNotOptimize(GameX.Screen()->Pixels()[1000]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
    ShutdownDrawing();
}
// The library's own time column covers the whole loop body, redraw included; the ms counter holds
// the blur alone.
BENCHMARK(BlurFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
