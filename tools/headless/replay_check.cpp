/*
 * Decides whether a script may be played on the chosen level. A text without the replay marker
 * passes untouched; for a replay the header is parsed, the map is read and hashed, and a different
 * hash is refused. On a match the header's values go into the run options, which the caller must
 * do before building the mode from them.
 */
#include "replay_check.h"

#include <cstdio>

#include "level/custom_level.h"
#include "level/level_file.h"
#include "level/replay_file.h"
#include "platform/file_system.h"

namespace headless {

namespace {

// The map as the level mode reads it: a source compiled, else a file on disk
// or in the content. "" or why it cannot be read.
std::string ReadLevelMap(const std::string& levelFile, const std::string& dataFolder, MapData& map) {
    if (IsLevelSource(levelFile)) {
        CustomLevel custom = LoadCustomLevel(levelFile);
        if (!custom.error.empty()) return custom.error;
        map = std::move(custom.map);
        return "";
    }
    std::FILE* file = std::fopen(levelFile.c_str(), "rb");
    if (file == nullptr) {
        // A name that is not on disk is tried in the content folder. If that fails too, the null
        // stream goes on to readMapFile, which supplies the message.
        if (const auto path = gamefiles::Resolve(levelFile, dataFolder, "", false)) file = std::fopen(path->c_str(), "rb");
    }
    return readMapFile(file, map);  // closes the stream, refuses a null one
}

}  // namespace

std::string CheckReplay(const std::string& text, const std::string& scriptFile, const std::string& dataFolder,
                        RunOptions& options) {
    // The marker has to stand at the very start of the text; further down it is an ordinary
    // comment of the script.
    if (text.rfind("# skivvle-replay", 0) != 0) return "";
    ReplayInfo info;
    const std::string problem = ParseReplayHeader(text, info);
    if (!problem.empty()) return scriptFile + ": " + problem;
    MapData map;
    const std::string unread = ReadLevelMap(options.levelFile, dataFolder, map);
    if (!unread.empty()) return "--level: " + options.levelFile + ": " + unread;
    const std::string hash = MapSha256(map);
    // The map itself is compared and not its file name, so a renamed or moved copy of the same map
    // is accepted.
    if (hash != info.mapSha256) {
        return "the replay " + scriptFile + " was made on another map (" + info.mapSha256.substr(0, 12) +
               "...), not on " + options.levelFile + " (" + hash.substr(0, 12) + "...): refused";
    }
    if (!options.umbrellaGiven) {
        options.umbrella = info.umbrella;
        // Marked as given so that the level mode does not replace the replay's umbrella with the
        // one in a level source's header.
        options.umbrellaGiven = true;
    }
    if (!options.worldGiven) options.world = info.world;
    if (!options.demo) options.demo = info.demo;
    if (!options.recordSecondsGiven && info.recordSeconds) options.recordSeconds = *info.recordSeconds;
    // No command line option competes with these two, so they are taken from the header as they
    // are, even when absent.
    options.startControls = info.controls;
    options.startRandom = info.random;
    return "";
}

}  // namespace headless
