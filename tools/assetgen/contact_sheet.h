// One PNG showing every built picture for review; strips are cut into their
// cells and each cell is numbered.
#pragma once

#include <string>

namespace assetgen {

// filter: only names containing it (case-insensitive); empty for all.
bool WriteContactSheet(const std::string& outPng, const std::string& dataDir, const std::string& filter);

}  // namespace assetgen
