#include "character_art.h"

namespace assetgen {

std::vector<AssetJob> BearStripJobs() { return {}; }

}  // namespace assetgen
