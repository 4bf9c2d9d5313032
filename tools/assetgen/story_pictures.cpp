#include "character_art.h"

namespace assetgen {

std::vector<AssetJob> StoryPictureJobs() { return {}; }

}  // namespace assetgen
