/*
 * Plays a map under edit in the game's own Level and records the keys held and tapped in each
 * tick. Start comes first: it turns the map into a stream, resets the random state and the
 * recorder, and builds the level. Tick then feeds the recorder and the level in step until a final
 * code arrives, copies the outcome into plain fields and stops the level. Those fields and the
 * recorder outlive the level, so Replay can still format the run afterwards.
 */
#include "test_play.h"

#include <cstdio>
#include <vector>

#include "screens/level_resources.h"
#include "common/game_context.h"
#include "common/action_codes.h"
#include "common/random.h"
#include "common/shared_resources.h"
#include "level/custom_level.h"
#include "level/level.h"
#include "tutorial/level_start.h"

namespace editor {

namespace {

// The editor's own keys during a run: never handed to the replay.
bool EditorKey(int key) { return key == KEY_ESCAPE || key == 63 /* F5 */; }

}  // namespace

bool IsExitResult(int code) { return code >= ACTION_EXIT_BRONZE && code <= ACTION_EXIT_PLATINUM; }

TestPlay::TestPlay() = default;
TestPlay::~TestPlay() { Stop(); }

// The old run is stopped before the new map is tried, so a false return leaves no level running,
// while the result fields and the recording still describe the previous run.
bool TestPlay::Start(const MapData& map, int umbrella, int world) {
    Stop();
    // The level reads a stream; a nameless temporary file carries the bytes.
    std::FILE* file = MapStream(map);
    if (file == nullptr) return false;
    SharedResources* shared = Shared();
    if (shared == nullptr) shared = &LoadLevelResources();
    // Every run starts where a fresh game would, so its snow is the replay's.
    SetRandomState(1);
    Context().timeUpAnnounced = false;
    umbrella_ = umbrella;
    world_ = world;
    result_ = seconds_ = fish_ = 0;
    recorder_ = ReplayRecorder{};
    LevelStart start;
    start.file = file;
    start.mapName = "the level being edited";
    start.umbrella = umbrella;
    start.world = world;
    start.keyBindings = record_.keyBindings;
    start.heroFrames = shared->heroFrames;
    level_ = StartLevel(start);
    return true;
}

bool TestPlay::Tick() {
    if (level_ == nullptr) return false;
    std::vector<int> down, tapped;
    for (int key = 1; key < KEY_COUNT; ++key) {
        if (EditorKey(key)) continue;
        // A key lands in at most one list: down wins, and tapped takes a key that is reported
        // pressed but is not down.
        if (GameX.IsKeyDown(key)) down.push_back(key);
        else if (GameX.IsKeyPressed(key)) tapped.push_back(key);
    }
    // Recording before the update puts the tick that yields the final code into the script as
    // well.
    recorder_.Tick(down, tapped);
    const int code = level_->update();
    if (code == ACTION_NONE || code == ACTION_ALL_FISH) return true;
    result_ = code;
    // These must be read before Stop, which destroys the level.
    seconds_ = level_->seconds();
    fish_ = level_->fishCollected;
    Stop();
    return false;
}

void TestPlay::Draw() {
    if (level_ != nullptr) level_->draw();
}

void TestPlay::Stop() {
    if (level_ == nullptr) return;
    level_->stopSounds();
    level_.reset();
}

std::string TestPlay::Replay(const std::string& mapSha256, int64_t date) const {
    ReplayInfo info;
    info.mapSha256 = mapSha256;
    info.umbrella = umbrella_;
    info.world = world_;
    info.result = result_;
    info.ticks = recorder_.ticks();
    info.date = IsoDate(date);
    return FormatReplay(info, recorder_.Script() + "until-result\n");
}

}  // namespace editor
