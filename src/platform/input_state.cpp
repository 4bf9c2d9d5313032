/*
 * Gathers keyboard, mouse and controller events as they arrive and turns them, once per tick, into
 * presses the game can query. The event methods update the held state and latch a fresh press in a
 * "went down" flag. BeginTick moves those latches into the per-tick state and clears them, so a
 * press and release between two ticks still shows for one tick. Held state is read live instead.
 * The controller also drives the mouse, and key codes go into a separate queue that ticks do not
 * touch.
 */
#include "platform/input_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr float kStickPress = 0.5f;       // past half way a stick direction is "held"
constexpr float kPointerStickSpeed = 14;  // pixels per tick at full tilt
constexpr float kPointerPadSpeed = 7;     // pixels per tick with the D-pad
constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

// NaN must be caught before the clamp: its comparisons are all false, so it would pass through and
// stick in the pointer position. Values beyond the dead zone are not rescaled.
float Deaden(float v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

void InputState::KeyDown(int code, bool repeat) {
    // Code 0 is refused because GetBufferedKey returns 0 for an empty queue.
    if (code <= 0 || code >= kKeys || repeat) return;
    if (!down_[code]) {
        down_[code] = true;
        wentDown_[code] = true;
        queue_.push_back(code);
        if (queue_.size() > 64) queue_.pop_front();
    }
}

void InputState::KeyUp(int code) {
    if (code <= 0 || code >= kKeys) return;
    // The latch in wentDown_ stays set, so a tap shorter than a tick is still reported by the next
    // BeginTick.
    down_[code] = false;
}

void InputState::MouseMove(int gameX, int gameY) {
    mouseX_ = gameX;
    mouseY_ = gameY;
    // The float copy follows the real mouse, so the controller carries on from where the mouse
    // left the pointer.
    pointerX_ = static_cast<float>(gameX);
    pointerY_ = static_cast<float>(gameY);
}

void InputState::MouseButton(bool down) {
    if (down && !mouseDown_) mouseWentDown_ = true;
    mouseDown_ = down;
}

void InputState::MouseWheel(int steps) { wheelSinceTick_ += steps; }

// Key and mouse presses already latched still reach the next tick; controller latches are dropped
// by PadDisconnected.
void InputState::ReleaseAll() {
    down_.fill(false);
    mouseDown_ = false;
    PadDisconnected();
}

void InputState::PadButtonDown(int button) {
    if (button < 0 || button >= PAD_STICK_UP) return;
    if (!padDown_[button]) padWentDown_[button] = true;
    padDown_[button] = true;
    // A has its own held flag, so letting go of A does not release a mouse button that is still
    // down, or the reverse.
    if (button == PAD_A && !padPointerDown_) {
        padPointerDown_ = true;
        if (!mouseDown_) mouseWentDown_ = true;
    }
}

void InputState::PadButtonUp(int button) {
    if (button < 0 || button >= PAD_STICK_UP) return;
    padDown_[button] = false;
    if (button == PAD_A) padPointerDown_ = false;
}

void InputState::PadStick(float x, float y) {
    stickX_ = Deaden(x);
    stickY_ = Deaden(y);
    auto direction = [this](int button, bool on) {
        if (on && !padDown_[button]) padWentDown_[button] = true;
        padDown_[button] = on;
    };
    // A direction latches only on crossing the threshold: x going 0.6, 0.7 is one press, and it
    // must fall below 0.5 before it can count again.
    direction(PAD_STICK_LEFT, stickX_ <= -kStickPress);
    direction(PAD_STICK_RIGHT, stickX_ >= kStickPress);
    direction(PAD_STICK_UP, stickY_ <= -kStickPress);
    direction(PAD_STICK_DOWN, stickY_ >= kStickPress);
}

void InputState::PadDisconnected() {
    padDown_.fill(false);
    padWentDown_.fill(false);
    stickX_ = stickY_ = 0;
    padPointerDown_ = false;
}

void InputState::MovePointer() {
    // Stick and D-pad add up: full right on both gives 14 + 7 = 21 pixels in a tick.
    float dx = stickX_ * kPointerStickSpeed;
    float dy = stickY_ * kPointerStickSpeed;
    if (padDown_[PAD_DPAD_LEFT]) dx -= kPointerPadSpeed;
    if (padDown_[PAD_DPAD_RIGHT]) dx += kPointerPadSpeed;
    if (padDown_[PAD_DPAD_UP]) dy -= kPointerPadSpeed;
    if (padDown_[PAD_DPAD_DOWN]) dy += kPointerPadSpeed;
    if (dx == 0 && dy == 0) return;
    // The fraction is kept between ticks. With stickX_ at 0.75 the step is 10.5, so from 100 the
    // pointer reaches 110.5 and then 121, shown as 110 and 121.
    pointerX_ = std::clamp(pointerX_ + dx, 0.0f, static_cast<float>(kGameWidth - 1));
    pointerY_ = std::clamp(pointerY_ + dy, 0.0f, static_cast<float>(kGameHeight - 1));
    mouseX_ = static_cast<int>(pointerX_);
    mouseY_ = static_cast<int>(pointerY_);
}

void InputState::BeginTick() {
    // Whole arrays at once: this runs every tick, thousands of times a second headless.
    pressed_ = wentDown_;
    // The loop below reads whole 8-byte words, so the array length must divide by eight or the
    // last read would run past the end.
    static_assert(kKeys % 8 == 0);
    uint64_t any = 0;  // eight keys at a time
    for (size_t i = 0; i < wentDown_.size(); i += sizeof any) {
        uint64_t word;
        std::memcpy(&word, wentDown_.data() + i, sizeof word);
        any |= word;
    }
    anyPressed_ = any != 0;
    wentDown_.fill(false);
    mouseClicked_ = mouseWentDown_;
    mouseWentDown_ = false;
    wheel_ = wheelSinceTick_;
    wheelSinceTick_ = 0;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
        padPressed_[b] = padWentDown_[b];
        // Stick directions do not count as "any key", though they still get their own pressed
        // state.
        anyPressed_ = anyPressed_ || (padWentDown_[b] && b < PAD_STICK_UP);
        padWentDown_[b] = false;
    }
    escapeFromPad_ = padPressed_[PAD_START] || padPressed_[PAD_B];
    // Moving here, once per tick, keeps the speed independent of how many stick events arrive. A
    // click taken above is seen at the moved position.
    MovePointer();
}

// Start and B stand for Escape, which opens and closes the menus.
bool InputState::IsKeyDown(int code) const {
    if (code == 1 && (padDown_[PAD_START] || padDown_[PAD_B])) return true;
    return code > 0 && code < kKeys && down_[code];
}
bool InputState::IsKeyPressed(int code) const {
    if (code == 1 && escapeFromPad_) return true;
    return code > 0 && code < kKeys && pressed_[code];
}
bool InputState::IsPadDown(int button) const { return button >= 0 && button < PAD_BUTTON_COUNT && padDown_[button]; }
bool InputState::IsPadPressed(int button) const {
    return button >= 0 && button < PAD_BUTTON_COUNT && padPressed_[button];
}
float InputState::StickX() const { return stickX_; }
float InputState::StickY() const { return stickY_; }
bool InputState::IsAnyKeyPressed() const { return anyPressed_; }

// Only KeyDown fills this queue, so Start and B never appear in it as Escape.
int InputState::GetBufferedKey() {
    if (queue_.empty()) return 0;
    int k = queue_.front();
    queue_.pop_front();
    return k;
}

void InputState::ClearKeyBuffer() { queue_.clear(); }
