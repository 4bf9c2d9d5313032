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

// Every content group, in the order a full build runs them.
std::vector<GroupEntry> AllGroups();

}  // namespace assetgen
