/*
 * Runs one custom level from loading to its stored result. Start loads the file and remembers what
 * a restart needs, Begin makes a fresh Level from that, and Update passes each tick on and turns
 * the level's code into an answer for the caller. On an exit it merges the run into the record
 * and, for a faster time, stores the ghost. A null level_ means that nothing is running, and Stop
 * is the common way back to that state.
 */
#include "screens/custom_play.h"

#include <algorithm>
#include <cstdio>

#include "common/action_codes.h"
#include "common/settings.h"
#include "level/level.h"
#include "level/replay_file.h"
#include "platform/file_system.h"
#include "tutorial/level_start.h"

namespace {

// records/<the map's SHA-256>.best.ghost, beside the level's record.
std::string GhostPath(const std::string& mapSha256) {
    // Cuts ".txt" off the record's path: records/ab.txt becomes records/ab.best.ghost. An empty
    // path must return early, since size() - 4 would wrap around.
    const std::string record = CustomRecordPath(mapSha256);
    return record.empty() ? "" : record.substr(0, record.size() - 4) + ".best.ghost";
}

}  // namespace

// Defined here and not in the header, where Level is only declared: unique_ptr needs the full type
// to destroy it.
CustomPlay::CustomPlay() = default;
CustomPlay::~CustomPlay() { Stop(); }

// Both pointers are kept, not owned, and used again at each restart, so they must outlive the
// play. The hash stays empty for a level with an error.
void CustomPlay::Start(const std::string& path, int32_t* keyBindings, ImageX* heroFrames) {
    Stop();
    custom_ = LoadCustomLevel(path);
    hash_ = custom_.error.empty() ? MapSha256(custom_.map) : "";
    keyBindings_ = keyBindings;
    heroFrames_ = heroFrames;
    if (!custom_.error.empty()) std::fprintf(stderr, "skivvle: %s\n", custom_.error.c_str());
    Begin();
}

// Serves the first start and each restart. It works from the level already loaded, so a file
// edited during play is not read again, while the record and the ghost are.
void CustomPlay::Begin() {
    LevelStart start;
    start.file = custom_.error.empty() ? MapStream(custom_.map) : nullptr;
    start.mapName = custom_.path;
    start.umbrella = custom_.umbrella;
    // the tileset's world gives the background, as in the worlds
    start.world = std::clamp(custom_.map.tileset(), 1, 5);
    start.recordSeconds = custom_.error.empty() ? ReadCustomRecord(hash_).seconds : INT_MAX;
    start.keyBindings = keyBindings_;
    start.heroFrames = heroFrames_;
    level_ = StartLevel(start);
    ghost_ = GhostRecorder{};
    if (!custom_.error.empty() && level_ != nullptr) level_->refuse(custom_.error);
    const std::string ghostPath = custom_.error.empty() ? GhostPath(hash_) : "";
    if (level_ != nullptr && !ghostPath.empty() && GameSettings().Current().ghost)
        level_->ghost = ReadGhostFile(ghostPath, hash_);
}

int CustomPlay::Update() {
    if (level_ == nullptr) return ACTION_BACK;
    // Observed before the update, so the recorder sees the state each tick begins with; ticks
    // spent in the open menu are not recorded.
    if (!level_->menuOpen) ghost_.Observe(*level_);
    const int code = level_->update();
    switch (code) {
        case ACTION_NONE:
        case ACTION_ALL_FISH:
            return 0;
        case ACTION_QUIT:
            return ACTION_QUIT;
        case ACTION_RESTART_LEVEL:
            level_->stopSounds();
            level_.reset();
            Begin();
            return 0;
        case ACTION_EXIT_BRONZE:
        case ACTION_EXIT_SILVER:
        case ACTION_EXIT_GOLD:
        case ACTION_EXIT_PLATINUM: {
            CustomRecord record = ReadCustomRecord(hash_);
            // A new best time keeps its ghost, written before the record that names the time.
            const std::string ghostPath = GhostPath(hash_);
            // Strictly faster only: an equal time keeps the older ghost. With no record yet the
            // time is INT_MAX, so a first finish counts.
            if (level_->seconds() < record.seconds && !ghostPath.empty() && !ghost_.Poses().empty()) {
                const gamefiles::WriteResult written =
                    gamefiles::WriteUserFile(ghostPath, FormatGhost({hash_, ghost_.Poses()}));
                if (!written.ok) std::fprintf(stderr, "skivvle: the ghost was not kept: %s\n", written.reason.c_str());
            }
            // Time and medal are merged separately: gold in 80 seconds after bronze in 75 leaves
            // 75 and gold. Bronze gives 1, matching the record's scale.
            record.seconds = std::min(record.seconds, level_->seconds());
            record.medal = std::max(record.medal, code - ACTION_EXIT_BRONZE + 1);
            const std::string why = WriteCustomRecord(hash_, custom_.name, record);
            if (!why.empty()) std::fprintf(stderr, "skivvle: %s\n", why.c_str());
            break;
        }
        default:
            break;
    }
    // Exits and codes not handled above end up here, so the level is gone before the caller hears
    // ACTION_BACK.
    Stop();
    return ACTION_BACK;
}

void CustomPlay::Draw() {
    if (level_ != nullptr) level_->draw();
}

void CustomPlay::Stop() {
    if (level_ == nullptr) return;
    level_->stopSounds();
    level_.reset();
}
