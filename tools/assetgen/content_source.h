// Finding and reading the content sources under content/.
#pragma once

#include <string>

namespace assetgen {

// The content folder: the source tree's content/ unless overridden.
const std::string& ContentDir();
void SetContentDir(const std::string& dir);

// Path of a source relative to the content folder ("characters/poses.txt").
std::string ContentPath(const std::string& relative);

// Reads a whole source file. On failure prints a message and returns false.
bool ReadContentText(const std::string& relative, std::string& text);

// Game name ("Animations\wemble000.png") to a path inside a data folder.
std::string DataPath(const std::string& dataDir, const std::string& gameName);

}  // namespace assetgen
