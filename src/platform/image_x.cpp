// ImageX: pictures in memory, loaded through the game's file names.
#include <algorithm>
#include <cstdio>

#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/software_renderer.h"

namespace {

void ReportFailure(const std::string& gameFile, const std::string& why) {
    std::fprintf(stderr, "skivvle: cannot load picture \"%s\": %s\n", gameFile.c_str(), why.c_str());
}

bool DecodeGameFile(const std::string& gameFile, DecodedImage& out) {
    std::string path = GameX.ResolvePath(gameFile, false), error;
    if (path.empty()) {
        ReportFailure(gameFile, "the name leaves the game's folders");
        return false;
    }
    if (!DecodeImageFile(path, out, error)) {
        ReportFailure(gameFile, error);
        return false;
    }
    return true;
}

}  // namespace

ImageX::~ImageX() = default;

bool ImageX::Load(const std::string& gameFile, int flag) {
    Destroy();
    DecodedImage decoded;
    if (!DecodeGameFile(gameFile, decoded)) return false;
    if (flag == 0)
        for (uint32_t& p : decoded.pixels) p |= 0xFF000000u;
    SetPixels(decoded.width, decoded.height, std::move(decoded.pixels));
    return !IsEmpty();
}

bool ImageX::LoadWithAlpha(const std::string& colourFile, const std::string& maskFile) {
    if (!Load(colourFile, 0)) return false;
    DecodedImage mask;
    // Without its mask the picture is still shown, opaque.
    if (!DecodeGameFile(maskFile, mask)) return true;
    if (mask.width != width_ || mask.height != height_)
        std::fprintf(stderr, "skivvle: mask \"%s\" is %dx%d, picture \"%s\" is %dx%d; only the overlap is masked\n",
                     maskFile.c_str(), mask.width, mask.height, colourFile.c_str(), width_, height_);
    const int w = std::min(width_, mask.width), h = std::min(height_, mask.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t m = mask.pixels[size_t(y) * mask.width + x];
            const uint32_t grey = (((m >> 16) & 255) + ((m >> 8) & 255) + (m & 255) + 1) / 3;
            uint32_t& p = pixels_[size_t(y) * width_ + x];
            p = (p & 0x00FFFFFFu) | grey << 24;
        }
    }
    return true;
}

bool ImageX::Create(int width, int height) {
    Destroy();
    if (!ImageSizeAllowed(width, height)) {
        std::fprintf(stderr, "skivvle: cannot create a %dx%d picture\n", width, height);
        return false;
    }
    pixels_.assign(size_t(width) * height, 0);
    width_ = width;
    height_ = height;
    return true;
}

void ImageX::Destroy() {
    pixels_ = std::vector<uint32_t>();
    width_ = height_ = 0;
}

void ImageX::ScaleColors(float r, float g, float b) {
    render::ScaleColors(pixels_.data(), int64_t(pixels_.size()), r, g, b);
}

void ImageX::SetPixels(int width, int height, std::vector<uint32_t> pixels) {
    if (!ImageSizeAllowed(width, height) || pixels.size() != size_t(width) * size_t(height)) {
        Destroy();
        return;
    }
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}
