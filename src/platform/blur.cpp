// Blur of a whole picture: three box passes across and three down approach a
// Gaussian. Works on premultiplied channels so transparent pixels do not
// bleed their (meaningless) colour into their neighbours; edges repeat the
// border pixel so the picture does not darken towards its sides.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gamex.h"
#include "platform/software_renderer.h"

namespace render {
namespace {

constexpr int kPasses = 3;
constexpr float kMaxRadius = 6.0f;  // box radius at amount 1

// Box filter of radius r along one row of `n` 4-byte pixels, in place.
void BoxRow(uint8_t* px, int n, int r, uint32_t inv, std::vector<uint8_t>& tmp) {
    tmp.assign(px, px + size_t(n) * 4);
    const uint8_t* in = tmp.data();
    for (int ch = 0; ch < 4; ++ch) {
        uint32_t sum = uint32_t(r + 1) * in[ch];
        for (int i = 1; i <= r; ++i) sum += in[std::min(i, n - 1) * 4 + ch];
        for (int x = 0; x < n; ++x) {
            px[x * 4 + ch] = uint8_t((sum * inv + 32768) >> 16);
            sum += in[std::min(x + r + 1, n - 1) * 4 + ch];
            sum -= in[std::max(x - r, 0) * 4 + ch];
        }
    }
}

// Box filter of radius r down every column at once, one row at a time.
void BoxColumns(uint8_t* px, int w, int h, int r, uint32_t inv, std::vector<uint8_t>& tmp,
                std::vector<uint32_t>& sums) {
    const size_t stride = size_t(w) * 4;
    tmp.assign(px, px + stride * h);
    const uint8_t* in = tmp.data();
    sums.assign(stride, 0);
    uint32_t* sum = sums.data();
    for (size_t k = 0; k < stride; ++k) sum[k] = uint32_t(r + 1) * in[k];
    for (int i = 1; i <= r; ++i) {
        const uint8_t* row = in + stride * std::min(i, h - 1);
        for (size_t k = 0; k < stride; ++k) sum[k] += row[k];
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = px + stride * y;
        const uint8_t* add = in + stride * std::min(y + r + 1, h - 1);
        const uint8_t* sub = in + stride * std::max(y - r, 0);
        for (size_t k = 0; k < stride; ++k) {
            out[k] = uint8_t((sum[k] * inv + 32768) >> 16);
            sum[k] += uint32_t(add[k]) - uint32_t(sub[k]);
        }
    }
}

}  // namespace

void Blur(ImageX& target, float amount) {
    if (target.IsEmpty() || !(amount > 0.0f)) return;
    const int r = std::max(1, int(std::lround(std::min(amount, 1.0f) * kMaxRadius)));
    const int w = target.GetWidth(), h = target.GetHeight();
    const size_t n = size_t(w) * h;
    uint32_t* pixels = target.Pixels();

    bool opaque = true;
    for (size_t i = 0; i < n; ++i) opaque &= (pixels[i] >> 24) == 255;
    if (!opaque) {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = pixels[i], a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels[i] = a << 24 | pre((p >> 16) & 255) << 16 | pre((p >> 8) & 255) << 8 | pre(p & 255);
        }
    }
    // The channels of a pixel in memory order, whatever the byte order.
    std::vector<uint8_t> bytes(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        bytes[i * 4] = uint8_t(p >> 24);
        bytes[i * 4 + 1] = uint8_t(p >> 16);
        bytes[i * 4 + 2] = uint8_t(p >> 8);
        bytes[i * 4 + 3] = uint8_t(p);
    }
    const uint32_t inv = (65536u + uint32_t(r)) / uint32_t(2 * r + 1);
    std::vector<uint8_t> tmp;
    std::vector<uint32_t> sums;
    for (int pass = 0; pass < kPasses; ++pass)
        for (int y = 0; y < h; ++y) BoxRow(bytes.data() + size_t(y) * w * 4, w, r, inv, tmp);
    for (int pass = 0; pass < kPasses; ++pass) BoxColumns(bytes.data(), w, h, r, inv, tmp, sums);

    for (size_t i = 0; i < n; ++i) {
        const uint8_t* b = &bytes[i * 4];
        uint32_t a = b[0], cr = b[1], cg = b[2], cb = b[3];
        if (opaque) {
            a = 255;
        } else if (a == 0) {
            cr = cg = cb = 0;
        } else {
            cr = std::min(255u, (cr * 255 + a / 2) / a);
            cg = std::min(255u, (cg * 255 + a / 2) / a);
            cb = std::min(255u, (cb * 255 + a / 2) / a);
        }
        pixels[i] = a << 24 | cr << 16 | cg << 8 | cb;
    }
}

}  // namespace render
