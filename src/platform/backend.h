// What a backend (a real SDL window, or the headless runner) supplies to the kit.
#pragma once

#include <cstdint>
#include <string>

class ImageX;
class InputState;

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window (or nothing, headless). False: the kit cannot start.
    virtual bool Open(const char* title, int width, int height, uint32_t flags) = 0;
    virtual void Close() = 0;

    // Moves pending window and device events into the input state. Returns
    // false when the user asked to end the program (window closed, Ctrl+Q, Alt+F4).
    virtual bool PollEvents(InputState& input) = 0;
    // Shows the finished frame.
    virtual void Present(const ImageX& frame) = 0;

    // False while the window has lost the focus: unless the game runs
    // inactive (GAMEX_RUN_INACTIVE), the loop then holds its ticks and music.
    virtual bool IsActive() const { return true; }
    // A window that fills the screen, or not; a backend without one ignores it.
    virtual void SetFullscreen(bool) {}
    virtual bool IsFullscreen() const { return false; }
    // The window's size in screen pixels; false without a window.
    virtual bool WindowSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }

    // Monotonic seconds used only to pace the fixed-step loop. A virtual clock
    // that reads GameX.GetTickCount() / 60.0 gets exactly one tick per frame.
    virtual double MonotonicSeconds() = 0;
    // Calendar time in whole seconds (virtual headless: tick / 60).
    virtual int64_t CalendarSeconds() = 0;
    virtual void Sleep(int milliseconds) = 0;

    // False: drawing is a null renderer (no pixel work), as in long replays.
    virtual bool DrawsPixels() const = 0;
    // False: sound is virtual (no device): effects and music only count ticks.
    virtual bool HasAudioDevice() const = 0;
    // The folder that holds the built content.
    virtual std::string DataFolder() const = 0;
    // The user's folder for saves (created on demand).
    virtual std::string UserFolder() const = 0;
};
