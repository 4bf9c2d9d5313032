// One map played directly as a level, as the world map would start it, with
// one trace line per tick of the level.
#include <cstdio>
#include <map>
#include <string>

#include "screens/level_resources.h"
#include "common/game_context.h"
#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/random.h"
#include "common/picture_limits.h"
#include "common/shared_resources.h"
#include "level/custom_level.h"
#include "level/level.h"
#include "level/level_state.h"
#include "player/player.h"
#include "run_mode.h"
#include "screens/save_record.h"
#include "level_mode.h"
#include "level_trace.h"
#include "trace_json.h"
#include "tutorial/level_start.h"

namespace headless {

namespace {

class LevelMode;
// The callbacks below capture nothing and find their mode through this pointer. The mode that last
// had Callbacks called receives them, so two modes cannot run side by side.
LevelMode* current = nullptr;

// Init builds the level, Run advances it, Draw shows it and Cleanup destroys it. lastCode_ is what
// the latest tick returned, while finalCode_ stays 0 until the level ends and then holds the
// result.
class LevelMode : public RunMode {
public:
    explicit LevelMode(const RunOptions& options) : options_(options) {}
    ~LevelMode() override {
        // Cleared only if it still points here, so destroying an older mode does not cut off a
        // newer one.
        if (current == this) current = nullptr;
    }

    GameCallbacks Callbacks() override {
        current = this;
        GameCallbacks callbacks;
        callbacks.init = [] { current->Init(); };
        callbacks.run = [] { current->Run(); };
        callbacks.draw = [] { current->Draw(); };
        callbacks.cleanup = [] { current->Cleanup(); };
        return callbacks;
    }

    std::string TraceLine(int64_t tick) override {
        TraceObject line;
        line.Int("tick", tick).Int("code", lastCode_);
        AddLevelFields(line, level_.get());
        // The field is present whenever a demo was chosen, with -1 standing for no level, so it
        // does not come and go during a run.
        if (options_.demo) line.Int("message", level_ != nullptr ? level_->adviceIndex() : -1);
        return line.Str();
    }

    std::string StateName() override { return "LEVEL"; }
    Level* level() { return level_.get(); }
    bool HasResult() override { return finalCode_ != 0; }
    // Seconds and fish are read from the living level, so the line has to be taken before Cleanup.
    // After it they would be 0 beside an unchanged final code.
    std::string ResultLine() override {
        const int seconds = level_ != nullptr ? level_->seconds() : 0;
        const int fish = level_ != nullptr ? level_->fishCollected : 0;
        return "result " + std::to_string(finalCode_) + " seconds " + std::to_string(seconds) + " fish " +
               std::to_string(fish);
    }

    std::string SaveState(const std::string& name) override {
        if (level_ == nullptr) return "no level is playing";
        const std::string why = CaptureRefusal(*level_);
        if (!why.empty()) return why;
        // Saving under a name already in use replaces the older state. The two codes are kept with
        // the level because the mode, not the level, holds them.
        states_[name] = Kept{CaptureLevelState(*level_), lastCode_, finalCode_};
        return "";
    }

    std::string LoadState(const std::string& name) override {
        const auto kept = states_.find(name);
        if (kept == states_.end()) return "no state of that name was saved";
        if (level_ == nullptr) return "no level is playing";
        // The codes change only after the level has accepted the state, so a refused load leaves
        // them as they were. Loading a state saved before the end sets finalCode_ back to 0, and
        // Run goes on updating the level.
        const std::string why = RestoreLevelState(*level_, kept->second.level);
        if (!why.empty()) return why;
        lastCode_ = kept->second.lastCode;
        finalCode_ = kept->second.finalCode;
        return "";
    }

private:
    // A state with what the mode itself knows of the run at that point.
    struct Kept {
        LevelState level;
        int lastCode = 0;
        int finalCode = 0;
    };

