// Game file names ("Levels\level1-1.map", "Saves\0.save") to paths on disk.
#pragma once

#include <optional>
#include <string>

namespace gamefiles {

// Backslashes become separators; each component is matched case-insensitively
// when its exact case is absent. "Saves\..." lives under userFolder, the rest
// under dataFolder. forWriting makes the missing folders. nullopt: the name
// would leave its folder ("..", an absolute path, a drive letter) or is empty.
std::optional<std::string> Resolve(const std::string& gameFile, const std::string& dataFolder,
                                   const std::string& userFolder, bool forWriting);

// The built content's folder the program was configured with.
std::string DefaultDataFolder();
// $XDG_DATA_HOME/skivvle, else ~/.local/share/skivvle; "" if neither is known.
std::string DefaultUserFolder();

}  // namespace gamefiles
