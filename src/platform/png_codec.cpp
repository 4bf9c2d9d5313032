// PNG through libpng's simplified interface: it handles palettes, grey,
// 16-bit, tRNS and interlacing, and reports errors without longjmp.
#include <png.h>

#include <cstring>

#include "platform/gamex.h"
#include "platform/image_codecs.h"

bool DecodePng(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = std::string("broken PNG: ") + image.message;
        return false;
    }
    if (!ImageSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        error = "PNG too large";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(size_t{image.width} * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(size_t{image.width} * image.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        out.pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    return true;
}

bool WritePng(const ImageX& picture, const std::string& path) {
    if (picture.IsEmpty()) return false;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    const uint32_t* px = picture.Pixels();
    const size_t n = size_t(w) * h;
    bool opaque = true;
    for (size_t i = 0; i < n; ++i) opaque &= (px[i] >> 24) == 255;
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> bytes(n * channels);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = &bytes[i * channels];
        p[0] = uint8_t(px[i] >> 16);
        p[1] = uint8_t(px[i] >> 8);
        p[2] = uint8_t(px[i]);
        if (!opaque) p[3] = uint8_t(px[i] >> 24);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
