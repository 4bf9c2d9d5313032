// A replay: text in the headless runner's script language, so that
// `skivvle-headless --level MAP FILE` plays it, opened by comment lines that
// say what it was made on:
//   # skivvle-replay 1
//   # game VERSION
//   # map SHA256                 (of the map's bytes as the game reads them)
//   # umbrella N
//   # world W
//   # demo N | # demo -
//   # result C
//   # ticks T
//   # date YYYY-MM-DDTHH:MM:SSZ
//   # record S                   (the best seconds the run was measured against, when there was one)
//   # level NAME                 (the map's name: Levels\NAME.map; the game watches a replay by it)
//   # level-ticks T              (the level's clock when the run ended: its time to the hundredth)
//   # controls L R I             (the double-tap windows and the lock-out the level began with)
//   # random S                   (the random sequence's state the level began with)
// A replay is played only on a map with the same hash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "level/level_file.h"

inline constexpr const char* kGameVersion = "0.1";

struct ReplayInfo {
    std::string game = kGameVersion;
    std::string mapSha256;
    int umbrella = 0;
    int world = 1;
    std::optional<int> demo;
    int result = 0;  // the level's result code (14 to 17 for an exit)
    int64_t ticks = 0;
    std::string date;
    // A stored best time shortens the end sequence when it is not beaten.
    std::optional<int> recordSeconds;
    std::string level;                 // "" when the header names none
    std::optional<int64_t> levelTicks;
    // What the game carries into a level from the one before; a replay
    // without them starts as a new program does.
    std::optional<ControlCounters> controls;
    std::optional<uint32_t> random;
};

// A level's name as a header may give it: letters, digits, '-' and '_', so
// that Levels\NAME.map stays inside the content's Levels folder.
bool IsReplayLevelName(const std::string& name);

// The SHA-256 of the map's file bytes.
std::string MapSha256(const MapData& map);
// "YYYY-MM-DDTHH:MM:SSZ" of seconds since 1970 (UTC).
std::string IsoDate(int64_t secondsSince1970);

// The header lines followed by the script.
std::string FormatReplay(const ReplayInfo& info, const std::string& script);
// Reads the header; "" or the reason the text is no replay. The script itself
// is whatever follows (the runner's parser checks it).
std::string ParseReplayHeader(const std::string& text, ReplayInfo& out);

// Turns the keys held in each tick of a run into a script: hold, release and
// wait lines, so that the runner gives the level the same keys in the same
// ticks. A key that went down and up between two ticks becomes a press.
class ReplayRecorder {
public:
    // The keys down in this tick, and those pressed in it but up again.
    void Tick(const std::vector<int>& down, const std::vector<int>& tapped = {});
    int64_t ticks() const { return ticks_; }
    std::string Script() const;

private:
    void Flush();
    std::vector<int> held_;
    std::string text_;
    int64_t waiting_ = 0;
    int64_t ticks_ = 0;
};
