// Pictures: drawn with Cairo, then written as PNG, JPEG or GIF. Every encoder
// runs with fixed settings and writes no time or host data, so the same
// sources always give the same bytes.
#include "asset_job.h"
#include "gif_palette.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Straight (not premultiplied) RGBA, row by row.
std::vector<uint8_t> UnpremultipliedRgba(cairo_surface_t* surface, int w, int h, bool opaque) {
    // Cairo may still hold pending drawing, so the flush has to come before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride, which Cairo may pad beyond w * 4 bytes. Each ARGB32
        // pixel is one native-endian 32-bit word with alpha in the top byte, so the shifts pick
        // the same channels on either byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (opaque) {
                // Composite onto black: premultiplied values already are that.
                a = 255;
            } else if (a != 0 && a != 255) {
                // Alpha 0 is skipped because it would divide by zero, and 255 because the values
                // are already straight. Adding a / 2 rounds to nearest: a stored 64 at alpha 128
                // gives (16320 + 64) / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
            o[0] = uint8_t(r > 255 ? 255 : r);
            o[1] = uint8_t(g > 255 ? 255 : g);
            o[2] = uint8_t(b > 255 ? 255 : b);
            o[3] = uint8_t(a);
        }
    }
    return rgba;
}

// Closes the file on whichever return WritePng or WriteJpeg takes. The result of fclose is dropped
// here, so the fflush at the end of each writer is what reports a failed write.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, bool opaque) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors from the calls below by jumping back to this setjmp, which then
    // returns nonzero; the structs are freed and the picture counts as failed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    // Level 9 searches so long on textured art that it dominated the build
    // for a percent or two of size; 6 is zlib's own balance.
    png_set_compression_level(png, 6);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, w, h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &rgba[size_t(y) * w * 4];
        // With an RGB header libpng expects three bytes per pixel, so alpha is squeezed out: pixel
        // 2 moves from source bytes 8..10 to row bytes 6..8. RGBA rows already have the right
        // layout and go straight from the buffer.
        if (opaque) {
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + c] = src[size_t(x) * 4 + c];
            png_write_row(png, row.data());
        } else {
            png_write_row(png, src);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fflush(f.get()) == 0;
}

bool WriteJpeg(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, int quality) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality and coding choices
    // follow because this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &rgba[size_t(cinfo.next_scanline) * w * 4];
        for (int x = 0; x < w; ++x) {
            // Transparent areas become black, as they would on screen.
            unsigned a = src[x * 4 + 3];
            // Scales straight colour by alpha with rounding: 200 at alpha 128 becomes (25600 +
            // 127) / 255 = 100. At alpha 255 the value is unchanged, so opaque pictures pass
            // through as they are.
            for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + c] = uint8_t((src[x * 4 + c] * a + 127) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fflush(f.get()) == 0;
}

bool WriteGif(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, bool opaque) {
    GifIndexedPicture indexed = QuantizeForGif(rgba, w, h, !opaque);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    bool ok = true;
    std::vector<GifColorType> colours(indexed.palette.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i].Red = indexed.palette[i][0];
        colours[i].Green = indexed.palette[i][1];
        colours[i].Blue = indexed.palette[i][2];
    }
    // giflib accepts only power-of-two colour counts and returns null otherwise, so 200 entries
    // would fail where 256 work; the null is caught before the screen descriptor is written.
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    // The version goes out with the screen descriptor, so it must be chosen before that; the
    // transparency block below needs GIF89.
    EGifSetGifVersion(gif, true);
    ok = ok && map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // A negative transparentIndex means no transparent colour and no extension. The block applies
    // to the image that follows it, so it is written before the image descriptor.
    if (ok && indexed.transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = indexed.transparentIndex;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, &indexed.pixels[size_t(y) * w], w) == GIF_OK;
    if (map) GifFreeMapObject(map);
    // Closing runs even after a failure because it releases gif; it also writes the trailer, so
    // its own error makes the picture fail.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok;
}

}  // namespace

AssetJob PictureJob(PictureSpec pic) {
    AssetJob job;
    job.name = pic.name;
    job.cellWidth = pic.cellWidth;
    job.cellHeight = pic.cellHeight;
    // pic is captured by value: make can run after PictureJob has returned and its parameter is
    // gone.
    job.make = [pic](const std::string& outPath) -> bool {
        // The format follows the picture's name, not outPath. Shop.PNG gives png; for a name
        // without a dot find_last_of returns npos, whose + 1 wraps to 0, so the whole name is
        // taken as the extension.
        std::string ext = pic.name.substr(pic.name.find_last_of('.') + 1);
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        PictureFormat format;
        if (ext == "png") {
            format = PictureFormat::Png;
        } else if (ext == "jpg" || ext == "jpeg") {
            format = PictureFormat::Jpeg;
        } else if (ext == "gif") {
            format = PictureFormat::Gif;
        } else {
            std::fprintf(stderr, "assetgen: %s: unknown picture type\n", pic.name.c_str());
            return false;
        }
        if (pic.width <= 0 || pic.height <= 0 || !pic.draw) {
            std::fprintf(stderr, "assetgen: %s: no size or no drawing\n", pic.name.c_str());
            return false;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        cairo_t* cr = cairo_create(surface);
        pic.draw(cr);
        // A Cairo context keeps its first error and ignores later drawing, so one check after draw
        // covers all of it.
        bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        if (!drawn) std::fprintf(stderr, "assetgen: %s: cairo: %s\n", pic.name.c_str(),
                                 cairo_status_to_string(cairo_status(cr)));
        cairo_destroy(cr);
        bool ok = false;
        if (drawn) {
            std::vector<uint8_t> rgba = UnpremultipliedRgba(surface, pic.width, pic.height, pic.opaque);
            switch (format) {
                case PictureFormat::Png: ok = WritePng(outPath, rgba, pic.width, pic.height, pic.opaque); break;
                case PictureFormat::Jpeg: ok = WriteJpeg(outPath, rgba, pic.width, pic.height, pic.jpegQuality); break;
                case PictureFormat::Gif: ok = WriteGif(outPath, rgba, pic.width, pic.height, pic.opaque); break;
            }
            if (!ok) std::fprintf(stderr, "assetgen: %s: cannot encode\n", pic.name.c_str());
        }
        cairo_surface_destroy(surface);
        return ok;
    };
    return job;
}

}  // namespace assetgen
