/*
 * Registers a callback that turns the content table's limit for a game file into the kit's type.
 */
#include "common/picture_limits.h"

#include "common/content_names.h"
#include "platform/picture_cache.h"

void UsePictureLimits() {
    SetPictureBounds([](const std::string& gameFile) {
        const names::PictureLimit limit = names::PictureLimitOf(gameFile);
        return PictureBound{limit.width, limit.height, limit.role};
    });
}
