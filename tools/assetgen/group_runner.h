// Building a group's files into a data folder, and the content marker.
#pragma once

#include "asset_job.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr const char* kMarkerName = "content.manifest";

// Builds every job of the group; each file is made beside its final name and
// renamed when complete, so a failed job leaves no truncated file. The stamp
// (when given) lists the group's files and is written only when all jobs
// succeeded. Returns 0 on success.
// The depfile (when given) names the stamp's dependencies for the build tool:
// the group's files and every file and folder of its sources under
// content/<group>, so that a deleted output or a changed source reruns it.
int BuildJobs(const AssetGroup& group, const std::string& dataDir, const std::string& stamp,
              const std::string& depfile = "");

// The same for a group known by id (group_table.h); an unknown id fails.
int BuildGroup(const std::string& id, const std::string& dataDir, const std::string& stamp,
               const std::string& depfile = "");

// Every file a complete data folder holds: each group's files, the fixed names
// of the game's table and the level maps.
std::vector<std::string> RequiredFiles();

// Writes the marker: every file in the data folder, in game-name form
// ("Animations\wemble000.png"), sorted, then gives every file in the folder
// mode 0644 and every folder 0755. When a required file is missing, the
// marker is not written (an old one is removed), the missing names are
// printed and the result is 1; 0 on success.
int WriteMarker(const std::string& dataDir, const std::vector<std::string>& required = {});

}  // namespace assetgen
