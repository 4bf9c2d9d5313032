// Building a group's files into a data folder, and the content marker.
#pragma once

#include "asset_job.h"

#include <string>

namespace assetgen {

inline constexpr const char* kMarkerName = "content.manifest";

// Builds every job of the group; each file is made beside its final name and
// renamed when complete, so a failed job leaves no truncated file. The stamp
// (when given) lists the group's files and is written only when all jobs
// succeeded. Returns 0 on success.
int BuildJobs(const AssetGroup& group, const std::string& dataDir, const std::string& stamp);

// The same for a group known by id (group_table.h); an unknown id fails.
int BuildGroup(const std::string& id, const std::string& dataDir, const std::string& stamp);

// Writes the marker: every file in the data folder, in game-name form
// ("Animations\wemble000.png"), sorted, then gives every file in the folder
// mode 0644 and every folder 0755. Returns 0 on success.
int WriteMarker(const std::string& dataDir);

}  // namespace assetgen
