/*
 * Runs the real game loop against a simulated clock, so that ticks, draws and waiting can be
 * counted exactly. A test fills in the Seen record and often a poll handler, then Run plays a
 * small game whose callbacks note ticks, draws, key states and cleanup in that record. The
 * callbacks reach it through the global seen, which must point to a living record before Run is
 * called. Stalls, key events, loss of focus and the user's quitting are staged in the poll handler
 * by frame number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_context.h"
#include "platform/gamex.h"
#include "platform/input_state.h"

namespace {

// A backend whose clock moves only when the loop presents a frame or sleeps.
class ClockBackend : public Backend {
public:
    double clock = 0;
    double framePeriod = 1.0 / 60;  // added by each Present (a display in step)
    int frame = 0;
    bool active = true;
    bool closed = false;
    bool openedOk = true;
    // Runs at every poll and gets the backend too, so a test can move the clock or change the
    // focus at a chosen frame. Left empty, polling reports no quit.
    std::function<bool(InputState&, ClockBackend&)> onPoll;  // false: the user quits

    bool Open(const char*, int, int, uint32_t) override { return openedOk; }
    void Close() override { closed = true; }
    bool PollEvents(InputState& input) override { return onPoll ? onPoll(input, *this) : true; }
    void Present(const ImageX&) override {
        ++frame;
        clock += framePeriod;
    }
    bool IsActive() const override { return active; }
    double MonotonicSeconds() override { return clock; }
    int64_t CalendarSeconds() override { return static_cast<int64_t>(clock); }
    void Sleep(int ms) override { clock += ms / 1000.0; }
    bool DrawsPixels() const override { return false; }
    bool HasAudioDevice() const override { return false; }
    std::string DataFolder() const override { return "."; }
    std::string UserFolder() const override { return "."; }
};

// What the game saw, one entry per GameRun or GameDraw.
struct Seen {
    uint32_t flags = GAMEX_NO_QUIT_ON_ESCAPE;
    bool callInitialize = true;
    int quitAtTick = 200;
    int speedPercent = 100;
    std::vector<int> ticksPerDraw;
    std::vector<int64_t> runTicks;
    std::vector<int64_t> escapePressedAt, escapeDownAt;
    int cleanups = 0;
    bool closedBeforeCleanup = false;
    int64_t lastDrawTick = 0;
    ClockBackend* backend = nullptr;
};
Seen* seen = nullptr;

GameCallbacks TestGame() {
    GameCallbacks g;
    g.init = [] {
        if (seen->callInitialize) GameX.Initialize("test", seen->flags, 1024, 768, 60);
        GameX.SetSpeedPercent(seen->speedPercent);
    };
    g.run = [] {
        int64_t t = GameX.GetTickCount();
        seen->runTicks.push_back(t);
        if (GameX.IsKeyPressed(KEY_ESCAPE)) seen->escapePressedAt.push_back(t);
        if (GameX.IsKeyDown(KEY_ESCAPE)) seen->escapeDownAt.push_back(t);
        if (t == seen->quitAtTick) GameX.Quit();
    };
    g.draw = [] {
        int64_t t = GameX.GetTickCount();
        // Ticks since the last draw; lastDrawTick starts at 0, so the first entry counts from the
        // start.
        seen->ticksPerDraw.push_back(static_cast<int>(t - seen->lastDrawTick));
        seen->lastDrawTick = t;
    };
    g.cleanup = [] {
        ++seen->cleanups;
        // Noted here because after the run the backend is closed in either order.
        seen->closedBeforeCleanup = seen->backend->closed;
    };
    return g;
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        seen = &s;
        s.backend = &backend;
        previous = GameX.GetBackend();
    }
    void TearDown() override {
        GameX.SetBackend(previous);
        seen = nullptr;
    }
    int Run() { return RunGameX(TestGame(), backend); }
    Seen s;
    ClockBackend backend;
    Backend* previous = nullptr;
};

TEST_F(Loop, CatchesUpAtMostTwelveTicksPerFrameThenDropsTheBacklog) {
    s.quitAtTick = 60;
    backend.onPoll = [](InputState&, ClockBackend& b) {
        // Sixty ticks fall due at once. The eleventh draw, index 10, comes after 12 ticks and the
        // rest are dropped, so the following frames are back to one.
        if (b.frame == 10) b.clock += 1.0;  // a one-second stall: 60 ticks late
        return true;
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(s.ticksPerDraw.size(), 12u);
    for (size_t i = 0; i < s.ticksPerDraw.size(); ++i) {
        int expected = i == 10 ? 12 : 1;
        EXPECT_EQ(s.ticksPerDraw[i], expected) << "frame " << i;
    }
    // GameRun is counted on every call, catch-up ticks included.
    for (size_t i = 0; i < s.runTicks.size(); ++i) EXPECT_EQ(s.runTicks[i], int64_t(i) + 1);
    EXPECT_EQ(s.runTicks.back(), 60);
}

TEST_F(Loop, AFastDisplayDrawsOnlyWhenATickRan) {
    s.quitAtTick = 30;
    backend.framePeriod = 1.0 / 240;
    EXPECT_EQ(Run(), 0);
    for (int n : s.ticksPerDraw) EXPECT_EQ(n, 1);
    // 30 ticks at 60 a second take half a second, with two ticks of slack either way.
    EXPECT_NEAR(backend.clock, 30.0 / 60, 2.0 / 60);  // the loop waited for real time
}

TEST_F(Loop, AGameSpeedBelowFullRunsFewerTicksASecondEachStillOnePerFrame) {
    s.quitAtTick = 30;
    s.speedPercent = 50;
    backend.framePeriod = 1.0 / 240;
    EXPECT_EQ(Run(), 0);
    for (int n : s.ticksPerDraw) EXPECT_EQ(n, 1);
    // At half speed a second holds 30 ticks, so 30 of them take one second.
    EXPECT_NEAR(backend.clock, 30.0 / 30, 2.0 / 30);
    for (size_t i = 0; i < s.runTicks.size(); ++i) EXPECT_EQ(s.runTicks[i], int64_t(i) + 1);
}

TEST_F(Loop, QuitRunsCleanupOnceThenTheKitShutsDown) {
    s.quitAtTick = 5;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(s.cleanups, 1);
    EXPECT_FALSE(s.closedBeforeCleanup);
    EXPECT_TRUE(backend.closed);
    EXPECT_EQ(s.runTicks.size(), 5u);
    EXPECT_EQ(s.ticksPerDraw.size(), 4u);  // the quitting tick is not drawn
    EXPECT_TRUE(DrawnFrame().IsEmpty());
    EXPECT_TRUE(GameX.IsQuitting());
}

TEST_F(Loop, TheUsersQuitRequestEndsTheRunTheSameWay) {
    // Frames 0 to 6 go on and the eighth poll quits, before its tick: seven ticks in all.
    backend.onPoll = [](InputState&, ClockBackend& b) { return b.frame < 7; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(s.cleanups, 1);
    EXPECT_EQ(s.runTicks.size(), 7u);
    EXPECT_TRUE(backend.closed);
}

TEST_F(Loop, WithoutAStartedKitTheRunFailsAfterCleanup) {
    s.callInitialize = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(s.cleanups, 1);
    EXPECT_TRUE(s.runTicks.empty());

    // A new record, since the first one already counts a cleanup. This time Initialize is called
    // but the backend fails to open.
    Seen again;
    seen = &again;
    again.backend = &backend;
    backend.openedOk = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(again.cleanups, 1);
    seen = &s;
}

// A key that goes down before a frame of three catch-up ticks is pressed in
// the first of them only, and held in all three.
TEST_F(Loop, EscapeIsTheGamesKeyOnlyWhenTheFlagSaysSo) {
    for (bool gameOwnsEscape : {true, false}) {
        SCOPED_TRACE(gameOwnsEscape);
        Seen run;
        run.flags = gameOwnsEscape ? GAMEX_NO_QUIT_ON_ESCAPE : 0;
        run.quitAtTick = 20;
        run.backend = &backend;
        seen = &run;
        // Sets clock, frame count and closed flag back to their start for this pass.
        backend = ClockBackend();
        backend.onPoll = [](InputState& input, ClockBackend& b) {
            if (b.frame == 4) {
                // Two periods on top of the usual one make three ticks due: 5, 6 and 7. The key is
                // released at the poll of frame 6, so tick 8 in frame 5 still sees it down.
                b.clock += 2.0 / 60;
                input.KeyDown(KEY_ESCAPE);
            }
            if (b.frame == 6) input.KeyUp(KEY_ESCAPE);
            return true;
        };
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(run.cleanups, 1);
        if (gameOwnsEscape) {
            EXPECT_EQ(run.escapePressedAt, std::vector<int64_t>({5}));
            EXPECT_EQ(run.escapeDownAt, std::vector<int64_t>({5, 6, 7, 8}));
            EXPECT_EQ(run.runTicks.size(), 20u);
        } else {
            EXPECT_TRUE(run.escapePressedAt.empty());
            EXPECT_EQ(run.runTicks.size(), 4u);  // the kit quit before tick 5
        }
    }
    seen = &s;
}

TEST_F(Loop, AnInactiveWindowHoldsTheGameUnlessItRunsInactive) {
    for (bool runInactive : {false, true}) {
        SCOPED_TRACE(runInactive);
        Seen run;
        run.flags = runInactive ? GAMEX_RUN_INACTIVE : 0;
        // Out of reach, so the poll handler ends the run after 25 frames.
        run.quitAtTick = 1000;
        run.backend = &backend;
        seen = &run;
        backend = ClockBackend();
        std::vector<int64_t> ticksAt;
        backend.onPoll = [&ticksAt](InputState&, ClockBackend& b) {
            // Inactive for frames 5 to 14. The frame number grows in Present alone, so the loop
            // has to go on presenting while the game is held, or the window would never become
            // active again.
            b.active = b.frame < 5 || b.frame >= 15;
            ticksAt.push_back(GameX.GetTickCount());
            return b.frame < 25;
        };
        EXPECT_EQ(Run(), 0);
        if (runInactive) {
            EXPECT_EQ(run.runTicks.size(), 25u);
        } else {
            // Ten inactive frames run no ticks, and no catch-up follows them.
            EXPECT_EQ(run.runTicks.size(), 15u);
            for (int n : run.ticksPerDraw) EXPECT_EQ(n, 1);
        }
    }
    seen = &s;
}

}  // namespace
