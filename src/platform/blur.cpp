// Blur of a whole picture: three box passes down and three across approach a
// Gaussian. Works on premultiplied channels so transparent pixels do not
// bleed their (meaningless) colour into their neighbours; edges repeat the
// border pixel so the picture does not darken towards its sides.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One box pass of radius r down every byte column of h rows of n bytes,
// from `in` to `out` (which do not overlap; each with its own row stride).
// Sums stay below 2^16 (255 x 13), so the division is a 16-bit
// multiply-high. Rows beyond the edges repeat the edge row.
void BoxPass(const uint8_t* in, size_t inStride, uint8_t* out, size_t outStride, size_t n, int h, int r,
             std::vector<uint16_t>& sums) {
    const uint32_t d = uint32_t(2 * r + 1);
    const uint16_t inv = uint16_t((65536u + d - 1) / d);  // d >= 3
    const uint16_t half = uint16_t(d / 2);
    sums.assign(n, 0);
    uint16_t* sum = sums.data();
    for (size_t k = 0; k < n; ++k) sum[k] = uint16_t((r + 1) * in[k]);
    for (int i = 1; i <= r; ++i) {
        const uint8_t* row = in + inStride * size_t(std::min(i, h - 1));
        for (size_t k = 0; k < n; ++k) sum[k] = uint16_t(sum[k] + row[k]);
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* add = in + inStride * size_t(std::min(y + r + 1, h - 1));
        const uint8_t* sub = in + inStride * size_t(std::max(y - r, 0));
        Step(out + outStride * size_t(y), add, sub, sum, n, half, inv);
    }
}

// The three passes down a block of h rows of n bytes: from the picture into
// two scratch blocks that stay in the cache, and back.
void BoxDownThrice(const uint8_t* in, size_t inStride, uint8_t* out, size_t outStride, size_t n, int h, int r,
                   std::vector<uint8_t>& a, std::vector<uint8_t>& b, std::vector<uint16_t>& sums) {
    a.resize(n * size_t(h));
    b.resize(n * size_t(h));
    BoxPass(in, inStride, a.data(), n, n, h, r, sums);
    BoxPass(a.data(), n, b.data(), n, n, h, r, sums);
    BoxPass(b.data(), n, out, outStride, n, h, r, sums);
}

// Columns are blurred a strip at a time (every column is its own sum), so
// that the strip's passes stay in the cache.
constexpr size_t kStripBytes = 512;

// Rows are blurred a band at a time: turned into columns side by side (a
// narrow picture that stays in the cache), blurred down those, and turned
// back. The turns go by small square blocks so that both sides stay in the
// first-level cache.
constexpr int kBand = 64;
constexpr int kTurnBlock = 16;

// Four pixels of four rows turned into four pixels of four columns (the
// unpacks of the SSE2 baseline), or one pixel at a time without it.
inline void Turn4(const uint32_t* r0, const uint32_t* r1, const uint32_t* r2, const uint32_t* r3, uint32_t* o0,
                  uint32_t* o1, uint32_t* o2, uint32_t* o3) {
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r2));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r3));
    const __m128i ab01 = _mm_unpacklo_epi32(a, b), cd01 = _mm_unpacklo_epi32(c, d);
    const __m128i ab23 = _mm_unpackhi_epi32(a, b), cd23 = _mm_unpackhi_epi32(c, d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o0), _mm_unpacklo_epi64(ab01, cd01));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o1), _mm_unpackhi_epi64(ab01, cd01));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o2), _mm_unpacklo_epi64(ab23, cd23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o3), _mm_unpackhi_epi64(ab23, cd23));
#else
    const uint32_t* in[4] = {r0, r1, r2, r3};
    uint32_t* out[4] = {o0, o1, o2, o3};
    uint32_t v[4][4];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) v[i][k] = in[i][k];
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) out[k][i] = v[i][k];
#endif
}

// Rows y0 .. y0 + rows - 1 of the picture into t, column x at t[x * rows].
void TurnIn(const uint32_t* pixels, int w, int y0, int rows, uint32_t* t) {
    for (int xb = 0; xb < w; xb += kTurnBlock) {
        const int xe = std::min(w, xb + kTurnBlock);
        int j = 0;
        for (; j + 4 <= rows; j += 4) {
            const uint32_t* row = pixels + size_t(y0 + j) * w;
            int x = xb;
            for (; x + 4 <= xe; x += 4) {
                uint32_t* to = t + size_t(x) * rows + j;
                Turn4(row + x, row + w + x, row + 2 * w + x, row + 3 * w + x, to, to + rows, to + 2 * rows,
                      to + 3 * rows);
            }
            for (; x < xe; ++x)
                for (int k = 0; k < 4; ++k) t[size_t(x) * rows + j + k] = row[size_t(k) * w + x];
        }
        for (; j < rows; ++j) {
            const uint32_t* row = pixels + size_t(y0 + j) * w;
            for (int x = xb; x < xe; ++x) t[size_t(x) * rows + j] = row[x];
        }
    }
}

// And back.
void TurnOut(const uint32_t* t, int w, int y0, int rows, uint32_t* pixels) {
    for (int xb = 0; xb < w; xb += kTurnBlock) {
        const int xe = std::min(w, xb + kTurnBlock);
        int j = 0;
        for (; j + 4 <= rows; j += 4) {
            uint32_t* row = pixels + size_t(y0 + j) * w;
            int x = xb;
            for (; x + 4 <= xe; x += 4) {
                const uint32_t* from = t + size_t(x) * rows + j;
                Turn4(from, from + rows, from + 2 * rows, from + 3 * rows, row + x, row + w + x, row + 2 * w + x,
                      row + 3 * w + x);
            }
            for (; x < xe; ++x)
                for (int k = 0; k < 4; ++k) row[size_t(k) * w + x] = t[size_t(x) * rows + j + k];
        }
        for (; j < rows; ++j) {
            uint32_t* row = pixels + size_t(y0 + j) * w;
            for (int x = xb; x < xe; ++x) row[x] = t[size_t(x) * rows + j];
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
    static thread_local std::vector<uint8_t> a, b;
    static thread_local std::vector<uint32_t> band;
    static thread_local std::vector<uint16_t> sums;
    static_assert(kPasses == 3, "the passes are run three at a time");
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels);
    const size_t stride = size_t(w) * 4;
    for (size_t x0 = 0; x0 < stride; x0 += kStripBytes) {
        const size_t nb = std::min(kStripBytes, stride - x0);
        BoxDownThrice(bytes + x0, stride, bytes + x0, stride, nb, h, r, a, b, sums);
    }
    band.resize(size_t(w) * kBand);
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int rows = std::min(kBand, h - y0);
        TurnIn(pixels, w, y0, rows, band.data());
        uint8_t* t = reinterpret_cast<uint8_t*>(band.data());
        const size_t n = size_t(rows) * 4;
        BoxDownThrice(t, n, t, n, n, w, r, a, b, sums);
        TurnOut(band.data(), w, y0, rows, pixels);
    }

    if (opaque) return;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        pixels[i] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
    }
}

}  // namespace render
