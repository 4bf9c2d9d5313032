// GameX's members outside drawing and text: start and stop, time, input,
// music pausing and files.
#include "platform/gamex.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/draw_context.h"
#include "platform/file_system.h"
#include "platform/key_names.h"
#include "platform/kit_state.h"

namespace {

// Joins the game-facing GameX calls to three things behind them: the shared KitState, the backend
// pointer, and the audio and file helpers. Initialize has to succeed first, as it fills in the
// size, flags and tick rate that later getters hand back and starts drawing and audio. Time, quit
// and input members then just read or change that one state. The file members pass their game name
// through ResolvePath and treat an empty result as a refusal.
constexpr const char* kNoUserFolder = "no folder for saves (set HOME or XDG_DATA_HOME)";

// "Saves\..." with no user folder is refused without a line: start-up has
// said once that saving is disabled.
bool IsSaveName(const std::string& gameFile) {
    // A name shorter than six characters gives a shorter head and simply fails to match: "Saves"
    // alone is not a save name, while "SAVES\a" becomes "saves\" and is. The cast to unsigned char
    // is needed because tolower is undefined for negative char values.
    std::string head = gameFile.substr(0, 6);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "saves\\" || head == "saves/";
}

}  // namespace

GameXClass GameX;

// The state is built on the first call, so code that runs during static initialization can use it
// too. Every caller gets the same object.
KitState& Kit() {
    static KitState state;
    return state;
}

// Assigns over the existing object, so references from Kit() stay valid but see default values.
// The backend pointer lives in GameX and is kept.
void ResetKit() { Kit() = KitState(); }

// A second call after success returns true and ignores its arguments. The initialized flag is set
// last, so a call that failed can be tried again.
bool GameXClass::Initialize(const char* title, uint32_t flags, int width, int height, int ticksPerSecond) {
    KitState& kit = Kit();
    if (kit.initialized) return true;
    if (!backend_) {
        std::fprintf(stderr, "skivvle: the kit has no backend to start\n");
        return false;
    }
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "skivvle: bad game size %d x %d\n", width, height);
        return false;
    }
    kit.title = title ? title : "";
    kit.flags = flags;
    kit.width = width;
    kit.height = height;
    // A rate of 0 or less becomes 60, which also keeps GetCalendarSeconds from dividing by zero.
    kit.ticksPerSecond = ticksPerSecond > 0 ? ticksPerSecond : 60;
    if (!backend_->Open(kit.title.c_str(), width, height, flags)) {
        std::fprintf(stderr, "skivvle: cannot open the game window\n");
        return false;
    }
    // A missing user folder is only reported; start-up goes on, and writes to save names are
    // refused later.
    if (backend_->UserFolder().empty())
        std::fprintf(stderr, "skivvle: %s; playing on with saving disabled\n", kNoUserFolder);
    // Reached only once the backend has opened, so a failed Open leaves drawing and audio
    // unstarted.
    InitDrawing(width, height, backend_->DrawsPixels());
    audio::Open(backend_->HasAudioDevice());
    kit.initialized = true;
    return true;
}

// Only raises a flag; nothing is torn down inside this call, so the caller carries on to its end.
void GameXClass::Quit() { Kit().quitting = true; }
bool GameXClass::IsQuitting() const { return Kit().quitting; }
int GameXClass::GetWidth() const { return Kit().width; }
int GameXClass::GetHeight() const { return Kit().height; }
uint32_t GameXClass::GetFlags() const { return Kit().flags; }

// Clamped to 10..100: 5 gives 10 and 250 gives 100, so the game can be slowed but not sped up.
void GameXClass::SetSpeedPercent(int percent) { Kit().speedPercent = percent < 10 ? 10 : percent > 100 ? 100 : percent; }
int GameXClass::GetSpeedPercent() const { return Kit().speedPercent; }
void GameXClass::HoldCloseRequests(bool hold) { Kit().holdCloseRequests = hold; }
// Uses up one request per call: after two requests it returns true twice, then false.
bool GameXClass::TakeCloseRequest() {
    if (Kit().closeRequests <= 0) return false;
    --Kit().closeRequests;
    return true;
}
void GameXClass::SetFullscreen(bool fullscreen) {
    if (backend_) backend_->SetFullscreen(fullscreen);
}
bool GameXClass::IsFullscreen() const { return backend_ && backend_->IsFullscreen(); }
bool GameXClass::GetWindowSize(int& width, int& height) const {
    return backend_ && backend_->WindowSize(width, height);
}

