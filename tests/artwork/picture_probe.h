// A picture drawn into memory for checking, and an optional review copy with
// rectangles painted over it.
#pragma once

#include "asset_job.h"

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    int r, g, b, a;
};

class Probe {
public:
    explicit Probe(const assetgen::PictureSpec& pic);  // the picture alone
    Probe(int width, int height);                       // an empty screen
    // Draws another picture onto this one with its top-left corner at (x, y).
    void Place(const assetgen::PictureSpec& pic, int x, int y);

    int Width() const { return w_; }
    int Height() const { return h_; }
    Rgba At(int x, int y) const;  // straight alpha

    // With SKIVVLE_ART_REVIEW set to a folder, writes NAME.png there with the
    // rectangles outlined in red (inclusive pixel bounds): for looking at.
    struct Rect {
        int x0, y0, x1, y1;
    };
    void Review(const std::string& name, const std::vector<Rect>& rects) const;

private:
    int w_, h_;
    std::vector<uint32_t> px_;  // premultiplied ARGB, as Cairo keeps it
};
