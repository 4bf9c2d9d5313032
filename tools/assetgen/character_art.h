// The character art group's pieces: Wemble's strips and map sheet, the polar
// bears, and the picture story.
#pragma once

#include "asset_job.h"

#include <vector>

namespace assetgen {

std::vector<AssetJob> WembleStripJobs();
AssetJob MapHeroSheetJob();
std::vector<AssetJob> BearStripJobs();
std::vector<AssetJob> StoryPictureJobs();

}  // namespace assetgen
