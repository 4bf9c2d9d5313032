// Wemble, the polar bears, the map hero sheet and the picture story.
#include "character_art.h"

namespace assetgen {

AssetGroup CharacterArt() {
    AssetGroup group;
    group.id = "characters";
    group.jobs = WembleStripJobs();
    group.jobs.push_back(MapHeroSheetJob());
    for (AssetJob& job : BearStripJobs()) group.jobs.push_back(std::move(job));
    for (AssetJob& job : StoryPictureJobs()) group.jobs.push_back(std::move(job));
    return group;
}

}  // namespace assetgen
