// PNG through libpng's simplified interface: it handles palettes, grey,
// 16-bit, tRNS and interlacing, and reports errors without longjmp.
#include <png.h>

#include <bit>
#include <cstring>

#include "platform/gamex.h"
#include "platform/image_codecs.h"

// The header is read first, so the size test and the header-only exit both come before any pixel
// memory is reserved. Resetting `out` at the start means a failed call leaves it empty.
bool DecodePng(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly) {
    out = DecodedImage{};
    png_image image;
    // libpng refuses a png_image that is not zeroed and stamped with its own version.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = std::string("broken PNG: ") + image.message;
        return false;
    }
    // The sizes are whatever the file claims, so they are tested before their product becomes an
    // allocation.
    if (!DecodeSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        error = "PNG too large";
        return false;
    }
    if (headerOnly) {
        // Freeing releases libpng's read state only; the width and height fields stay readable
        // below.
        png_image_free(&image);
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
        return true;
    }
    // Bytes in the order that makes each pixel one 0xAARRGGBB word, so libpng
    // writes the picture's own memory and nothing is converted afterwards.
    image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    std::vector<uint32_t> pixels(size_t{image.width} * image.height);
    // A row stride of 0 means tightly packed rows, which matches the vector's layout.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

// Alpha is stored only if some pixel needs it: a wholly opaque picture is written with 3 bytes a
// pixel, any other with 4.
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
        // Shifts give the R, G, B, A byte order on any machine: 0x80FF4020 becomes FF 40 20, then
        // 80 if alpha is kept.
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
