// The engine kit as the game sees it: window, loop, input, pictures, text,
// sound, music and files. Game code reaches the machine only through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

// Flag word of GameX.Initialize.
constexpr uint32_t VIDEO_ALLOWREFRESHSYNC = 0x10;        // present in step with the display
constexpr uint32_t GAMEX_NO_QUIT_ON_ESCAPE = 0x1000000;  // Escape is the game's key
constexpr uint32_t GAMEX_NO_BUILTIN_FONT = 0x8000000;    // the game supplies its own font
constexpr uint32_t GAMEX_RUN_INACTIVE = 0x40000000;      // keep running without focus

// Flag word of GameX.SetDrawFlags (next draw only).
constexpr uint32_t DRAW_BLEND_MASK = 0xFF;   // low byte: blend mode
constexpr uint32_t DRAW_BLEND_ALPHA = 0;     // ordinary alpha blending
constexpr uint32_t DRAW_BLEND_ADD = 2;       // additive: colour x alpha added
// Sub-pixel placement: the position is used unrounded and the picture is
// resampled bilinearly, so slow small sprites (snowflakes) drift smoothly.
constexpr uint32_t DRAW_SUBPIXEL = 0x1000;
constexpr uint32_t DRAW_CENTERED = 0x10000;  // (x, y) is the picture's centre
constexpr uint32_t DRAW_MIRROR = 0x20000;    // flipped left to right

// DirectInput scan codes of the keys the game names directly.
constexpr int KEY_ESCAPE = 1;
constexpr int KEY_ENTER = 28;
constexpr int KEY_TAB = 15;
constexpr int KEY_LSHIFT = 42;
constexpr int KEY_RSHIFT = 54;
constexpr int KEY_SPACE = 57;
constexpr int KEY_Z = 44;
constexpr int KEY_X = 45;
constexpr int KEY_UP = 200;
constexpr int KEY_DOWN = 208;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_COUNT = 256;

// Controller buttons (one controller: every connected one feeds the same state).
enum PadButton {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_START,
    PAD_BACK,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    // The left stick pushed past half way, as if it were four more buttons.
    PAD_STICK_UP,
    PAD_STICK_DOWN,
    PAD_STICK_LEFT,
    PAD_STICK_RIGHT,
    PAD_BUTTON_COUNT
};

// A stick inside this share of its travel counts as resting.
constexpr float kStickDeadZone = 0.25f;

// A picture: 32-bit pixels 0xAARRGGBB, straight (not premultiplied) alpha.
// An empty picture (failed load) is 0 x 0; drawing it draws nothing.
//
// Loaded pictures share their pixels with every other load of the same file
// (see picture_cache.h) until one of them writes: the writer gets its own
// copy. Under the null renderer a load reads only the file's header; the
// pixels are decoded the first time someone asks for them.
struct PixelStore;
struct SmoothPlanes;
struct PictureRequest;

class ImageX {
public:
    ImageX() = default;
    ~ImageX();
    ImageX(const ImageX&) = delete;
    ImageX& operator=(const ImageX&) = delete;

    // flag 1: keep the file's transparency (PNG alpha, GIF transparent index);
    // flag 0: opaque. Returns false and leaves the picture empty on failure.
    bool Load(const std::string& gameFile, int flag = 1);
    // Colour picture plus a mask whose brightness is the alpha.
    bool LoadWithAlpha(const std::string& colourFile, const std::string& maskFile);
    // A transparent picture of the given size (a drawing target).
    bool Create(int width, int height);
    void Destroy();
    // Makes the picture ready for use; pictures are always kept in memory here.
    void Restore() {}
    // Multiplies every pixel's red, green and blue (clamped to 0..255).
    void ScaleColors(float r, float g, float b);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    // For writing: the picture's own pixels (copied first if shared). The
    // pointer holds until the picture is next drawn, loaded or destroyed.
    uint32_t* Pixels();
    const uint32_t* Pixels() const;
    // False while the pixels have not been made: a picture loaded under the
    // null renderer, or a new one nobody has drawn into yet.
    bool HasPixels() const;
    // For the renderer: per row, whether it is wholly clear, wholly opaque or
    // mixed (PixelStore::RowKind), made once until the pixels are written.
    const uint8_t* RowKinds() const;
    // For the renderer's smooth draws: the premultiplied copy of the pixels
    // (see SmoothPlanes), made at the first call until the pixels are
    // written; all null for an empty picture.
    SmoothPlanes Smooth() const;
    // Makes that copy now if the pixels are there (not under the null
    // renderer), so that the first smooth draw of the picture costs no more
    // than the next. The owner of a picture drawn smoothly calls it at load.
    void PrepareSmooth() const;
    // Not empty and every pixel fully opaque: drawn at whole pixels, it
    // hides whatever is under it.
    bool IsOpaque() const;
    // The first row from which every row down to the bottom is wholly opaque
    // (the height when the last row is not).
    int OpaqueFoot() const;
    // Adopts decoded pixels (used by the kit's decoders and by tests).
    void SetPixels(int width, int height, std::vector<uint32_t> pixels);

private:
    bool LoadRequest(PictureRequest request);
    void MakePixels() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::shared_ptr<PixelStore> store_;
    // Where the pixels come from when they are first needed: a file, or
    // (nullptr) transparent black.
    std::shared_ptr<const PictureRequest> source_;
};

