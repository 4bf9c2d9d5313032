// The real window: SDL2 video, keyboard and mouse, the frame letterboxed into
// a resizable window.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const char* title, int width, int height, uint32_t flags) override;
    void Close() override;
    bool PollEvents(InputState& input) override;
    void Present(const ImageX& frame) override;
    bool IsActive() const override { return active_; }
    double MonotonicSeconds() override;
    int64_t CalendarSeconds() override;
    void Sleep(int milliseconds) override;
    bool DrawsPixels() const override { return true; }
    bool HasAudioDevice() const override { return true; }
    std::string DataFolder() const override { return dataFolder_; }
    std::string UserFolder() const override;

    // False when SDL would only find a video driver that shows nothing
    // (offscreen, dummy) without SDL_VIDEODRIVER asking for it: no display.
    static bool DisplayAvailable();

    void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
    // How the window opens: its size in screen pixels (the frame is scaled
    // into it) and whether it fills the screen.
    void SetWindowPreferences(bool fullscreen, int width, int height);
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    bool WindowSize(int& width, int& height) const override;

    // Where the frame lands in a window's drawable area of that size, and the
    // game pixel under a window point (clamped to the frame).
    struct Rect {
        int x, y, w, h;
        bool integerScale;
    };
    static Rect Letterbox(int windowW, int windowH, int gameW, int gameH);
    static void WindowToGame(const Rect& box, int gameW, int gameH, int x, int y, int& gx, int& gy);

private:
    void SetWindowIcon();
    void OpenController(int deviceIndex);
    void CloseControllers();
    void MapMouse(InputState& input, int x, int y);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    int gameW_ = 1024, gameH_ = 768;
    int windowW_ = 0, windowH_ = 0;  // 0: the game's size
    bool startFullscreen_ = false;
    uint32_t flags_ = 0;
    std::string title_;
    std::string dataFolder_;
    bool active_ = true;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    std::vector<void*> controllers_;  // SDL_GameController handles
    float stickX_ = 0, stickY_ = 0;
};
