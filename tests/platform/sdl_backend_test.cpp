/*
 * Checks how a window is mapped to the fixed 1024 x 768 game picture and how SDL events become
 * input state. The letterbox tests call static functions of SdlBackend with plain numbers and need
 * no window. The event tests open a backend, push made-up events into SDL's queue, let PollEvents
 * write them into an InputState and then begin a tick, after which keys and mouse are queried.
 * PollEvents returns whether to go on, so false stands for a request to quit.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/gamex.h"
#include "platform/input_state.h"
#include "platform/sdl_backend.h"

namespace {

TEST(Letterbox, WholeScalesWhenTheyFillTheWindowElseSmoothFit) {
    struct Case {
        int w, h;
        SdlBackend::Rect expected;
    };
    // The offset is half of what is left over: at 1100 x 800 scale 1 leaves 76 and 32 pixels, so x
    // is 38 and y is 16. At 1920 x 1080 the height limits the fit to 1080 / 768 = 1.40625, which
    // makes the width 1440 and x (1920 - 1440) / 2 = 240. A window of no size gives an empty box.
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768, true}},
        {2048, 1536, {0, 0, 2048, 1536, true}},
        {1100, 800, {38, 16, 1024, 768, true}},     // a little larger: crisp, small border
        {1920, 1080, {240, 0, 1440, 1080, false}},  // full screen: fills the height
        {800, 600, {0, 0, 800, 600, false}},        // smaller than the game
        {1024, 1000, {0, 116, 1024, 768, true}},
        {0, 0, {0, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SdlBackend::Rect r = SdlBackend::Letterbox(c.w, c.h, 1024, 768);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_EQ(r.integerScale, c.expected.integerScale);
    }
}

TEST(Letterbox, WindowPointsMapBackToGamePixels) {
    SdlBackend::Rect box = SdlBackend::Letterbox(1920, 1080, 1024, 768);  // 1440 x 1080 at x 240
    // Window x and y, then the game x and y expected. (1679 - 240) x 1024 / 1440 = 1023.3 is cut
    // to 1023. Points on the bars or outside the window are held to the nearest edge, so x 1919
    // gives 1023 and y 2000 gives 767.
    const int cases[][4] = {
        {240, 0, 0, 0},        {1679, 1079, 1023, 767}, {960, 540, 512, 384},
        {0, 0, 0, 0},          {1919, 500, 1023, 355},  {-50, 2000, 0, 767},
    };
    for (const auto& c : cases) {
        int gx, gy;
        SdlBackend::WindowToGame(box, 1024, 768, c[0], c[1], gx, gy);
        EXPECT_EQ(gx, c[2]) << c[0] << "," << c[1];
        EXPECT_EQ(gy, c[3]) << c[0] << "," << c[1];
    }
}

}  // namespace

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The real backend on SDL's dummy video driver, fed with made-up events.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown still runs after a skip, so Close is also called when Open has failed.
        if (!backend.Open("events", 1024, 768, GAMEX_RUN_INACTIVE)) GTEST_SKIP() << "no SDL video here";
    }
    void TearDown() override { backend.Close(); }
    bool Poll(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent takes a non-const pointer and copies the event, so a local copy of the
        // list's const element will do.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        bool go = backend.PollEvents(input);
        // Presses and clicks are read per tick, so this must follow the polling. One call of Poll
        // stands for one tick.
        input.BeginTick();
        return go;
    }
    SdlBackend backend;
    InputState input;
};

TEST_F(SdlEvents, KeysArriveAsScanCodesAndRepeatsAreNotPresses) {
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL), Key(SDL_KEYDOWN, SDL_SCANCODE_KP_8)}));
    EXPECT_TRUE(input.IsKeyPressed(157));
    EXPECT_TRUE(input.IsKeyPressed(72));
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_KP_8, 0, true)}));
    EXPECT_FALSE(input.IsKeyPressed(72));
    EXPECT_TRUE(input.IsKeyDown(72));
    EXPECT_TRUE(Poll({Key(SDL_KEYUP, SDL_SCANCODE_KP_8)}));
    EXPECT_FALSE(input.IsKeyDown(72));
    // Escape is an ordinary key here: quitting on it is the loop's business.
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}));
    EXPECT_TRUE(input.IsKeyPressed(KEY_ESCAPE));
}

TEST_F(SdlEvents, TheLeftButtonClicksAtTheMouseInGamePixels) {
    SDL_Event move{}, down{}, up{}, right{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 300;
    down.button.y = 2000;  // outside the window: held to the frame's edge
    // Copied once the position is filled in, so the release and the right button share it.
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(Poll({move}));
    EXPECT_EQ(input.MouseX(), 100);
    EXPECT_EQ(input.MouseY(), 50);
    // Press and release arrive within one tick and must still count as a click.
    EXPECT_TRUE(Poll({down, up}));
    EXPECT_TRUE(input.IsMouseClicked());
    EXPECT_EQ(input.MouseX(), 300);
    EXPECT_EQ(input.MouseY(), 767);
    EXPECT_TRUE(Poll({right}));
    EXPECT_FALSE(input.IsMouseClicked());
    EXPECT_FALSE(input.IsMouseDown());
}

TEST_F(SdlEvents, FocusLossReleasesHeldKeys) {
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}));
    // No key-up events are sent here, so the held keys have to be let go because of the focus
    // event itself.
    EXPECT_TRUE(Poll({Window(SDL_WINDOWEVENT_FOCUS_LOST)}));
    EXPECT_FALSE(input.IsKeyDown(KEY_LEFT));
    EXPECT_FALSE(input.IsKeyDown(KEY_SPACE));
    EXPECT_FALSE(backend.IsActive());
    EXPECT_TRUE(Poll({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}));
    EXPECT_TRUE(backend.IsActive());
}

TEST_F(SdlEvents, TheKitsOwnKeysStayWithTheKit) {
    // F11 and Alt+Enter switch the display and are not the game's.
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_F11), Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)}));
    EXPECT_FALSE(input.IsKeyPressed(87));
    EXPECT_FALSE(input.IsKeyPressed(KEY_ENTER));
    EXPECT_TRUE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_Q)}));  // Q alone is a key
    EXPECT_TRUE(input.IsKeyPressed(16));
    EXPECT_FALSE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_RALT)}));
    EXPECT_FALSE(Poll({Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LCTRL)}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Poll({quit}));
}

}  // namespace
