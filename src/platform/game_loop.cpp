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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

namespace {

// The fixed-step loop's state between passes.
class FrameLoop {
public:
    FrameLoop(const GameCallbacks& game, Backend& backend) : game_(game), backend_(backend) {
        tickSeconds_ = 1.0 / Kit().ticksPerSecond;
        start_ = backend.MonotonicSeconds();
    }

    // One pass: events, then the ticks whose time has come and one drawn
    // frame. Returns kStop when the run ends, else the milliseconds the
    // caller may sleep before the next pass (0 after a drawn frame).
    static constexpr int kStop = -1;
    int Step() {
        KitState& kit = Kit();
        if (kit.quitting) return kStop;
        if (!backend_.PollEvents(kit.input)) {
            RequestClose();
            if (kit.quitting) return kStop;
        }
        double now = backend_.MonotonicSeconds();
        if (paused_) {
            start_ = now - scheduled_ * tickSeconds_;  // no catch-up for the pause
            paused_ = false;
        }
        if (kit.speedPercent != speed_) {
            // A new pace starts from now: the ticks already run keep their time.
            speed_ = kit.speedPercent;
            tickSeconds_ = 100.0 / (kit.ticksPerSecond * speed_);
            start_ = now - scheduled_ * tickSeconds_;
        }

        bool active = (kit.flags & GAMEX_RUN_INACTIVE) || backend_.IsActive();
        if (active != !suspended_) {
            suspended_ = !active;
            audio::SetSuspended(suspended_);
            if (suspended_) kit.input.ReleaseAll();
        }
        if (suspended_) {
            backend_.Present(DrawnFrame());
            paused_ = true;
            return 20;
        }

        // The tiny slack keeps a clock that reads exact tick multiples on time.
        int64_t due = static_cast<int64_t>(std::floor((now - start_) / tickSeconds_ + 1e-6)) + 1;
        int64_t behind = due - scheduled_;
        if (behind <= 0) {
            double wait = start_ + scheduled_ * tickSeconds_ - now;
            return std::max(1, static_cast<int>(wait * 1000));
        }
        // Beyond the catch-up limit the game slows down instead of racing.
        int ticks = static_cast<int>(std::min<int64_t>(behind, kMaxTicksPerFrame));
        scheduled_ = due;

        for (int i = 0; i < ticks; ++i)
            if (!RunKitTick(game_)) break;
        if (kit.quitting) return kStop;
        if (game_.draw) game_.draw();
        backend_.Present(DrawnFrame());
        return 0;
    }

    int Finish() {
        Kit().quitting = true;
        return ::Finish(game_, backend_, 0);
    }

private:
    const GameCallbacks& game_;
    Backend& backend_;
    double tickSeconds_ = 1.0 / 60;
    int speed_ = 100;
    double start_ = 0;
    int64_t scheduled_ = 0;  // ticks whose time has come (run or dropped)
    bool suspended_ = false;
    bool paused_ = false;  // the last pass was suspended
};

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one pass per animation frame, never a blocking
// wait. The page reads each pass's cost (the game's own frame time).
void BrowserFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    double began = emscripten_get_now();
    int result = loop->Step();
    double spent = emscripten_get_now() - began;
    if (result == FrameLoop::kStop) {
        emscripten_cancel_main_loop();
        int code = loop->Finish();
        delete loop;
        EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
        return;
    }
    if (result == 0) EM_ASM({ if (Module.onGameFrame) Module.onGameFrame($0); }, spent);
}
#endif

}  // namespace

int RunGameX(const GameCallbacks& game, Backend& backend) {
    ResetKit();
    GameX.SetBackend(&backend);
    if (game.init) game.init();
    if (!Kit().initialized) {
        std::fprintf(stderr, "skivvle: the game did not start the kit\n");
        return Finish(game, backend, 1);
    }
#ifdef __EMSCRIPTEN__
    // Does not return: the game and its backend stay alive on this stack.
    emscripten_set_main_loop_arg(BrowserFrame, new FrameLoop(game, backend), 0, 1);
    return 0;
#else
    FrameLoop loop(game, backend);
    for (int wait = 0; (wait = loop.Step()) != FrameLoop::kStop;)
        if (wait > 0) backend.Sleep(wait);
    return loop.Finish();
#endif
}
