/*
 * Renders pictures through Cairo into a plain pixel array that can be read, layered and saved as
 * PNG. Pixels stay premultiplied while they are stored and combined, and become straight colours
 * only when one is read.
 */
#include "picture_probe.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>

namespace {

std::vector<uint32_t> Draw(const assetgen::PictureSpec& pic) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
    cairo_t* cr = cairo_create(s);
    pic.draw(cr);
    cairo_destroy(cr);
    // Cairo may still hold back drawing; its pixels can be read directly only after a flush.
    cairo_surface_flush(s);
    std::vector<uint32_t> px(size_t(pic.width) * pic.height);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Copied row by row because Cairo's stride, not the width, sets where each row starts.
    for (int y = 0; y < pic.height; ++y) std::memcpy(&px[size_t(y) * pic.width], data + size_t(y) * stride, pic.width * 4);
    cairo_surface_destroy(s);
    // For example, half-covered white 0x80808080 becomes the opaque grey 0xFF808080.
    if (pic.opaque)  // the encoders drop alpha over black, as premultiplied values already are
        for (uint32_t& p : px) p |= 0xFF000000u;
    return px;
}

}  // namespace

Probe::Probe(const assetgen::PictureSpec& pic) : w_(pic.width), h_(pic.height), px_(Draw(pic)) {}

// The empty screen is opaque black, so pictures placed on it leave it opaque.
Probe::Probe(int width, int height) : w_(width), h_(height), px_(size_t(width) * height, 0xFF000000u) {}

void Probe::Place(const assetgen::PictureSpec& pic, int x, int y) {
    std::vector<uint32_t> src = Draw(pic);
    for (int j = 0; j < pic.height; ++j)
        for (int i = 0; i < pic.width; ++i) {
            int tx = x + i, ty = y + j;
            // Parts that hang over the screen's edge are cut off.
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            uint32_t s = src[size_t(j) * pic.width + i], &d = px_[size_t(ty) * w_ + tx];
            unsigned a = s >> 24;
            uint32_t out = 0;
            // Source over destination, alpha included: half-covered red 0x80800000 on blue
            // 0xFF0000FF gives 0xFF80007F. A premultiplied source channel is at most `a`, so the
            // sum stays within 255.
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                out |= ((sc + dc * (255 - a) / 255) & 255) << shift;
            }
            d = out;
        }
}

// The caller must keep x and y inside the picture.
Rgba Probe::At(int x, int y) const {
    uint32_t p = px_[size_t(y) * w_ + x];
    int a = int(p >> 24);
    // Divides the alpha out again, rounding to nearest: 64 at alpha 128 gives 128. Full
    // transparency returns 0 and avoids dividing by zero.
    auto un = [a](int c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), a};
}

void Probe::Review(const std::string& name, const std::vector<Rect>& rects) const {
    const char* dir = std::getenv("SKIVVLE_ART_REVIEW");
    if (!dir) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h_; ++y) std::memcpy(data + size_t(y) * stride, &px_[size_t(y) * w_], w_ * 4);
    // Cairo must be told that the pixels were written directly before it draws on them again.
    cairo_surface_mark_dirty(s);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 1);
    for (const Rect& r : rects) {
        // The half-pixel shift centres the one-pixel line on whole pixels: x0 = 10 and x1 = 20
        // paint columns 10 and 20 themselves.
        cairo_rectangle(cr, r.x0 + 0.5, r.y0 + 0.5, r.x1 - r.x0, r.y1 - r.y0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, (std::string(dir) + "/" + name + ".png").c_str());
    cairo_surface_destroy(s);
}
