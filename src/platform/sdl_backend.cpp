/*
 * Shows the game's frames in an SDL2 window and feeds keyboard, mouse and controller events into
 * an InputState. Open builds window, renderer and controllers, and Close releases them and can be
 * repeated. Between the two, PollEvents turns queued events into game input and Present scales a
 * frame into the window. Both place the picture with Letterbox, so the mouse is mapped through the
 * same kind of box the frame is drawn in. Preferences set while no window exists are kept for the
 * next Open.
 */
#include "platform/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/input_state.h"
#include "platform/sdl_keymap.h"

// SetDataFolder can replace this folder, but Open reads the window icon from it, so a change must
// come before Open to affect the icon.
SdlBackend::SdlBackend() {
    dataFolder_ = gamefiles::DefaultDataFolder();
}

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // A driver named in the environment is taken at its word, even one that shows nothing.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    // Wayland cannot answer without a runtime folder, and its library would
    // print a line of its own trying.
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const bool skipWayland = !runtime || !*runtime;
#ifdef SDL_HINT_VIDEODRIVER
    if (skipWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    // The only sure test is to start video and see which driver SDL settles on. The name is copied
    // into a string before the subsystem stops, because the pointer belongs to SDL.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string name = driver ? driver : "";
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
#ifdef SDL_HINT_VIDEODRIVER
    // The hint serves this probe only; left set, it would also steer the driver choice in Open.
    if (skipWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#endif
    return !name.empty() && name != "offscreen" && name != "dummy";
}

// Wemble's head in the title bar and the task switcher; the game runs without it.
void SdlBackend::SetWindowIcon() {
    const auto path = gamefiles::Resolve("Icons\\skivvle-64.png", dataFolder_, "", false);
    DecodedImage icon;
    std::string error;
    if (!path || !DecodeImageFile(*path, icon, error)) return;
    // The surface borrows the icon's pixels without copying them, so the decoded image must
    // outlive it. SDL keeps its own copy for the window, which is why the surface can be freed
    // right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

bool SdlBackend::Open(const char* title, int width, int height, uint32_t flags) {
    // A second Open starts from nothing, so no handle of an earlier window is lost.
    Close();
    gameW_ = width;
    gameH_ = height;
    flags_ = flags;
    title_ = title ? title : "";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "skivvle: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    // Set only once the start has succeeded, so that Close stops the subsystems exactly when they
    // were started.
    videoStarted_ = true;
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (startFullscreen_) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height fall back to the game's size separately, each when its preference is 0 or
    // less.
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowW_ > 0 ? windowW_ : width, windowH_ > 0 ? windowH_ : height, windowFlags);
    if (!window_) {
        std::fprintf(stderr, "skivvle: cannot open a window: %s\n", SDL_GetError());
        Close();
        return false;
    }
    SetWindowIcon();
    Uint32 vsync = (flags & VIDEO_ALLOWREFRESHSYNC) ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without an accelerated renderer the software one is tried, and the request for vertical sync
    // is dropped with it.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "skivvle: cannot draw into the window: %s\n", SDL_GetError());
        Close();
        return false;
    }
    // The smallest window is a quarter of the game's size each way: 1024 x 768 gives 256 x 192.
    SDL_SetWindowMinimumSize(window_, std::max(1, width / 4), std::max(1, height / 4));
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
    // Controllers are a bonus: without the subsystem the keyboard still plays.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (controllersStarted_) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    }
    active_ = true;
    return true;
}

void SdlBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // SDL returns the same handle for a controller that is already open, and a pad can be met both
    // in Open's loop and in an added event, so the list is searched first to hold it once.
    if (std::find(controllers_.begin(), controllers_.end(), pad) == controllers_.end()) controllers_.push_back(pad);
}

