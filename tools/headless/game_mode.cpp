// The whole game from GameInit: the shell's callbacks, and one trace line per
// tick with the screen state and where the penguin stands.
#include <climits>
#include <string>

#include "common/action_codes.h"
#include "run_mode.h"
#include "screens/save_record.h"
#include "screens/replay_watch.h"
#include "screens/world.h"
#include "shell/shell.h"
#include "level/level.h"
#include "level_trace.h"
#include "trace_json.h"

namespace headless {

namespace {

// The current world's four levels as [medal, best seconds or null] pairs, then its fish bonus.
std::string WorldMedals(const SaveRecord& record, int world) {
    // Each pair can end in a comma because the fish bonus follows the last one. With medal 3 in 41
    // seconds on level 1, nothing on the others and a bonus of 2, the text is
    // [[3,41],[0,null],[0,null],[0,null],2].
    std::string json = "[";
    for (int level = 1; level <= 4; ++level) {
        const int best = record.BestSecondsOf(world, level);
        json += "[" + std::to_string(record.MedalOf(world, level)) + "," +
                (best == INT32_MAX ? std::string("null") : std::to_string(best)) + "],";
    }
    return json + std::to_string(record.FishBonusOf(world)) + "]";
}

// The shell does the playing; this class keeps no state and asks Shell::Current() afresh in each
// call, since it can be null. SaveState and LoadState are not overridden, so they give the base
// class's refusal.
class GameMode : public RunMode {
public:
    GameCallbacks Callbacks() override { return GameCallbacksOfShell(); }

    std::string TraceLine(int64_t tick) override {
        TraceObject line;
        line.Int("tick", tick);
        Shell* shell = Shell::Current();
        // Without a shell the line still has the keys from "state" to "level", filled with null, 0
        // or false. The "medals" key is missing here and in the next early return, so a reader of
        // the trace must not count on it.
        if (shell == nullptr) {
            line.Null("state").Int("code", 0).Null("world").Null("mapPosition").Null("progress");
            line.Null("medalPoints").Null("heroX").Null("heroY").Bool("menuOpen", false);
            return line.Bool("shopOpen", false).Null("level").Str();
        }
        line.String("state", ScreenStateName(shell->State())).Int("code", shell->LastCode());
        // The record and the current world are not touched until the resources are loaded; until
        // then just the state and code are real values.
        if (!shell->ResourcesLoaded()) {
            line.Null("world").Null("mapPosition").Null("progress").Null("medalPoints");
            line.Null("heroX").Null("heroY").Bool("menuOpen", false).Bool("shopOpen", false);
            return line.Null("level").Str();
        }
        const SaveRecord& record = shell->Record();
        World& world = shell->CurrentWorld();
        line.Int("world", world.Number()).Int("mapPosition", record.mapPosition);
        line.Int("progress", record.progress).Int("medalPoints", record.MedalPoints());
        line.Float("heroX", world.HeroX()).Float("heroY", world.HeroY());
        line.Bool("menuOpen", world.MenuOpen()).Bool("shopOpen", world.ShopOpen());
        // The level being played on the map, or the one of a replay being watched.
        const Level* watched = shell->State() == REPLAY && shell->Replay() != nullptr ? shell->Replay()->level() : nullptr;
        // On the world map the level comes from the world, and in any other state from the watched
        // replay, which is null outside REPLAY. Either can be null, and then "level" is null.
        if (const Level* level = shell->State() == WORLD_MAP ? world.CurrentLevel() : watched) {
            TraceObject inner;
            inner.Int("tick", tick).Int("code", shell->LastCode());
            AddLevelFields(inner, level);
            // The advice index is added for teaching levels. On the map the world answers whether
            // this is one, and for a replay the level's own flag does.
            if (shell->State() == WORLD_MAP ? world.LevelIsDemo() : level->isTutorial) inner.Int("message", level->adviceIndex());
            line.Raw("level", inner.Str());
        } else {
            line.Null("level");
        }
        return line.Raw("medals", WorldMedals(record, world.Number())).Str();
    }

    std::string StateName() override {
        Shell* shell = Shell::Current();
        return shell != nullptr ? ScreenStateName(shell->State()) : "";
    }

    bool HasResult() override { return false; }
    std::string ResultLine() override { return ""; }
};

}  // namespace

std::unique_ptr<RunMode> MakeGameMode(const RunOptions&) { return std::make_unique<GameMode>(); }

}  // namespace headless
