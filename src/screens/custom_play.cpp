#include "screens/custom_play.h"

#include <algorithm>
#include <cstdio>

#include "common/action_codes.h"
#include "level/level.h"
#include "level/replay_file.h"
#include "tutorial/level_start.h"

CustomPlay::CustomPlay() = default;
CustomPlay::~CustomPlay() { Stop(); }

void CustomPlay::Start(const std::string& path, int32_t* keyBindings, ImageX* heroFrames) {
    Stop();
    custom_ = LoadCustomLevel(path);
    hash_ = custom_.error.empty() ? MapSha256(custom_.map) : "";
    keyBindings_ = keyBindings;
    heroFrames_ = heroFrames;
    if (!custom_.error.empty()) std::fprintf(stderr, "skivvle: %s\n", custom_.error.c_str());
    Begin();
}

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
    if (!custom_.error.empty() && level_ != nullptr) level_->refuse(custom_.error);
}

int CustomPlay::Update() {
    if (level_ == nullptr) return ACTION_BACK;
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
            record.seconds = std::min(record.seconds, level_->seconds());
            record.medal = std::max(record.medal, code - ACTION_EXIT_BRONZE + 1);
            const std::string why = WriteCustomRecord(hash_, custom_.name, record);
            if (!why.empty()) std::fprintf(stderr, "skivvle: %s\n", why.c_str());
            break;
        }
        default:
            break;
    }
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
