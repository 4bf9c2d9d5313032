// Game file names ("Levels\level1-1.map", "Saves\0.save") to paths on disk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gamefiles {

// ---- user files: saves, settings, replays, records. Nothing planted at
// their names (a symlink, a FIFO, a folder, a device) is followed, written
// through, or allowed to block the game, and a crash or a power cut leaves
// either the old file or the new one.

struct WriteResult {
    bool ok = true;
    std::string reason;  // one line naming the file, empty when ok
};

// Replaces `path` with `bytes`. A fresh "PATH.tmp" is created with
// O_CREAT|O_EXCL|O_NOFOLLOW and mode 0644 (anything already at that name is
// removed first, never followed), written, flushed and fsynced, renamed over
// `path`, and the folder is fsynced. Missing parent folders are made. On
// failure `path` is as it was and no temporary is left. The reason names the
// file as `shownAs` when given (a game name fits on a screen), else its path.
WriteResult WriteUserFile(const std::string& path, const std::string& bytes, const std::string& shownAs = "");

// Whether WriteUserFile waits for the disk (fsync of the file and of its
// folder); on unless turned off. The headless runner turns it off for its
// run: its homes are mostly test folders, and the waits would be most of a
// fast run's time. The write stays a temporary renamed over the file either
// way, so a crash still leaves the old file or the new one.
void SetWritesSynced(bool on);
bool WritesSynced();

// At most maxBytes of `path` when it is a regular file. nullopt when it is
// missing (silently), when it is anything else or cannot be read (one line on
// standard error naming it). Opened with O_NOFOLLOW|O_NONBLOCK: never blocks.
std::optional<std::string> ReadUserFile(const std::string& path, size_t maxBytes);

// The temporary name WriteUserFile uses beside `path`.
std::string TemporaryPath(const std::string& path);

// Backslashes become separators; each component is matched case-insensitively
// when its exact case is absent. "Saves\..." lives under userFolder, the rest
// under dataFolder. forWriting makes the missing folders. nullopt: the name
// would leave its folder ("..", an absolute path, a drive letter) or is empty,
// or it is a save and there is no user folder (saves never go into the content).
std::optional<std::string> Resolve(const std::string& gameFile, const std::string& dataFolder,
                                   const std::string& userFolder, bool forWriting);

// The file the content build writes last: a folder holding it holds the content.
inline constexpr const char* kContentMarker = "content.manifest";
// The note at the top of a build tree that names its data folder.
inline constexpr const char* kBuildTreeNote = "skivvle-data-folder.txt";

struct ContentSearch {
    std::string folder;               // "" when no place holds the content
    std::vector<std::string> looked;  // every place tried, in order
};
// Where the content is: data/ beside the program (a build tree), then
// ../share/skivvle from the program's folder (any install prefix), then the
// install path the program was configured with, and last, for a program that
// runs inside a build tree, the data folder its note names.
ContentSearch FindContentFolder();
// The folder of the running program's executable, or "".
std::string ProgramFolder();

// The content folder found as above, else "data".
std::string DefaultDataFolder();
// $XDG_DATA_HOME/skivvle, else ~/.local/share/skivvle; "" if neither is known.
std::string DefaultUserFolder();
// $XDG_CONFIG_HOME/skivvle, else ~/.config/skivvle; "" if neither is known.
std::string DefaultConfigFolder();

}  // namespace gamefiles