    void Init() {
        // Every run starts where a new program would, whatever ran before it.
        ResetGameContext();
        // A replay of the game goes on from what the levels before it left.
        if (options_.startControls) Context().controls = *options_.startControls;
        // Set before StartLevel, so any random number drawn while the level is built already
        // follows from the replay's state.
        if (options_.startRandom) SetRandomState(*options_.startRandom);
        GameX.Initialize("Skivvle", VIDEO_ALLOWREFRESHSYNC | GAMEX_NO_QUIT_ON_ESCAPE | GAMEX_NO_BUILTIN_FONT |
                                        GAMEX_RUN_INACTIVE,
                         1024, 768, 60);
        UsePictureLimits();
        font_ = new ImageX();
        font_->Load(names::kFont, 1);
        GameX.SetFontImage(font_, 16);
        SharedResources& shared = LoadLevelResources();

        // A path on disk first (a fixture, a map being made), else a game name.
        LevelStart start;
        start.umbrella = options_.umbrella;
        std::string refusal;
        if (IsLevelSource(options_.levelFile)) {
            // a source is compiled first, as the game compiles a custom level
            const CustomLevel custom = LoadCustomLevel(options_.levelFile);
            if (custom.error.empty()) {
                start.file = MapStream(custom.map);
                // An umbrella given on the command line, or filled in from a replay's header, wins
                // over the one named in the source.
                if (!options_.umbrellaGiven) start.umbrella = custom.umbrella;
            } else {
                std::fprintf(stderr, "skivvle-headless: %s\n", custom.error.c_str());
                // A source that fails to compile does not stop Init: the level is started all the
                // same and is handed the message below through refuse.
                refusal = custom.error;
            }
        } else {
            start.file = std::fopen(options_.levelFile.c_str(), "rb");
            if (start.file == nullptr) start.file = GameX.OpenFile(options_.levelFile, "rb");
        }
        start.mapName = options_.levelFile;
        start.world = options_.world;
        start.recordSeconds = options_.recordSeconds;
        start.demo = options_.demo;
        start.keyBindings = record_.keyBindings;
        start.heroFrames = shared.heroFrames;
        level_ = StartLevel(start);
        if (!refusal.empty() && level_ != nullptr) level_->refuse(refusal);
    }

    void Run() {
        if (level_ == nullptr) return;
        // After the result the world map would have closed the level: it stands still.
        if (finalCode_ != 0) {
            // The code goes back to 0 so that the trace shows the result in one tick only: a run
            // ending with 14 traces 14 once and 0 from then on, while finalCode_ remains 14.
            lastCode_ = 0;
            return;
        }
        lastCode_ = level_->update();
        // Collecting all the fish is reported as a code but does not end the level, so it shows in
        // the trace and play continues.
        if (lastCode_ != 0 && lastCode_ != ACTION_ALL_FISH) finalCode_ = lastCode_;
        if (lastCode_ == ACTION_QUIT) GameX.Quit();
    }

    void Draw() {
        if (level_ != nullptr) level_->draw();
    }

    void Cleanup() {
        if (level_ != nullptr) {
            // The order matters: the level silences its sounds while it still exists, then goes
            // before the shared resources whose hero frames it was started with. The font is
            // detached from GameX before it is deleted.
            level_->stopSounds();
            level_.reset();
        }
        DestroySharedResources();
        GameX.SetFontImage(nullptr, 16);
        delete font_;
        font_ = nullptr;
    }

    RunOptions options_;
    SaveRecord record_;
    std::unique_ptr<Level> level_;
    ImageX* font_ = nullptr;
    int lastCode_ = 0;
    int finalCode_ = 0;
    std::map<std::string, Kept> states_;
};

}  // namespace

std::unique_ptr<RunMode> MakeLevelMode(const RunOptions& options) { return std::make_unique<LevelMode>(options); }

Level* PlayedLevel(RunMode& mode) {
    // The cast yields null for a mode of another kind, so callers may pass in any RunMode.
    auto* level = dynamic_cast<LevelMode*>(&mode);
    return level != nullptr ? level->level() : nullptr;
}

}  // namespace headless
