// The game in its real SDL window (under Xvfb in the tests): the title, New
// Game, the introduction skipped, the two tutorials left and Quit from the
// map's pause menu (and from the question that may follow). The input is given to the kit as the window's events would
// give it, each step when the screen it waits for is up, and the clock moves
// one tick per frame, so the run takes no real waiting and cannot race.
// Exit 0 when the game quit on its own at the end; 1 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "common/action_codes.h"
#include "common/settings.h"
#include "platform/gamex.h"
#include "platform/input_state.h"
#include "platform/sdl_backend.h"
#include "shell/shell.h"

namespace {

struct Step {
    enum Kind { UntilState, Click, Press, Wait } kind;
    int a = 0, b = 0;
};

constexpr int kTicksPerSecond = 60;
constexpr int kStateTimeout = 3000;  // ticks; the logos alone take 540

// The same hit boxes as tests/shell/scripts/whole_game.txt.
const std::vector<Step> kSteps = {
    {Step::UntilState, TITLE},         {Step::Click, 700, 400},   {Step::UntilState, INTRODUCTION},
    {Step::Press, KEY_SPACE},          {Step::UntilState, WORLD_MAP}, {Step::Wait, 20},
    {Step::Press, KEY_ESCAPE},         {Step::Click, 512, 325},   {Step::Wait, 20},
    {Step::Press, KEY_ESCAPE},         {Step::Click, 512, 325},   {Step::Wait, 2},
    {Step::Press, KEY_ESCAPE},         {Step::Wait, 1},           {Step::Click, 512, 500},
    // With progress not saved the game asks first: its Quit button.
    {Step::Wait, 2},                   {Step::Click, 512, 442},
};
constexpr size_t kQuitClicked = 15;  // the steps up to the pause menu's Quit

class ScriptedWindow : public SdlBackend {
public:
    bool PollEvents(InputState& input) override {
        if (!SdlBackend::PollEvents(input)) return false;
        ++frames_;
        if (releaseKey_ != 0) input.KeyUp(releaseKey_);
        if (releaseMouse_) input.MouseButton(false);
        releaseKey_ = 0;
        releaseMouse_ = false;
        Advance(input);
        return true;
    }
    // One tick per loop pass: the loop never sleeps and never catches up.
    double MonotonicSeconds() override { return static_cast<double>(frames_) / kTicksPerSecond; }
    int64_t CalendarSeconds() override { return GameX.GetTickCount() / kTicksPerSecond; }
    void Sleep(int) override {}

    bool QuitClicked() const { return next_ >= kQuitClicked; }
    const std::string& Failure() const { return failure_; }

private:
    void Advance(InputState& input) {
        if (next_ == kSteps.size()) {
            // The question's Quit too: the game must end within a second.
            if (GameX.GetTickCount() - stepStart_ > kTicksPerSecond) Fail("the game did not quit");
            return;
        }
        const Step& step = kSteps[next_];
        const int64_t ticks = GameX.GetTickCount();
        switch (step.kind) {
            case Step::UntilState: {
                const Shell* shell = Shell::Current();
                if (shell != nullptr && shell->State() == step.a) return Next();
                if (ticks - stepStart_ > kStateTimeout) Fail("screen state " + std::to_string(step.a) + " not reached");
                return;
            }
            case Step::Wait:
                if (ticks - stepStart_ >= step.a) Next();
                return;
            case Step::Click:
                input.MouseMove(step.a, step.b);
                input.MouseButton(true);
                releaseMouse_ = true;
                return Next();
            case Step::Press:
                input.KeyDown(step.a);
                releaseKey_ = step.a;
                return Next();
        }
    }
    void Next() {
        ++next_;
        stepStart_ = GameX.GetTickCount();
    }
    void Fail(const std::string& why) {
        if (failure_.empty()) failure_ = why + " (step " + std::to_string(next_) + ")";
        GameX.Quit();
    }

    int64_t frames_ = 0;
    size_t next_ = 0;
    int64_t stepStart_ = 0;
    int releaseKey_ = 0;
    bool releaseMouse_ = false;
    std::string failure_;
};

}  // namespace

int main() {
    GameSettings().Load("");  // the defaults: nothing of the user's is read
    ScriptedWindow window;
    const int code = RunGameX(GameCallbacksOfShell(), window);
    if (!window.Failure().empty()) {
        std::fprintf(stderr, "window run: %s\n", window.Failure().c_str());
        return 1;
    }
    if (code != 0 || !window.QuitClicked()) {
        std::fprintf(stderr, "window run: the game ended with %d before its last step\n", code);
        return 1;
    }
    return 0;
}
