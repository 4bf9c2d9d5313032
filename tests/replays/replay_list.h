// The replays as the replay tests run them: the skivvle_replay(...) lines of
// the lists in tests/replays, for tests that play them all in one process.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ReplayEntry {
    std::string name, map, script;
    std::optional<int> demo;
    int umbrella = 0, world = 1;
};

// Only those whose map is in dataDir/Levels (maps still being made have
// their replay listed before the map exists).
std::vector<ReplayEntry> ListReplays(const std::string& replayDir, const std::string& dataDir);
std::string ReadReplayText(const std::string& file);