class SoundX {
public:
    SoundX() = default;
    ~SoundX();
    SoundX(const SoundX&) = delete;
    SoundX& operator=(const SoundX&) = delete;

    bool Load(const std::string& gameFile);  // WAV
    // volume 0..1, pan -1 (left) .. 1 (right), speed 1.0 = unchanged.
    void Play(float volume = 1.0f, float pan = 0.0f, float speed = 1.0f);
    void Stop();
    bool IsPlaying() const;
    bool IsLoaded() const;
    int LengthTicks() const;  // decoded length in ticks at speed 1
    // Ticks until the last play ends, 0 when it is not playing. Without a
    // device this is what IsPlaying counts; with one, counted from the play's start.
    int TicksLeft() const;
    // A savestate's restore: the sound plays on for `ticks` more (0 stops it).
    // Exact without a device; with one, only a stop reaches the mixer.
    void SetTicksLeft(int ticks);

    struct Impl;

private:
    Impl* impl_ = nullptr;
};

class MusicX {
public:
    MusicX() = default;
    ~MusicX();
    MusicX(const MusicX&) = delete;
    MusicX& operator=(const MusicX&) = delete;

    bool Load(const std::string& gameFile);  // MP3 (WAV accepted too)
    // plays: number of times, 0 = forever. fadeIn in seconds; pan and speed
    // are accepted for completeness (speed other than 1 is ignored).
    void Play(int plays = 0, float volume = 1.0f, float fadeIn = 0.0f, float pan = 1.0f,
              float speed = 1.0f);
    void Stop(float fadeSeconds = 0.0f);
    void SetVolume(float volume, float fadeSeconds = 0.0f);
    bool IsPlaying() const;
    bool IsLoaded() const;
    int LengthTicks() const;

    struct Impl;

private:
    Impl* impl_ = nullptr;
};

// The four functions of the game that the kit calls.
struct GameCallbacks {
    void (*init)() = nullptr;
    void (*run)() = nullptr;
    void (*draw)() = nullptr;
    void (*cleanup)() = nullptr;
};

class Backend;

class GameXClass {
public:
    // ---- start and stop
    bool Initialize(const char* title, uint32_t flags, int width, int height, int ticksPerSecond);
    void Quit();  // GameCleanup runs, then the loop ends
    bool IsQuitting() const;
    int GetWidth() const;   // 1024
    int GetHeight() const;  // 768
    uint32_t GetFlags() const;
    // Real-time pace: 50 runs 30 ticks a second instead of 60. Ticks stay
    // ticks, so nothing that counts them changes; only the wall clock does.
    void SetSpeedPercent(int percent);
    int GetSpeedPercent() const;
    // The player asked to close the game (the window's close button, Ctrl+Q,
    // Alt+F4). Normally the kit quits at once; a game that holds the requests
    // takes each one and decides (it may ask about unsaved progress first).
    void HoldCloseRequests(bool hold);
    bool TakeCloseRequest();
    // The window fills the screen, or goes back to a window (nothing headless).
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The window's size in screen pixels (false headless, or without a window).
    bool GetWindowSize(int& width, int& height) const;

    // ---- time
    int64_t GetTickCount() const;       // ticks run so far (GameRun calls)
    // A savestate's restore sets the running count back (or on) to where it
    // was saved; what the kit times by ticks keeps its own end ticks.
    void SetTickCount(int64_t ticks);
    int64_t GetCalendarSeconds() const;  // wall clock; virtual (tick / 60) headless
    void Sleep(int milliseconds);        // no-op headless

