// Shorthand for a picture job's description.
#pragma once

#include "asset_job.h"

#include <functional>
#include <string>
#include <utility>

namespace assetgen {

// Moves name and draw into the spec. Fields not assigned here, such as jpegQuality, keep what
// PictureSpec itself gives them.
inline PictureSpec MakePicture(std::string name, int width, int height, std::function<void(cairo_t*)> draw,
                               bool opaque = false) {
    PictureSpec s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.opaque = opaque;
    s.draw = std::move(draw);
    return s;
}

}  // namespace assetgen
