// Blur of a whole picture: three box passes down and three across approach a
// Gaussian. Works on premultiplied channels so transparent pixels do not
// bleed their (meaningless) colour into their neighbours; edges repeat the
// border pixel so the picture does not darken towards its sides.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gamex.h"
#include "platform/pixel_blend.h"
#include "platform/software_renderer.h"

namespace render {
namespace {

constexpr int kPasses = 3;
constexpr float kMaxRadius = 6.0f;  // box radius at amount 1

// Box filter of radius r down every column of a w x h picture of 4-byte
// pixels, each byte a channel. Sums stay below 2^16 (255 x 13), so the
// division is a 16-bit multiply-high.
KIT_VECTOR_CLONES void BoxDown(uint32_t* pixels, int w, int h, int r, std::vector<uint32_t>& copy, std::vector<uint16_t>& sums) {
    const size_t stride = size_t(w) * 4;
    copy.assign(pixels, pixels + size_t(w) * h);
    const uint8_t* in = reinterpret_cast<const uint8_t*>(copy.data());
    uint8_t* out = reinterpret_cast<uint8_t*>(pixels);
    const uint32_t d = uint32_t(2 * r + 1);
    const uint16_t inv = uint16_t((65536u + d - 1) / d);  // d >= 3
    const uint16_t half = uint16_t(d / 2);
    sums.assign(stride, 0);
    uint16_t* sum = sums.data();
    for (size_t k = 0; k < stride; ++k) sum[k] = uint16_t((r + 1) * in[k]);
    for (int i = 1; i <= r; ++i) {
        const uint8_t* row = in + stride * size_t(std::min(i, h - 1));
        for (size_t k = 0; k < stride; ++k) sum[k] = uint16_t(sum[k] + row[k]);
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* o = out + stride * size_t(y);
        const uint8_t* add = in + stride * size_t(std::min(y + r + 1, h - 1));
        const uint8_t* sub = in + stride * size_t(std::max(y - r, 0));
        for (size_t k = 0; k < stride; ++k) {
            o[k] = uint8_t((uint32_t(uint16_t(sum[k] + half)) * inv) >> 16);
            sum[k] = uint16_t(sum[k] + add[k] - sub[k]);
        }
    }
}

// Box filter of radius r along every row, through running sums: for each
// row, prefix sums over the row with its border pixels repeated, then each
// output is the difference of two sums (a loop that vectorises).
KIT_VECTOR_CLONES void BoxAcross(uint32_t* pixels, int w, int h, int r, std::vector<uint32_t>& prefix) {
    const int padded = w + 2 * r;  // r copies of the border pixel on each side
    prefix.resize(size_t(padded + 1) * 4);
    uint32_t* p = prefix.data();
    const uint32_t d = uint32_t(2 * r + 1);
    const uint16_t inv = uint16_t((65536u + d - 1) / d);
    const uint32_t half = d / 2;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = reinterpret_cast<uint8_t*>(pixels + size_t(y) * w);
        p[0] = p[1] = p[2] = p[3] = 0;
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < r; ++i) p[4 + i * 4 + c] = p[i * 4 + c] + row[c];
        }
        uint32_t* q = p + size_t(r) * 4;
        uint32_t s0 = q[0], s1 = q[1], s2 = q[2], s3 = q[3];  // one sum per channel, kept in registers
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = row + x * 4;
            uint32_t* o = q + 4 + x * 4;
            o[0] = s0 += px[0];
            o[1] = s1 += px[1];
            o[2] = s2 += px[2];
            o[3] = s3 += px[3];
        }
        uint32_t* t = p + size_t(r + w) * 4;
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < r; ++i) t[4 + i * 4 + c] = t[i * 4 + c] + row[(w - 1) * 4 + c];
        }
        // Output x averages padded pixels x .. x + 2r, the row's x - r .. x + r.
        const uint32_t* lo = p;
        const uint32_t* hi = p + size_t(d) * 4;
        for (int k = 0; k < w * 4; ++k) {
            const uint16_t sum = uint16_t(hi[k] - lo[k] + half);
            row[k] = uint8_t((uint32_t(sum) * inv) >> 16);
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

    uint32_t all = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) all &= pixels[i];
    const bool opaque = (all >> 24) == 255;
    if (!opaque) {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = pixels[i], a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels[i] = a << 24 | pre((p >> 16) & 255) << 16 | pre((p >> 8) & 255) << 8 | pre(p & 255);
        }
    }
    // Kept between calls: the menu blurs a whole frame each time it opens.
    static thread_local std::vector<uint32_t> copy, prefix;
    static thread_local std::vector<uint16_t> sums;
    for (int pass = 0; pass < kPasses; ++pass) BoxDown(pixels, w, h, r, copy, sums);
    for (int pass = 0; pass < kPasses; ++pass) BoxAcross(pixels, w, h, r, prefix);

    if (opaque) return;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        pixels[i] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
    }
}

}  // namespace render
