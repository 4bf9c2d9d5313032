// RunGameX: the fixed-step loop that calls the game.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/draw_context.h"
#include "platform/game_loop.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"

namespace {

constexpr int kMaxTicksPerFrame = 12;

// Ends the run: the game lets go of its resources first, then the kit.
int Finish(const GameCallbacks& game, Backend& backend, int code) {
    if (game.cleanup) game.cleanup();
    ShutdownKit(backend);
    return code;
}

}  // namespace

bool RunKitTick(const GameCallbacks& game) {
    KitState& kit = Kit();
    if (kit.quitting) return false;
    kit.input.BeginTick();
    if (!(kit.flags & GAMEX_NO_QUIT_ON_ESCAPE) && kit.input.IsKeyPressed(KEY_ESCAPE)) {
        GameX.Quit();
        return false;
    }
    ++kit.ticks;
    if (game.run) game.run();
    audio::Tick();
    return !kit.quitting;
}

void RequestClose() {
    KitState& kit = Kit();
    if (!kit.holdCloseRequests) {
        GameX.Quit();
        return;
    }
    // A game that never takes them cannot keep the player in: the third unanswered request quits.
    if (++kit.closeRequests >= 3) GameX.Quit();
}

void ShutdownKit(Backend& backend) {
    audio::Close();
    ShutdownDrawing();
    if (Kit().initialized) backend.Close();
    Kit().initialized = false;
}

int RunGameX(const GameCallbacks& game, Backend& backend) {
    ResetKit();
    KitState& kit = Kit();
    GameX.SetBackend(&backend);
    if (game.init) game.init();
    if (!kit.initialized) {
        std::fprintf(stderr, "skivvle: the game did not start the kit\n");
        return Finish(game, backend, 1);
    }

    double tickSeconds = 1.0 / kit.ticksPerSecond;
    int speed = 100;
    double start = backend.MonotonicSeconds();
    int64_t scheduled = 0;  // ticks whose time has come (run or dropped)
    bool suspended = false;

    while (!kit.quitting) {
        if (!backend.PollEvents(kit.input)) {
            RequestClose();
            if (kit.quitting) break;
        }
        double now = backend.MonotonicSeconds();
        if (kit.speedPercent != speed) {
            // A new pace starts from now: the ticks already run keep their time.
            speed = kit.speedPercent;
            tickSeconds = 100.0 / (kit.ticksPerSecond * speed);
            start = now - scheduled * tickSeconds;
        }

        bool active = (kit.flags & GAMEX_RUN_INACTIVE) || backend.IsActive();
        if (active != !suspended) {
            suspended = !active;
            audio::SetSuspended(suspended);
            if (suspended) kit.input.ReleaseAll();
        }
        if (suspended) {
            backend.Present(DrawnFrame());
            backend.Sleep(20);
            start = backend.MonotonicSeconds() - scheduled * tickSeconds;  // no catch-up for the pause
            continue;
        }

        // The tiny slack keeps a clock that reads exact tick multiples on time.
        int64_t due = static_cast<int64_t>(std::floor((now - start) / tickSeconds + 1e-6)) + 1;
        int64_t behind = due - scheduled;
        if (behind <= 0) {
            double wait = start + scheduled * tickSeconds - now;
            backend.Sleep(std::max(1, static_cast<int>(wait * 1000)));
            continue;
        }
        // Beyond the catch-up limit the game slows down instead of racing.
        int ticks = static_cast<int>(std::min<int64_t>(behind, kMaxTicksPerFrame));
        scheduled = due;

        for (int i = 0; i < ticks; ++i)
            if (!RunKitTick(game)) break;
        if (kit.quitting) break;
        if (game.draw) game.draw();
        backend.Present(DrawnFrame());
    }
    kit.quitting = true;
    return Finish(game, backend, 0);
}
