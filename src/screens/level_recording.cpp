#include "screens/level_recording.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/action_codes.h"
#include "level/level.h"
#include "level/level_file.h"
#include "platform/file_system.h"
#include "player/player_control.h"
#include "screens/save_record.h"

namespace {

int replaySlot = -1;

bool IsExit(int code) { return code >= ACTION_EXIT_BRONZE && code <= ACTION_EXIT_PLATINUM; }

void Write(const std::string& path, const std::string& text, const char* what = "replay") {
    const gamefiles::WriteResult written = gamefiles::WriteUserFile(path, text);
    if (!written.ok) std::fprintf(stderr, "skivvle: the %s was not kept: %s\n", what, written.reason.c_str());
}

}  // namespace

void SetReplaySlot(int slot) { replaySlot = slot; }
int ReplaySlot() { return replaySlot; }

std::string ReplayFolder() { return ReplayFolderOf(replaySlot); }

std::string ReplayFolderOf(int slot) {
    const std::string user = GameX.UserFolder();
    if (user.empty()) return "";
    return user + "/replays/" + (slot >= 0 ? "slot" + std::to_string(slot) : std::string("unsaved"));
}

std::string MoveUnsavedReplaysTo(int slot) {
    namespace fs = std::filesystem;
    const std::string from = ReplayFolderOf(-1), to = ReplayFolderOf(slot);
    if (slot < 0 || from.empty()) return "";
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return "";
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to + ": " + ec.message();
    std::string failed;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code one;
        if (!it->is_regular_file(one)) continue;
        fs::rename(it->path(), fs::path(to) / it->path().filename(), one);
        if (one) failed += (failed.empty() ? "" : ", ") + it->path().filename().string() + " (" + one.message() + ")";
    }
    if (ec) return "cannot read " + from + ": " + ec.message();
    return failed.empty() ? "" : "not moved to " + to + ": " + failed;
}

void LevelRecording::Begin(const std::string& mapFile, const ReplayInfo& info) {
    active_ = false;
    recorder_ = ReplayRecorder{};
    ghost_ = GhostRecorder{};
    MapData map;
    if (!readMapFile(GameX.OpenFile(mapFile, "rb"), map).empty()) return;
    info_ = info;
    info_.mapSha256 = MapSha256(map);
    // the map's own name, without its folder and ending
    const size_t slash = mapFile.find_last_of("\\/");
    name_ = mapFile.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = name_.rfind('.'); dot != std::string::npos) name_.resize(dot);
    if (IsReplayLevelName(name_)) info_.level = name_;
    active_ = true;
}

void LevelRecording::Tick(const Level& level, const int32_t* keyBindings) {
    // Ticks in the pause menu change nothing in the level: the replay leaves
    // them out (and the Escape that opened it), so it reaches the same result
    // in as many ticks as were played.
    if (!active_ || level.menuOpen) return;
    ghost_.Observe(level);
    // The clock stands still from the exit on, so the last tick's is the run's time.
    info_.levelTicks = static_cast<int64_t>(level.elapsedTicks);
    static const SaveRecord defaults;
    const ControlInputs inputs = ReadControlInputs(keyBindings);
    std::vector<int> down, tapped;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (slot == KEY_SLOT_GRAPPLE) continue;
        const int key = defaults.keyBindings[slot];
        if (inputs.down[slot]) down.push_back(key);
        else if (inputs.pressed[slot]) tapped.push_back(key);
    }
    // The end screen's "go on", however it was given.
    if (level.endsOnKey() && (GameX.IsKeyPressed(KEY_ENTER) || GameX.IsPadPressed(PAD_A) || GameX.IsMouseClicked()))
        tapped.push_back(KEY_ENTER);
    recorder_.Tick(down, tapped);
}

std::string LevelRecording::Text(int code) {
    info_.result = code;
    info_.ticks = recorder_.ticks();
    info_.date = IsoDate(GameX.GetCalendarSeconds());
    // A run that was left ends where it was left; only a result is waited for.
    return FormatReplay(info_, recorder_.Script() + (IsExit(code) ? "until-result\n" : ""));
}

void LevelRecording::KeepAsLast(int code) {
    const std::string folder = ReplayFolder();
    if (!active_ || folder.empty()) return;
    Write(folder + "/" + name_ + ".last.rep", Text(code));
}

void LevelRecording::Finish(int code, bool newBest) {
    if (!active_) return;
    active_ = false;
    const std::string folder = ReplayFolder();
    if (folder.empty()) return;
    const std::string text = Text(code);
    // The new best replaces the old one whole (a fresh file renamed over it), before the last run is written;
    // its ghost goes first.
    if (newBest && IsExit(code)) {
        if (!ghost_.Poses().empty())
            Write(folder + "/" + name_ + ".best.ghost", FormatGhost({info_.mapSha256, ghost_.Poses()}), "ghost");
        Write(folder + "/" + name_ + ".best.rep", text);
    }
    Write(folder + "/" + name_ + ".last.rep", text);
}

std::unique_ptr<GhostRun> LevelRecording::BestGhost() const {
    const std::string folder = ReplayFolder();
    if (!active_ || folder.empty()) return nullptr;
    return ReadGhostFile(folder + "/" + name_ + ".best.ghost", info_.mapSha256);
}
