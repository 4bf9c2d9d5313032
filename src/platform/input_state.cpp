#include "platform/input_state.h"

void InputState::KeyDown(int code, bool repeat) {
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
    down_[code] = false;
}

void InputState::MouseMove(int gameX, int gameY) {
    mouseX_ = gameX;
    mouseY_ = gameY;
}

void InputState::MouseButton(bool down) {
    if (down && !mouseDown_) mouseWentDown_ = true;
    mouseDown_ = down;
}

void InputState::ReleaseAll() {
    down_.fill(false);
    mouseDown_ = false;
}

void InputState::BeginTick() {
    anyPressed_ = false;
    for (int i = 0; i < kKeys; ++i) {
        pressed_[i] = wentDown_[i];
        anyPressed_ = anyPressed_ || wentDown_[i];
        wentDown_[i] = false;
    }
    mouseClicked_ = mouseWentDown_;
    mouseWentDown_ = false;
}

bool InputState::IsKeyDown(int code) const { return code > 0 && code < kKeys && down_[code]; }
bool InputState::IsKeyPressed(int code) const { return code > 0 && code < kKeys && pressed_[code]; }
bool InputState::IsAnyKeyPressed() const { return anyPressed_; }

int InputState::GetBufferedKey() {
    if (queue_.empty()) return 0;
    int k = queue_.front();
    queue_.pop_front();
    return k;
}

void InputState::ClearKeyBuffer() { queue_.clear(); }