    // ---- drawing. `image` may be Screen() to draw the frame itself.
    ImageX* Screen();
    // False under the null renderer (the headless runner without --shots):
    // every draw is accepted and changes nothing, so loops that only draw
    // may be left out.
    bool DrawsPixels() const;
    // (x, y) is the top-left corner, or the centre with DRAW_CENTERED; the
    // scale multiplies the size (a negative factor flips that axis).
    void DrawImage(ImageX* image, float x, float y);
    // Stretched into the rectangle, which places it: scale and centring do
    // not apply; angle, mirror and blend do. Corners given right to left or
    // bottom to top flip the picture.
    void DrawImageScaled(ImageX* image, float x1, float y1, float x2, float y2);
    void FillRect(int x1, int y1, int x2, int y2, int r, int g, int b, int a = 255);
    void FillScreen(int r, int g, int b, int a = 255);
    // The target becomes transparent black; the frame, which is always
    // opaque (it is what the player sees), becomes opaque black.
    void ClearScreen();
    // nullptr or Screen(): the frame. Like the SetDraw* settings below, the
    // target holds for the next picture or text draw only, which then returns
    // to the frame; fills, ClearScreen and BlurTarget act on it and keep it.
    void SetDrawTarget(ImageX* target);
    void BlurTarget(float amount);       // 0..1
    void SetDrawSourceRect(int left, int top, int right, int bottom);
    void SetDrawAngle(float degrees);  // clockwise about the picture's centre
    void SetDrawScale(float sx, float sy);
    void SetDrawFlags(uint32_t flags);
    // Multiplies the next picture's red, green, blue and alpha by these / 255.
    void SetDrawTint(int r, int g, int b, int a);

    // ---- text with the image font
    void SetFontImage(ImageX* glyphs, int cellsAcross);
    void DrawText(int x, int y, const std::string& text, int size, int r, int g, int b, int a = 255);
    void DrawTextCentered(int x, int y, const std::string& text, int size, int r, int g, int b,
                          int a = 255);
    void DrawOutlinedText(int x, int y, const std::string& text, int size, int r, int g, int b,
                          int a = 255);
    void DrawOutlinedTextCentered(int x, int y, const std::string& text, int size, int r, int g,
                                  int b, int a = 255);
    int TextWidth(const std::string& text, int size);

    // ---- keyboard (DirectInput scan codes) and mouse (game pixels)
    bool IsKeyPressed(int key) const;  // went down this tick
    bool IsKeyDown(int key) const;     // held
    bool IsAnyKeyPressed() const;
    int GetBufferedKey();  // next queued key press, or 0
    void ClearKeyBuffer();
    const char* GetKeyName(int key) const;
    int GetMouseX() const;
    int GetMouseY() const;
    bool IsMouseClicked() const;  // left button went down this tick
    bool IsMouseDown() const;     // left button held
    int GetMouseWheel() const;    // wheel steps this tick, positive up

    // ---- controller (see PadButton in input_state.h): held, pressed this
    // tick, and the left stick from -1 to 1 with its dead zone taken out
    bool IsPadDown(int button) const;
    bool IsPadPressed(int button) const;
    float GetStickX() const;
    float GetStickY() const;

    // ---- music
    void PauseMusic();
    void ResumeMusic();

    // ---- files. Game names use backslashes ("Levels\level1-1.map"); "Saves\..."
    // lives in the user's data folder. Names leaving the folder are refused.
    // User files go through WriteUserFile and ReadUserFile (see file_system.h:
    // a fresh temporary, fsync and rename; regular files only, never blocking).
    gamefiles::WriteResult WriteUserFile(const std::string& gameFile, const std::string& bytes);
    std::optional<std::string> ReadUserFile(const std::string& gameFile, size_t maxBytes);
    // The user's data folder, "" when there is none: saving is then disabled.
    std::string UserFolder() const;
    std::FILE* OpenFile(const std::string& gameFile, const char* mode);
    bool RemoveFile(const std::string& gameFile);
    std::string ResolvePath(const std::string& gameFile, bool forWriting) const;

    // ---- the kit's side
    Backend* GetBackend() const { return backend_; }
    void SetBackend(Backend* backend) { backend_ = backend; }

private:
    Backend* backend_ = nullptr;
};

extern GameXClass GameX;

// Runs the game: GameInit, the fixed-step loop (60 ticks, at most 12 catch-up
// ticks per drawn frame), GameCleanup. Returns the process exit code.
int RunGameX(const GameCallbacks& game, Backend& backend);
