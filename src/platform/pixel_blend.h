// Row kernels of the software renderer. Written as plain loops over 32-bit
// pixels without branches so the compiler turns them into vector code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/software_renderer.h"

// The row kernels are also built for AVX2 where the machine has it (the
// loader picks the variant at start): twice the lanes and a native 32-bit
// multiply. Other machines run the plain build of the same loops.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
#define KIT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KIT_VECTOR_CLONES
#endif
#if defined(__GNUC__)
#define KIT_NOINLINE __attribute__((noinline))
#else
#define KIT_NOINLINE
#endif

namespace render {

// round(v / 255) for 0 <= v <= 65535, without a division.
inline uint32_t Div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Alpha over an opaque destination: a plain mix, the result stays opaque.
// Red and blue share one multiply (two 16-bit slots of a 32-bit word).
inline uint32_t MixOpaque(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((s >> 8) & 255u) * a + ((d >> 8) & 255u) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 255u;
    return 0xFF000000u | rb | g << 8;
}

// MixOpaque on eight pixels at once. Each of its sums fits 16 bits (at most
// 255 x 255 + 128 + 254), so blue and red, then green and alpha, are mixed
// in the two 16-bit halves of each pixel with 16-bit multiplies: the same
// numbers as MixOpaque's, lane by lane, on either byte order.
#if defined(__GNUC__)
#define KIT_MIX_LANES 1
inline void MixOpaque8(uint32_t* __restrict dst, const uint32_t* __restrict src) {
    typedef uint32_t Words __attribute__((vector_size(32)));
    typedef uint16_t Halves __attribute__((vector_size(32)));
    Words s, d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    const Words alpha = s >> 24;
    const Halves a = (Halves)(alpha | alpha << 16), ia = 255 - a;
    Halves rb = (Halves)(s & 0xFF00FFu) * a + (Halves)(d & 0xFF00FFu) * ia + 128;
    Halves ga = ((Halves)s >> 8) * a + ((Halves)d >> 8) * ia + 128;
    rb = (rb + (rb >> 8)) >> 8;
    ga = (ga + (ga >> 8)) >> 8;
    const Words out = (Words)rb | (Words)(ga << 8) | 0xFF000000u;
    std::memcpy(dst, &out, sizeof out);
}
#else
#define KIT_MIX_LANES 0
#endif

// Pictures are mostly wholly opaque or wholly clear in places: runs of
// kChunk such pixels are copied or skipped instead of mixed.
constexpr int kChunk = 16;

// The alpha of all pixels of a run ANDed together, and ORed together, two
// pixels to a 64-bit word (no lane-by-lane reduction).
inline void RunAlpha(const uint32_t* src, uint32_t& all, uint32_t& any) {
    uint64_t a = ~uint64_t{0}, o = 0;
    for (int k = 0; k < kChunk; k += 2) {
        uint64_t v;
        std::memcpy(&v, src + k, sizeof v);
        a &= v;
        o |= v;
    }
    all = uint32_t(a) & uint32_t(a >> 32);
    any = uint32_t(o) | uint32_t(o >> 32);
}

// Mixes a row run by run: wholly opaque runs are copied, wholly clear ones
// skipped, the rest mixed pixel by pixel, or eight at a time by MixOpaque8
// when Mix is MixOpaque and byEights says so (a comparison of the two
// functions is no constant in every build).
template <uint32_t (*Mix)(uint32_t, uint32_t), bool byEights = false>
inline void BlendRuns(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
    int i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        uint32_t all, any;
        RunAlpha(src + i, all, any);
        if ((all >> 24) == 255) {
            std::memcpy(dst + i, src + i, sizeof(uint32_t) * kChunk);
        } else if ((any >> 24) != 0) {
#if KIT_MIX_LANES
            if constexpr (byEights) {
                MixOpaque8(dst + i, src + i);
                MixOpaque8(dst + i + 8, src + i + 8);
                continue;
            }
#endif
            for (int k = 0; k < kChunk; ++k) dst[i + k] = Mix(src[i + k], dst[i + k]);
        }
    }
#if KIT_MIX_LANES
    if constexpr (byEights)
        for (; i + 8 <= n; i += 8) MixOpaque8(dst + i, src + i);
#endif
    for (; i < n; ++i) dst[i] = Mix(src[i], dst[i]);
}

// Straight-alpha "over" for a destination that may itself be transparent:
// the source's share of the result is its alpha over the resulting alpha.
inline uint32_t MixStraight(uint32_t s, uint32_t d) {
    constexpr float k1 = 1.0f / 255.0f;
    const float sa = float(s >> 24) * k1, da = float(d >> 24) * k1;
    const float oa = sa + da - sa * da;
    const float share = sa / std::max(oa, 1e-6f);  // oa is 0 only when sa is
    auto mix = [share](uint32_t sc, uint32_t dc) {
        return uint32_t(float(dc) + (float(sc) - float(dc)) * share + 0.5f);
    };
    const uint32_t r = mix((s >> 16) & 255, (d >> 16) & 255);
    const uint32_t g = mix((s >> 8) & 255, (d >> 8) & 255);
    const uint32_t b = mix(s & 255, d & 255);
    return uint32_t(oa * 255.0f + 0.5f) << 24 | r << 16 | g << 8 | b;
}

// Additive: colour x alpha added, clamped; the colour part of the result
// for a source of straight colour (r, g, b) and alpha a over d.
inline uint32_t AddColours(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t outR = std::min(255u, ((d >> 16) & 255) + Div255(r * a));
    const uint32_t outG = std::min(255u, ((d >> 8) & 255) + Div255(g * a));
    const uint32_t outB = std::min(255u, (d & 255) + Div255(b * a));
    return outR << 16 | outG << 8 | outB;
}

// The destination's alpha grows under an additive draw as under "over".
inline uint32_t AddAlpha(uint32_t da, uint32_t a) { return da + Div255(a * (255 - da)); }

inline void BlendAdd(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, bool opaque) {
    const uint32_t keep = opaque ? 255u : 0u;
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i], a = s >> 24;
        dst[i] = std::max(keep, AddAlpha(d >> 24, a)) << 24 |
                 AddColours(d, (s >> 16) & 255, (s >> 8) & 255, s & 255, a);
    }
}

// Multiplies each channel by the tint (text colour times its alpha).
inline void TintRow(uint32_t* __restrict px, int n, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = px[i];
        px[i] = Div255((s >> 24) * ta) << 24 | Div255(((s >> 16) & 255) * tr) << 16 |
                Div255(((s >> 8) & 255) * tg) << 8 | Div255((s & 255) * tb);
    }
}

}  // namespace render
