// Animation strips: cells of one size, left to right, continuing on the next
// row of cells when `perRow` cells fill a row (0 = all in one row).
#pragma once

#include "asset_job.h"

#include <functional>
#include <string>

namespace assetgen {

// drawCell draws frame `frame` into a cell whose top-left is the origin,
// clipped to the cell.
AssetJob StripJob(const std::string& name, int cellWidth, int cellHeight, int frames,
                  std::function<void(cairo_t*, int frame)> drawCell, int perRow = 0);

}  // namespace assetgen
