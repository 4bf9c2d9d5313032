// Wemble, the polar bears, the map hero sheet and the picture story.
#include "asset_job.h"

namespace assetgen {

AssetGroup CharacterArt() {
    AssetGroup group;
    group.id = "characters";
    return group;
}

}  // namespace assetgen
