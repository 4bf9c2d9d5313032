// A run of a world's level kept as a replay: what the level's control saw in
// each tick, written in the record's default keys so that the headless runner
// plays it whatever the player had bound, and saved under the user's data
// folder when the level ends or is left. A best run keeps its ghost too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/ghost_run.h"
#include "level/replay_file.h"

class Level;

// The save slot the replays belong to: the one last loaded or saved, or -1
// for a game not saved yet (its replays go to replays/unsaved).
void SetReplaySlot(int slot);
int ReplaySlot();
// "<user>/replays/slotN" (or ".../unsaved"); "" when there is no user folder.
std::string ReplayFolder();
// The same for a given slot (-1: unsaved).
std::string ReplayFolderOf(int slot);
// A game not saved yet was saved into `slot`: its runs (and their ghosts) go
// with it into the slot's folder, over any of the same name there. Returns
// "" or what could not be moved.
std::string MoveUnsavedReplaysTo(int slot);

class LevelRecording {
public:
    // `mapFile` is the game name the level was opened from; the replay is
    // named after it ("Levels\level2-3.map": level2-3.last.rep). No map that
    // reads, no recording.
    void Begin(const std::string& mapFile, const ReplayInfo& info);
    // Before the level's update in every tick.
    void Tick(const Level& level, const int32_t* keyBindings);
    // The level returned `code` and is over: writes NAME.last.rep and, for a
    // new best, NAME.best.ghost and NAME.best.rep first.
    void Finish(int code, bool newBest);
    // The game may close now (Quit Game): NAME.last.rep says so, and the
    // recording goes on in case the player stays.
    void KeepAsLast(int code);
    // The ghost of this map's best run in the save slot, or null (none, a
    // broken file, another map).
    std::unique_ptr<GhostRun> BestGhost() const;
    bool Active() const { return active_; }

private:
    // The replay's text as the run stands, ended by `code`.
    std::string Text(int code);

    bool active_ = false;
    std::string name_;
    ReplayInfo info_;
    ReplayRecorder recorder_;
    GhostRecorder ghost_;
};
