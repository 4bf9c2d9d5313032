// The world's background picture behind the tiles, scrolled at a fraction
// of the tiles' speed.
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "common/content_names.h"
#include "level/level.h"
#include "level/level_loader.h"
#include "level/multi_image.h"

namespace {

std::unique_ptr<MultiImage> singlePicture(const char* file) {
    ImageX* picture = new ImageX();
    picture->Load(file, 0);
    auto image = std::make_unique<MultiImage>(1, 1);
    image->setPiece(0, 0, picture);
    return image;
}

std::unique_ptr<MultiImage> pieces(int columns, int rows, const char* prefix) {
    auto image = std::make_unique<MultiImage>(columns, rows);
    image->load(prefix);
    return image;
}

// Keeps a huge placement (a picture almost exactly h x k = H) in int range.
int roundToPixel(double value) { return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9))); }

}  // namespace

void Level::createBackground() {
    if (loader == nullptr) return;
    background.reset();
    switch (loader->world) {
        case 1:
            background = singlePicture(names::kBackgroundWorld1);
            backgroundDepth = 15;
            break;
        case 2:
        case 4:
            background = pieces(3, 2, names::kBackgroundWorld24Prefix);
            backgroundDepth = 15;
            break;
        case 3:
            background = pieces(2, 2, names::kBackgroundWorld3Prefix);
            backgroundDepth = 15;
            break;
        case 5:
            background = singlePicture(names::kBackgroundWorld5);
            backgroundDepth = 30;
            break;
        default: break;  // no background: the clear screen shows
    }
}

void Level::drawBackground() {
    if (loader != nullptr || !GameX.DrawsPixels()) return;
    // Where no picture covers the screen it is cleared, so that no earlier
    // frame (the loading bar, say) shows through; under an opaque picture
    // that covers it all, clearing would only be drawn over.
    const int w = background != nullptr ? background->getWidth() : 0;
    const int h = background != nullptr ? background->getHeight() : 0;
    const int k = backgroundDepth;
    if (w <= 0 || h <= 0 || k <= 0) {
        GameX.ClearScreen();
        return;
    }
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();

    const int denominator = h * k - screenH;
    const float s = denominator == 0 ? 0.0f : static_cast<float>(screenH - h) / static_cast<float>(denominator);
    const int y0 = roundToPixel(64.0 * s * viewY() + (static_cast<double>(h) * s * k - 64.0 * height * s));
    const int x0 = roundToPixel(static_cast<double>(viewX()) * 64.0 / k);

    if (y0 > 0 || !background->opaqueGrid()) GameX.ClearScreen();
    // Copies wholly above the screen are skipped without drawing them.
    int yStart = y0;
    if (yStart + h <= 0) yStart += ((-yStart) / h) * h;
    while (yStart + h <= 0) yStart += h;
    int xStart = (-x0) % w;
    if (xStart > 0) xStart -= w;  // a camera left of the grid (a level narrower than the screen)
    auto drawPart = [&](int left, int top, int right, int bottom) {
        for (int x = xStart; x < right; x += w)
            for (int y = yStart; y < bottom; y += h) background->draw(x, y, left, top, right, bottom);
    };
    if (cover_.size() != static_cast<size_t>(screenH)) {
        drawPart(0, 0, screenW, screenH);
        return;
    }
    // Bands of rows that the blocks hide in the same columns, each
    // drawn but for those columns.
    for (int top = 0; top < screenH;) {
        const uint32_t hidden = cover_[static_cast<size_t>(top)];
        int bottom = top + 1;
        while (bottom < screenH && cover_[static_cast<size_t>(bottom)] == hidden) ++bottom;
        int left = 0;
        for (uint32_t rest = hidden; rest != 0;) {
            const int first = std::countr_zero(rest);
            const int run = std::countr_one(rest >> first);
            rest = run + first >= 32 ? 0 : rest & ~((1u << (first + run)) - 1u);
            const int from = coverLeft_ + first * kTilePixels, to = from + run * kTilePixels;
            if (from > left) drawPart(left, top, std::min(from, screenW), bottom);
            left = std::max(left, to);
        }
        if (left < screenW) drawPart(left, top, screenW, bottom);
        top = bottom;
    }
}