void SdlBackend::CloseControllers() {
    for (void* pad : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted_ = false;
}

void SdlBackend::Close() {
    CloseControllers();
    // Texture, renderer, window: each depends on the next, so they go in this order. The pointers
    // are then cleared, which makes a repeated Close do nothing and lets the other methods see
    // that there is no window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureW_ = textureH_ = 0;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    videoStarted_ = false;
}

// Only stored here; a window already open keeps its size and mode until the next Open.
void SdlBackend::SetWindowPreferences(bool fullscreen, int width, int height) {
    startFullscreen_ = fullscreen;
    windowW_ = width;
    windowH_ = height;
}

void SdlBackend::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void SdlBackend::SetFullscreen(bool fullscreen) {
    if (!window_) {
        startFullscreen_ = fullscreen;
        return;
    }
    if (fullscreen == IsFullscreen()) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlBackend::WindowSize(int& width, int& height) const {
    if (!window_) return false;
    SDL_GetWindowSize(window_, &width, &height);
    return width > 0 && height > 0;
}

bool SdlBackend::IsFullscreen() const {
    if (!window_) return startFullscreen_;
    // The desktop fullscreen flag is made of several bits and shares one with plain fullscreen, so
    // the whole mask is compared.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SdlBackend::Rect SdlBackend::Letterbox(int windowW, int windowH, int gameW, int gameH) {
    if (windowW <= 0 || windowH <= 0 || gameW <= 0 || gameH <= 0) return {0, 0, 0, 0, true};
    // The smaller ratio makes the whole frame fit. For 1024 x 768 in 1920 x 1080 that is 1.40625,
    // the height's.
    double scale = std::min(double(windowW) / gameW, double(windowH) / gameH);
    // Crisp whole-pixel scaling unless it would leave much of the window unused.
    int whole = static_cast<int>(std::floor(scale + 1e-9));
    // A whole factor is used if it keeps at least 0.9 of the fitting scale. In 2100 x 1600 the
    // scale is 2.05, so 2 is taken and the box is 2048 x 1536 at 26, 32. In 1920 x 1080, 1 /
    // 1.40625 is only 0.71, so the box is 1440 x 1080 at 240, 0.
    bool integer = whole >= 1 && whole / scale >= 0.9;
    int w = integer ? gameW * whole : std::max(1, static_cast<int>(std::lround(gameW * scale)));
    int h = integer ? gameH * whole : std::max(1, static_cast<int>(std::lround(gameH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h, integer};
}

void SdlBackend::WindowToGame(const Rect& box, int gameW, int gameH, int x, int y, int& gx, int& gy) {
    // An empty box, as Letterbox gives for a size of zero, would otherwise mean a division by
    // zero.
    if (box.w <= 0 || box.h <= 0) {
        gx = gy = 0;
        return;
    }
    gx = static_cast<int>(std::floor((x - box.x) * double(gameW) / box.w));
    gy = static_cast<int>(std::floor((y - box.y) * double(gameH) / box.h));
    // Points on the black bars go to the nearest edge pixel. With a box 1440 wide at 240 and a
    // game width of 1024, x = 960 gives 512, x = 100 gives 0 and x = 1680 gives 1023.
    gx = std::clamp(gx, 0, gameW - 1);
    gy = std::clamp(gy, 0, gameH - 1);
}

void SdlBackend::MapMouse(InputState& input, int x, int y) {
    int w = 0, h = 0;
    // Mouse events come in window units, which can differ from the renderer's pixels on a
    // high-density display, so the window's size is asked for here and not the output size.
    SDL_GetWindowSize(window_, &w, &h);
    int gx, gy;
    WindowToGame(Letterbox(w, h, gameW_, gameH_), gameW_, gameH_, x, y, gx, gy);
    input.MouseMove(gx, gy);
}

bool SdlBackend::PollEvents(InputState& input) {
    if (!window_) return false;
    // The queue is always drained, also after a quit request, so that no
    // event is left behind for whoever polls next.
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_KEYDOWN: {
            SDL_Scancode sc = e.key.keysym.scancode;
            Uint16 mod = e.key.keysym.mod;
            bool repeat = e.key.repeat != 0;
            if (sc == SDL_SCANCODE_F11 || ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) &&
                                           (mod & KMOD_ALT))) {
                // A held key repeats, and only its first press may switch the mode. The press
                // itself is not passed on to the game.
                if (!repeat) ToggleFullscreen();
                break;
            }
            if ((sc == SDL_SCANCODE_Q && (mod & KMOD_CTRL)) || (sc == SDL_SCANCODE_F4 && (mod & KMOD_ALT))) {
                quit = true;
                break;
            }
            input.KeyDown(DirectInputCode(sc), repeat);
            break;
        }
        case SDL_KEYUP:
            input.KeyUp(DirectInputCode(e.key.keysym.scancode));
            break;
        case SDL_MOUSEMOTION:
            MapMouse(input, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes in before the button, so a click counts where it happened even if
            // no motion event came first.
            MapMouse(input, e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            input.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index, while the removal event below carries an
            // instance id; the two are not interchangeable.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
            auto it = std::find(controllers_.begin(), controllers_.end(), pad);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(pad);
                controllers_.erase(it);
            }
            // an unplugged controller lets go of everything it held
            stickX_ = stickY_ = 0;
            input.PadDisconnected();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int button = -1;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: button = PAD_A; break;
                case SDL_CONTROLLER_BUTTON_B: button = PAD_B; break;
                case SDL_CONTROLLER_BUTTON_X: button = PAD_X; break;
                case SDL_CONTROLLER_BUTTON_Y: button = PAD_Y; break;
                case SDL_CONTROLLER_BUTTON_START: button = PAD_START; break;
                case SDL_CONTROLLER_BUTTON_BACK: button = PAD_BACK; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: button = PAD_DPAD_UP; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: button = PAD_DPAD_DOWN; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: button = PAD_DPAD_LEFT; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: button = PAD_DPAD_RIGHT; break;
                default: break;
            }
            if (button < 0) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                input.PadButtonDown(button);
            else
                input.PadButtonUp(button);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = e.caxis.value / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = e.caxis.value / 32767.0f;
            // Each event brings one axis, so the last value of the other is kept and both are sent
            // together.
            input.PadStick(stickX_, stickY_);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.ReleaseAll();  // keys let go elsewhere never come back as key-ups
                active_ = false;
                if (!(flags_ & GAMEX_RUN_INACTIVE)) SDL_SetWindowTitle(window_, "Paused");
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                active_ = true;
                SDL_SetWindowTitle(window_, title_.c_str());
            }
            break;
        default:
            break;
        }
    }
    return !quit;
}

