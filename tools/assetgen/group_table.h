// The content groups this build of the generator knows, by id.
#pragma once

#include "asset_job.h"

#include <string>
#include <vector>

namespace assetgen {

struct GroupEntry {
    std::string id;
    AssetGroup (*make)();
};

// Only the areas whose sources are part of the build are listed.
std::vector<GroupEntry> AllGroups();

}  // namespace assetgen
