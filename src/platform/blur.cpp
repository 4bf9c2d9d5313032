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

// One output row of the running sums; nothing here overlaps. Kept out of
// line: inlined, the compiler loses the 16-bit multiply-high.
KIT_VECTOR_CLONES KIT_NOINLINE void Step(uint8_t* __restrict out, const uint8_t* __restrict add,
                                         const uint8_t* __restrict sub, uint16_t* __restrict sum, size_t n,
                                         uint16_t half, uint16_t inv) {
    for (size_t k = 0; k < n; ++k) {
        const uint16_t t = uint16_t(sum[k] + half);
        const uint16_t q = uint16_t((uint32_t(t) * uint32_t(inv)) >> 16);  // a 16-bit multiply-high
        out[k] = uint8_t(q);
        sum[k] = uint16_t(sum[k] + add[k] - sub[k]);
    }
}

// Box filter of radius r down every column of a w x h picture of 4-byte
// pixels, each byte a channel. Sums stay below 2^16 (255 x 13), so the
// division is a 16-bit multiply-high.
void BoxDown(uint32_t* pixels, int w, int h, int r, std::vector<uint32_t>& copy, std::vector<uint16_t>& sums) {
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
        Step(o, add, sub, sum, stride, half, inv);
    }
}

// Rows are blurred a band at a time: turned into columns side by side (a
// narrow picture that stays in the cache), blurred down those with the same
// loop, and turned back.
constexpr int kBand = 32;

void BoxAcross(uint32_t* pixels, int w, int h, int r, std::vector<uint32_t>& band, std::vector<uint32_t>& copy,
               std::vector<uint16_t>& sums) {
    band.resize(size_t(w) * kBand);
    uint32_t* t = band.data();
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int rows = std::min(kBand, h - y0);
        for (int j = 0; j < kBand; ++j) {
            const uint32_t* row = pixels + size_t(y0 + std::min(j, rows - 1)) * w;
            for (int x = 0; x < w; ++x) t[size_t(x) * kBand + j] = row[x];
        }
        for (int pass = 0; pass < kPasses; ++pass) BoxDown(t, kBand, w, r, copy, sums);
        for (int j = 0; j < rows; ++j) {
            uint32_t* row = pixels + size_t(y0 + j) * w;
            for (int x = 0; x < w; ++x) row[x] = t[size_t(x) * kBand + j];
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
    static thread_local std::vector<uint32_t> copy, band;
    static thread_local std::vector<uint16_t> sums;
    for (int pass = 0; pass < kPasses; ++pass) BoxDown(pixels, w, h, r, copy, sums);
    BoxAcross(pixels, w, h, r, band, copy, sums);

    if (opaque) return;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        pixels[i] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
    }
}

}  // namespace render