int64_t GameXClass::GetTickCount() const { return Kit().ticks; }
// Negative counts are stored as 0.
void GameXClass::SetTickCount(int64_t ticks) { Kit().ticks = ticks < 0 ? 0 : ticks; }

int64_t GameXClass::GetCalendarSeconds() const {
    // Without a backend the time comes from the tick count in whole seconds: 150 ticks at 60 a
    // second give 2.
    return backend_ ? backend_->CalendarSeconds() : Kit().ticks / Kit().ticksPerSecond;
}

void GameXClass::Sleep(int milliseconds) {
    if (backend_ && milliseconds > 0) backend_->Sleep(milliseconds);
}

bool GameXClass::IsKeyPressed(int key) const { return Kit().input.IsKeyPressed(key); }
bool GameXClass::IsKeyDown(int key) const { return Kit().input.IsKeyDown(key); }
bool GameXClass::IsAnyKeyPressed() const { return Kit().input.IsAnyKeyPressed(); }
int GameXClass::GetBufferedKey() { return Kit().input.GetBufferedKey(); }
void GameXClass::ClearKeyBuffer() { Kit().input.ClearKeyBuffer(); }
const char* GameXClass::GetKeyName(int key) const { return KeyDisplayName(key); }
int GameXClass::GetMouseX() const { return Kit().input.MouseX(); }
int GameXClass::GetMouseY() const { return Kit().input.MouseY(); }
bool GameXClass::IsMouseClicked() const { return Kit().input.IsMouseClicked(); }
bool GameXClass::IsMouseDown() const { return Kit().input.IsMouseDown(); }
int GameXClass::GetMouseWheel() const { return Kit().input.MouseWheelSteps(); }
bool GameXClass::IsPadDown(int button) const { return Kit().input.IsPadDown(button); }
bool GameXClass::IsPadPressed(int button) const { return Kit().input.IsPadPressed(button); }
float GameXClass::GetStickX() const { return Kit().input.StickX(); }
float GameXClass::GetStickY() const { return Kit().input.StickY(); }

void GameXClass::PauseMusic() { audio::PauseMusic(); }
void GameXClass::ResumeMusic() { audio::ResumeMusic(); }


std::string GameXClass::UserFolder() const {
    return backend_ ? backend_->UserFolder() : gamefiles::DefaultUserFolder();
}

// An empty string means refused, and callers must test for it before touching the disk. The
// refusal is logged unless it is a save name with no user folder, which would otherwise repeat the
// start-up message at each attempt.
std::string GameXClass::ResolvePath(const std::string& gameFile, bool forWriting) const {
    std::string data = backend_ ? backend_->DataFolder() : gamefiles::DefaultDataFolder();
    std::string user = UserFolder();
    auto path = gamefiles::Resolve(gameFile, data, user, forWriting);
    if (!path) {
        if (!(user.empty() && IsSaveName(gameFile)))
            std::fprintf(stderr, "skivvle: refused file name outside the game's folders: %s\n", gameFile.c_str());
        return "";
    }
    return *path;
}

gamefiles::WriteResult GameXClass::WriteUserFile(const std::string& gameFile, const std::string& bytes) {
    const std::string path = ResolvePath(gameFile, true);
    if (path.empty()) {
        gamefiles::WriteResult r;
        r.ok = false;
        // The conditional covers the whole && test: a save name without a user folder gets the
        // folder message, anything else names the refused file.
        r.reason = UserFolder().empty() && IsSaveName(gameFile) ? kNoUserFolder : "refused file name " + gameFile;
        return r;
    }
    return gamefiles::WriteUserFile(path, bytes, gameFile);
}

std::optional<std::string> GameXClass::ReadUserFile(const std::string& gameFile, size_t maxBytes) {
    const std::string path = ResolvePath(gameFile, false);
    if (path.empty()) return std::nullopt;
    return gamefiles::ReadUserFile(path, maxBytes);
}

std::FILE* GameXClass::OpenFile(const std::string& gameFile, const char* mode) {
    if (!mode) return nullptr;
    std::string m = mode;
    // Any of w, a or + makes it a write, so "r+" resolves as writing while "rb" resolves as
    // reading. The caller owns the returned handle and must fclose it.
    bool writing = m.find_first_of("wa+") != std::string::npos;
    std::string path = ResolvePath(gameFile, writing);
    if (path.empty()) return nullptr;
    return std::fopen(path.c_str(), mode);
}

bool GameXClass::RemoveFile(const std::string& gameFile) {
    std::string path = ResolvePath(gameFile, false);
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload reports failure without throwing. A file that does not exist also
    // gives false, since nothing was removed.
    return std::filesystem::remove(path, ec) && !ec;
}