void SdlBackend::Present(const ImageX& frame) {
    if (!renderer_) return;
    int outW = 0, outH = 0;
    // The size in real pixels, so that Letterbox chooses a whole factor by what the screen shows.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int fw = frame.GetWidth(), fh = frame.GetHeight();
    if (!frame.IsEmpty()) {
        // The texture is kept from frame to frame and made anew only when the frame's size changes
        // or the last attempt failed.
        if (!texture_ || textureW_ != fw || textureH_ != fh) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fw, fh);
            textureW_ = texture_ ? fw : 0;
            textureH_ = texture_ ? fh : 0;
        }
        if (texture_) {
            SDL_UpdateTexture(texture_, nullptr, frame.Pixels(), fw * 4);
            Rect box = Letterbox(outW, outH, fw, fh);
            SDL_SetTextureScaleMode(texture_, box.integerScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_Rect dst{box.x, box.y, box.w, box.h};
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        }
    }
    // An empty frame is presented too, as a black window.
    SDL_RenderPresent(renderer_);
}

double SdlBackend::MonotonicSeconds() {
    // The counter starts at an arbitrary point, so only differences between two readings mean
    // anything.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

int64_t SdlBackend::CalendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

void SdlBackend::Sleep(int milliseconds) {
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the browser build; a wait there would spin.
    return;
#endif
    // A negative value would turn into a huge unsigned wait.
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

std::string SdlBackend::UserFolder() const {
    std::string folder = gamefiles::DefaultUserFolder();
    if (!folder.empty()) return folder;
    // The fallback when the kit names no folder. SDL allocates this string, so it is copied and
    // then given back with SDL_free.
    char* pref = SDL_GetPrefPath("", "skivvle");
    if (!pref) return "";
    folder = pref;
    SDL_free(pref);
    // Only a real place: never one relative to where the game was started.
    return std::filesystem::path(folder).is_absolute() ? folder : "";
}
