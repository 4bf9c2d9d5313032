// Whole pictures drawn smoothly without turn, scale or mirror. The sample
// weights are then the same for every pixel of the draw and each target row
// reads the same columns of the picture's premultiplied planes, so a row is
// one plain loop: the compiler turns it into vector code, and nothing is
// tested per pixel. Every step is the general path's arithmetic (see
// SmoothFixed and the blend kernels), so the pixels match it to the bit.
#include "platform/smooth_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gamex.h"
#include "platform/picture_cache.h"
#include "platform/pixel_blend.h"

namespace render {
namespace {

// Add onto an opaque target keeps its alpha at 255 (the general path's
// max(255, ...)), so that is not worked out per pixel.
enum class Mode { AddOpaque, Add, OverOpaque, OverStraight };

// One draw's rows: the planes at the top-left neighbour of the first sample.
struct Run {
    const uint32_t* a;
    const uint32_t* r;
    const uint32_t* g;
    const uint32_t* b;
    int64_t stride;
    uint32_t weight[4];  // of the neighbours left to right, top to bottom
    uint32_t* dst;
    int64_t dstStride;
    int cols, rows;
    uint32_t tintR, tintG, tintB, tintA;
};

// The weighted sum of a sample's four neighbours in one plane, as in
// SmoothFixed. Each is at most 255 x 255 x 65536 < 2^32.
inline uint32_t Sum(const uint32_t* p, int64_t i, int64_t stride, const uint32_t (&w)[4]) {
    return p[i] * w[0] + p[i + 1] * w[1] + p[i + stride] * w[2] + p[i + stride + 1] * w[3];
}

// A colour channel from its premultiplied sum s and the alpha sum's
// reciprocal, as SmoothFixed makes it. Where all four neighbours are opaque
// s is 255 times the straight mix, so multiplying by the inverse of 255
// modulo 2^32 divides it exactly; elsewhere the float division's result.
// The float of s is made from its two halves, each exact, with one
// rounding: the same float as the unsigned conversion.
// Both are made and one is kept by a mask: no branch, which the compiler
// could not turn into vector code around the float work. SmoothFixed's
// clamp to 255 is left out: s is at most 255 times the alpha sum, and the
// float mix of that is below 255.5 for every alpha sum (tried them all).
inline uint32_t Channel(uint32_t s, float inv, uint32_t solid) {
    const uint32_t exact = (s * 0xFEFEFEFFu + 32768) >> 16;
    const float f = float(int32_t(s >> 16)) * 65536.0f + float(int32_t(s & 0xFFFF));
    const uint32_t mixed = uint32_t(int32_t(f * inv + 0.5f));
    return (exact & solid) | (mixed & ~solid);
}

template <Mode kMode, bool kTinted>
inline void Row(const Run& run, int64_t at, uint32_t* __restrict dst, int cols) {
    const uint32_t* __restrict pa = run.a;
    const uint32_t* __restrict pr = run.r;
    const uint32_t* __restrict pg = run.g;
    const uint32_t* __restrict pb = run.b;
    const int64_t stride = run.stride;
    const uint32_t w[4] = {run.weight[0], run.weight[1], run.weight[2], run.weight[3]};
    // The target never overlaps the planes: no run-time overlap test per row.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC ivdep
#endif
    for (int i = 0; i < cols; ++i) {
        const int64_t k = at + i;
        const uint32_t sa = Sum(pa, k, stride, w);
        const uint32_t solid = 0u - uint32_t((pa[k] & pa[k + 1] & pa[k + stride] & pa[k + stride + 1]) == 255);
        // A clear sample has every sum 0 and comes out 0 with any divisor.
        const float inv = 1.0f / float(int32_t(std::max(sa, 1u)));
        uint32_t a = (sa + 32768) >> 16;
        uint32_t r = Channel(Sum(pr, k, stride, w), inv, solid);
        uint32_t g = Channel(Sum(pg, k, stride, w), inv, solid);
        uint32_t b = Channel(Sum(pb, k, stride, w), inv, solid);
        if constexpr (kTinted) {
            a = Div255(a * run.tintA);
            r = Div255(r * run.tintR);
            g = Div255(g * run.tintG);
            b = Div255(b * run.tintB);
        }
        const uint32_t d = dst[i];
        if constexpr (kMode == Mode::AddOpaque) {
            dst[i] = 0xFF000000u | AddColours(d, r, g, b, a);
        } else if constexpr (kMode == Mode::Add) {
            dst[i] = AddAlpha(d >> 24, a) << 24 | AddColours(d, r, g, b, a);
        } else if constexpr (kMode == Mode::OverOpaque) {
            dst[i] = MixOpaque(a << 24 | r << 16 | g << 8 | b, d);
        } else {
            dst[i] = MixStraight(a << 24 | r << 16 | g << 8 | b, d);
        }
    }
}

template <Mode kMode, bool kTinted>
inline void Rows(const Run& run) {
    for (int y = 0; y < run.rows; ++y)
        Row<kMode, kTinted>(run, y * run.stride, run.dst + y * run.dstStride, run.cols);
}

KIT_VECTOR_CLONES void DrawRun(const Run& run, Blend blend, bool opaque, bool tinted) {
    if (blend == Blend::Add && opaque) {
        tinted ? Rows<Mode::AddOpaque, true>(run) : Rows<Mode::AddOpaque, false>(run);
    } else if (blend == Blend::Add) {
        tinted ? Rows<Mode::Add, true>(run) : Rows<Mode::Add, false>(run);
    } else if (opaque) {
        tinted ? Rows<Mode::OverOpaque, true>(run) : Rows<Mode::OverOpaque, false>(run);
    } else {
        tinted ? Rows<Mode::OverStraight, true>(run) : Rows<Mode::OverStraight, false>(run);
    }
}

}  // namespace

bool DrawWholeSmooth(ImageX& target, bool opaque, const Blit& b) {
    const ImageX* picture = b.source;
    if (!b.subpixel || b.mirrorX || b.mirrorY || picture == &target) return false;
    const int64_t pw = picture->GetWidth(), ph = picture->GetHeight();
    if (b.srcLeft != 0 || b.srcTop != 0 || b.srcRight != pw || b.srcBottom != ph) return false;
    if (b.width != double(pw) || b.height != double(ph)) return false;
    // Whole turns leave the general path unturned too.
    if (b.angleDegrees != 0 && std::fmod(b.angleDegrees, 360.0) != 0) return false;
    // The general path's sample positions are exact, and so the same as
    // these, when the corner lies on a grid of 2^-32 pixel and every number
    // is small enough for a double to hold it on that grid. Floats placed
    // on screen always are.
    constexpr double kOne = 4294967296.0, kReach = 524288.0;
    const int64_t tw = target.GetWidth(), th = target.GetHeight();
    if (!(std::fabs(b.left) < kReach && std::fabs(b.top) < kReach) || pw >= kReach || ph >= kReach ||
        tw >= kReach || th >= kReach)
        return false;
    const int64_t lq = int64_t(b.left * kOne), tq = int64_t(b.top * kOne);
    if (double(lq) != b.left * kOne || double(tq) != b.top * kOne) return false;

    // Target column X samples picture column X + ox (its top-left
    // neighbour) with weight wx on the next one; the same down.
    const int64_t ox = (-lq) >> 32, oy = (-tq) >> 32;
    const uint32_t wx = uint32_t((-lq) >> 24) & 255, wy = uint32_t((-tq) >> 24) & 255;
    // Samples touch the picture from column -1 to pw - 1 and row -1 to
    // ph - 1. The clear column pw is drawn too, as the general path draws
    // it: rows of pw + 2 fill whole vectors for the game's flakes (6 and 10
    // wide), and a clear sample leaves the target as it is.
    const int64_t x0 = std::max<int64_t>(0, -1 - ox), x1 = std::min<int64_t>(tw, pw + 1 - ox);
    const int64_t y0 = std::max<int64_t>(0, -1 - oy), y1 = std::min<int64_t>(th, ph - oy);
    if (x0 >= x1 || y0 >= y1) return true;
    const SmoothPlanes planes = picture->Smooth();
    if (!planes.a) return false;
    uint32_t* pixels = target.Pixels();
    const int64_t at = (y0 + oy) * planes.stride + x0 + ox;
    const Run run{planes.a + at,
                  planes.r + at,
                  planes.g + at,
                  planes.b + at,
                  planes.stride,
                  {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy},
                  pixels + y0 * tw + x0,
                  tw,
                  int(x1 - x0),
                  int(y1 - y0),
                  b.tintR,
                  b.tintG,
                  b.tintB,
                  b.tintA};
    DrawRun(run, b.blend, opaque, (b.tintR & b.tintG & b.tintB & b.tintA) != 255);
    return true;
}

}  // namespace render
