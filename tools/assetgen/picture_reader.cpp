/*
 * Decodes a PNG, JPEG or GIF file into tightly packed straight RGBA, so callers see one layout
 * whatever the source. ReadPicture picks a decoder by file extension, and that decoder opens the
 * file itself and sets the size and pixels in the caller's DecodedPicture. A failed read can leave
 * the output partly filled, so only a true result makes it usable. JPEG errors arrive by longjmp
 * instead of return values.
 */
#include "picture_reader.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace assetgen {

namespace {

bool ReadPng(const std::string& path, DecodedPicture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // PNG_IMAGE_SIZE depends on the format, so this is set before the buffer is sized: 10 by 5
    // pixels in RGBA need 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// mgr must stay the first member: libjpeg hands back only a pointer to it, and JpegFail casts that
// to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which exits the process. An error_exit handler must not
// return, hence the jump to the setjmp in ReadJpeg.
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

bool ReadJpeg(const std::string& path, DecodedPicture& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header, which fills in defaults, and before decompression starts; greyscale
    // files then also come out as three bytes per pixel, the size row is built for.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    // Alpha gets its 255 here; the loop below writes only the colours.
    out.rgba.assign(size_t(out.width) * out.height * 4, 255);
    std::vector<uint8_t> row(size_t(out.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        size_t y = cinfo.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c) out.rgba[(y * out.width + x) * 4 + c] = row[size_t(x) * 3 + c];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return true;
}

bool ReadGif(const std::string& path, DecodedPicture& out) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return false;
    bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
    if (ok) {
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock gcb{};
        // Without a graphics control block the call below leaves gcb alone, and
        // NO_TRANSPARENT_COLOR, being negative, matches no index.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &gcb);
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        out.rgba.assign(size_t(out.width) * out.height * 4, 0);
        const GifImageDesc& d = frame.ImageDesc;
        for (int y = 0; map && y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int tx = d.Left + x, ty = d.Top + y;
                // The frame may cover part of the canvas or stick out of it: with Left 5 on a
                // canvas 20 wide, x 16 lands on 21 and is skipped. Pixels not written keep the
                // zero fill, fully transparent.
                if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
                int index = frame.RasterBits[size_t(y) * d.Width + x];
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                uint8_t* o = &out.rgba[(size_t(ty) * out.width + tx) * 4];
                o[0] = map->Colors[index].Red;
                o[1] = map->Colors[index].Green;
                o[2] = map->Colors[index].Blue;
                o[3] = 255;
            }
        ok = map != nullptr;
    }
    // frame and map point into gif, so it is closed only after the pixels are copied.
    DGifCloseFile(gif, &error);
    return ok;
}

}  // namespace

bool ReadPicture(const std::string& path, DecodedPicture& out) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return ReadPng(path, out);
    if (ext == ".jpg" || ext == ".jpeg") return ReadJpeg(path, out);
    if (ext == ".gif") return ReadGif(path, out);
    return false;
}

}  // namespace assetgen
