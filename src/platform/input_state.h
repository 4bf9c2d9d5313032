// Keyboard and mouse as the game sees them in one tick. Backends feed events
// in; the loop calls BeginTick before each GameRun.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/gamex.h"


class InputState {
public:
    // Events, between ticks. `repeat` (keyboard auto-repeat) is never a new press.
    void KeyDown(int code, bool repeat = false);
    void KeyUp(int code);
    void MouseMove(int gameX, int gameY);
    void MouseButton(bool down);
    // Wheel steps since the last tick: positive away from the user (up).
    void MouseWheel(int steps);
    void ReleaseAll();  // focus lost or a device gone: nothing stays held
    // Controller events. Stick axes from -1 to 1 (y down).
    void PadButtonDown(int button);
    void PadButtonUp(int button);
    void PadStick(float x, float y);
    void PadDisconnected();  // every controller input is released

    // Called by the loop before each tick: what went down since the last
    // tick becomes "pressed this tick".
    void BeginTick();

    bool IsKeyDown(int code) const;
    bool IsKeyPressed(int code) const;
    bool IsAnyKeyPressed() const;
    int GetBufferedKey();  // 0 when empty
    void ClearKeyBuffer();
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }
    bool IsMouseClicked() const { return mouseClicked_; }
    bool IsMouseDown() const { return mouseDown_ || padPointerDown_; }
    int MouseWheelSteps() const { return wheel_; }  // this tick

    // Controller: held and pressed this tick, and the stick past its dead zone
    // (0 inside it). Start and B also count as Escape; A clicks at the pointer,
    // which the stick and the D-pad move.
    bool IsPadDown(int button) const;
    bool IsPadPressed(int button) const;
    float StickX() const;
    float StickY() const;

private:
    static constexpr int kKeys = 256;
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> wentDown_{};  // since the last BeginTick
    std::array<bool, kKeys> pressed_{};   // this tick
    bool anyPressed_ = false;
    std::deque<int> queue_;
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool mouseDown_ = false;
    bool mouseWentDown_ = false;
    bool mouseClicked_ = false;
    int wheelSinceTick_ = 0;
    int wheel_ = 0;

    std::array<bool, PAD_BUTTON_COUNT> padDown_{};
    std::array<bool, PAD_BUTTON_COUNT> padWentDown_{};
    std::array<bool, PAD_BUTTON_COUNT> padPressed_{};
    float stickX_ = 0;
    float stickY_ = 0;
    float pointerX_ = 0;  // the pointer the controller moves, sub-pixel
    float pointerY_ = 0;
    bool padPointerDown_ = false;
    bool escapeFromPad_ = false;  // Start or B pressed this tick
    void MovePointer();
};
