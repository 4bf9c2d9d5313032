// The rounded panels and menus, whose JPEGs have square corners: their masks
// leave nothing outside the rim's rounded edge and keep everything inside it.
#include "common/content_names.h"
#include "platform/image_codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string DataPath(const std::string& gameName) {
    std::string path = std::string(SKIVVLE_BUILD_DATA) + "/";
    // Game names use backslashes; the built data folder is addressed with forward slashes.
    for (char c : gameName) path += (c == '\\') ? '/' : c;
    return path;
}

// How far (x, y) lies outside a rounded rectangle (negative: inside).
double OutsideBy(double x, double y, int w, int h, double r) {
    // (cx, cy) is the closest point of the rectangle inset by r. std::clamp needs r <= w - r and r
    // <= h - r, so the radius may not exceed half of either side.
    const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const double dx = x - cx, dy = y - cy;
    // In the inset core the distance below would be 0 and give -r everywhere, so the depth to the
    // nearest side is returned instead.
    if (dx == 0 && dy == 0) return -std::min({x, y, w - x, h - y});
    return std::hypot(dx, dy) - r;
}

TEST(PanelShape, NothingShowsOutsideARoundedPanelAndItsInsideIsWhole) {
    struct Panel {
        const char* colour;
        const char* mask;
        double radius;
    };
    const Panel panels[] = {{names::kOptionsPanel, names::kOptionsPanelAlpha, 26},
                            {names::kLevelMenu, names::kLevelMenuAlpha, 22},
                            {names::kWorldMenu, names::kWorldMenuAlpha, 22}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.mask);
        DecodedImage colour, mask;
        std::string error;
        ASSERT_TRUE(DecodeImageFile(DataPath(p.colour), colour, error)) << error;
        ASSERT_TRUE(DecodeImageFile(DataPath(p.mask), mask, error)) << error;
        ASSERT_EQ(mask.width, colour.width);
        ASSERT_EQ(mask.height, colour.height);
        int shown = 0, holes = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                // Pixel centres are measured. In a 320 x 320 menu with radius 22, pixel (0, 0) is
                // at (0.5, 0.5): hypot(21.5, 21.5) - 22 is about 8.4, so its mask must be 0.
                const double out = OutsideBy(x + 0.5, y + 0.5, mask.width, mask.height, p.radius);
                // The low byte is enough, since a grey pixel has equal colour channels.
                const uint32_t grey = mask.pixels[size_t(y) * mask.width + x] & 0xFF;
                // Pixels within 1 of the edge are not judged, which leaves room for the in-between
                // greys of a smoothed rim.
                if (out > 1.0 && grey != 0) ++shown;
                if (out < -1.0 && grey != 255) ++holes;
            }
        }
        EXPECT_EQ(shown, 0) << "pixels outside the rounded edge that would show";
        EXPECT_EQ(holes, 0) << "pixels inside the panel that would not";
    }
}

}  // namespace
