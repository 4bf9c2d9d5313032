// The world group's scene pictures: level backgrounds, world maps, the shop.
#pragma once

#include "asset_job.h"

#include <vector>

namespace assetgen {

// Every background piece of the four background sets, by their game names.
std::vector<PictureSpec> BackgroundPictures();
PictureSpec WorldMapPicture(int world);  // 1..5
PictureSpec ShopPicture();
// Backgrounds, maps and shop, in build order.
std::vector<PictureSpec> WorldScenePictures();

// The six points of each world's path (entry, four levels, exit), in map pixels.
struct MapPoint {
    int x, y;
};
inline constexpr MapPoint kMapPoints[5][6] = {
    {{112, 273}, {339, 265}, {337, 448}, {656, 298}, {775, 614}, {959, 514}},
    {{62, 242}, {245, 160}, {542, 236}, {362, 366}, {691, 489}, {963, 397}},
    {{29, 276}, {177, 223}, {315, 242}, {500, 353}, {837, 397}, {961, 613}},
    {{75, 633}, {466, 591}, {714, 487}, {311, 362}, {779, 300}, {608, 118}},
    {{535, 737}, {447, 588}, {703, 520}, {263, 367}, {381, 266}, {556, 249}},
};

}  // namespace assetgen
