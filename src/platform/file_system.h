// Game file names ("Levels\level1-1.map", "Saves\0.save") to paths on disk.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gamefiles {

// Backslashes become separators; each component is matched case-insensitively
// when its exact case is absent. "Saves\..." lives under userFolder, the rest
// under dataFolder. forWriting makes the missing folders. nullopt: the name
// would leave its folder ("..", an absolute path, a drive letter) or is empty.
std::optional<std::string> Resolve(const std::string& gameFile, const std::string& dataFolder,
                                   const std::string& userFolder, bool forWriting);

// The file the content build writes last: a folder holding it holds the content.
inline constexpr const char* kContentMarker = "content.manifest";

struct ContentSearch {
    std::string folder;               // "" when no place holds the content
    std::vector<std::string> looked;  // every place tried, in order
};
// Where the content is: data/ beside the program (a build tree), then
// ../share/skivvle from the program's folder (any install prefix), then the
// install path the program was configured with, and last, for a program that
// runs inside its own build tree, that tree's data folder.
ContentSearch FindContentFolder();
// The folder of the running program's executable, or "".
std::string ProgramFolder();

// The content folder found as above, else the build's data folder the
// program was configured with.
std::string DefaultDataFolder();
// $XDG_DATA_HOME/skivvle, else ~/.local/share/skivvle; "" if neither is known.
std::string DefaultUserFolder();
// $XDG_CONFIG_HOME/skivvle, else ~/.config/skivvle; "" if neither is known.
std::string DefaultConfigFolder();

// The whole file into `bytes`; false if it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and
// renames it over `path` (making the missing folders), so the file is always
// either the old one or the new one. "" or the reason it failed; on failure
// the old file is untouched and no temporary file is left.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace gamefiles
