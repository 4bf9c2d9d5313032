// Blur of a whole picture: three box passes down and three across approach a
// Gaussian. Works on premultiplied channels so transparent pixels do not
// bleed their (meaningless) colour into their neighbours; edges repeat the
// border pixel so the picture does not darken towards its sides.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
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

// A pass's step over one row: the output is the rounded mean (the sums carry
// half the divisor, and the division is a 16-bit multiply-high), then the
// sums move on a row. Four rows go through the sums while they are held in
// registers. Nothing written overlaps anything else.
#define KIT_BLUR_ROW(i)                                                     \
    out##i[k] = static_cast<Out>((uint32_t(s) * uint32_t(inv)) >> 16); \
    s = uint16_t(s + add##i[k] - sub##i[k]);

template <typename In, typename Out>
inline void Rows4(Out* __restrict out0, Out* __restrict out1, Out* __restrict out2, Out* __restrict out3,
                  const In* __restrict add0, const In* __restrict add1, const In* __restrict add2,
                  const In* __restrict add3, const In* __restrict sub0, const In* __restrict sub1,
                  const In* __restrict sub2, const In* __restrict sub3, uint16_t* __restrict sum, size_t n,
                  uint16_t inv) {
    for (size_t k = 0; k < n; ++k) {
        uint16_t s = sum[k];
        KIT_BLUR_ROW(0)
        KIT_BLUR_ROW(1)
        KIT_BLUR_ROW(2)
        KIT_BLUR_ROW(3)
        sum[k] = s;
    }
}

template <typename In, typename Out>
inline void Rows1(Out* __restrict out0, const In* __restrict add0, const In* __restrict sub0,
                  uint16_t* __restrict sum, size_t n, uint16_t inv) {
    for (size_t k = 0; k < n; ++k) {
        uint16_t s = sum[k];
        KIT_BLUR_ROW(0)
        sum[k] = s;
    }
}
#undef KIT_BLUR_ROW

// The picture's bytes go into the first pass and come out of the third; the
// passes between them keep 16-bit rows. Kept out of line: inlined, the
// compiler loses the 16-bit multiply-high. Besides the kit's AVX2 clones
// these get an AVX-512 one (picked at start where the machine has it, the
// build's baseline unchanged): the steps are most of the blur, and with
// their rows on cache lines the wider loads and stores take a sixth off it.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
#define KIT_BLUR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define KIT_BLUR_CLONES KIT_VECTOR_CLONES
#endif
#define KIT_BLUR_STEPS(Name, In, Out)                                                                              \
    KIT_BLUR_CLONES KIT_NOINLINE void Name##4(Out* o0, Out* o1, Out* o2, Out* o3, const In* a0, const In* a1,      \
                                              const In* a2, const In* a3, const In* s0, const In* s1,              \
                                              const In* s2, const In* s3, uint16_t* sum, size_t n, uint16_t inv) { \
        Rows4<In, Out>(o0, o1, o2, o3, a0, a1, a2, a3, s0, s1, s2, s3, sum, n, inv);                               \
    }                                                                                                              \
    KIT_BLUR_CLONES KIT_NOINLINE void Name##1(Out* o0, const In* a0, const In* s0, uint16_t* sum, size_t n,        \
                                              uint16_t inv) {                                                      \
        Rows1<In, Out>(o0, a0, s0, sum, n, inv);                                                                   \
    }
KIT_BLUR_STEPS(FirstStep, uint8_t, uint16_t)
KIT_BLUR_STEPS(MiddleStep, uint16_t, uint16_t)
KIT_BLUR_STEPS(LastStep, uint16_t, uint8_t)
#undef KIT_BLUR_STEPS

inline void Step(uint16_t* const* o, const uint8_t* const* a, const uint8_t* const* s, int rows, uint16_t* sum,
                 size_t n, uint16_t inv) {
    if (rows == 4) return FirstStep4(o[0], o[1], o[2], o[3], a[0], a[1], a[2], a[3], s[0], s[1], s[2], s[3], sum, n, inv);
    for (int i = 0; i < rows; ++i) FirstStep1(o[i], a[i], s[i], sum, n, inv);
}
inline void Step(uint16_t* const* o, const uint16_t* const* a, const uint16_t* const* s, int rows, uint16_t* sum,
                 size_t n, uint16_t inv) {
    if (rows == 4) return MiddleStep4(o[0], o[1], o[2], o[3], a[0], a[1], a[2], a[3], s[0], s[1], s[2], s[3], sum, n, inv);
    for (int i = 0; i < rows; ++i) MiddleStep1(o[i], a[i], s[i], sum, n, inv);
}
inline void Step(uint8_t* const* o, const uint16_t* const* a, const uint16_t* const* s, int rows, uint16_t* sum,
                 size_t n, uint16_t inv) {
    if (rows == 4) return LastStep4(o[0], o[1], o[2], o[3], a[0], a[1], a[2], a[3], s[0], s[1], s[2], s[3], sum, n, inv);
    for (int i = 0; i < rows; ++i) LastStep1(o[i], a[i], s[i], sum, n, inv);
}

// The sums of a pass at its first row: r + 1 copies of the edge row, rows 1
// .. r after it, and half the divisor.
template <typename In>
void StartSums(uint16_t* __restrict sum, size_t n, int r, uint16_t half, const In* const* rows) {
    for (size_t k = 0; k < n; ++k) sum[k] = uint16_t(half + (r + 1) * rows[0][k]);
    for (int i = 1; i <= r; ++i)
        for (size_t k = 0; k < n; ++k) sum[k] = uint16_t(sum[k] + rows[i][k]);
}

constexpr int kRows = 4;  // rows of a block of the sweep

// Room for count T from a byte buffer, on a cache line: rows that start off
// a line split every other vector load and store across two.
template <typename T>
T* OnLine(std::vector<uint8_t>& v, size_t count) {
    v.resize(count * sizeof(T) + 64);
    return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(v.data()) + 63) & ~uintptr_t(63));
}

struct Scratch {
    std::vector<uint8_t> inputs, outputs, rings, sums;
    std::vector<int> slot;  // the ring slot of each row (no division per row)
};

// The three box passes of radius r down every byte column of h rows of n
// bytes. One sweep, four rows at a time: each pass runs `lag` rows (r + 1 or
// more) behind the one before it and reads that one's rows from a ring that
// stays in the cache. Sums stay below 2^16 (255 x 13 + 6). Rows beyond the
// edges repeat the edge row of each pass. The input comes through
// feed(i) (rows up to i are wanted; called in order) and source(i) (row i,
// already fed); the output goes to target(i), and done(i, count) says rows
// i .. i + count - 1 of it are written.
template <typename Feed, typename Source, typename Target, typename Done>
void Sweep(size_t n, int h, int r, Scratch& s, Feed feed, Source source, Target target, Done done) {
    static_assert(kPasses == 3, "the sweep runs three passes");
    const uint32_t d = uint32_t(2 * r + 1);
    const uint16_t inv = uint16_t((65536u + d - 1) / d);  // d >= 3
    const uint16_t half = uint16_t(d / 2);
    const int lag = (r + 1 + kRows - 1) / kRows * kRows;
    // A pass reads its input from r rows behind to r + 1 ahead, over a block.
    const int slots = lag + r + kRows;
    uint16_t* const ring1 = OnLine<uint16_t>(s.rings, 2 * size_t(slots) * n);
    uint16_t* const ring2 = ring1 + size_t(slots) * n;
    uint16_t* const sum1 = OnLine<uint16_t>(s.sums, 3 * n);
    uint16_t* const sum2 = sum1 + n;
    uint16_t* const sum3 = sum2 + n;
    s.slot.resize(size_t(h));
    for (int i = 0, k = 0; i < h; ++i, k = k + 1 == slots ? 0 : k + 1) s.slot[size_t(i)] = k;
    const int* const slot = s.slot.data();
    auto edge = [h](int i) { return std::clamp(i, 0, h - 1); };
    auto input = [&](int i) -> const uint8_t* { return source(edge(i)); };
    auto first = [&](int i) { return ring1 + n * size_t(slot[edge(i)]); };
    auto second = [&](int i) { return ring2 + n * size_t(slot[edge(i)]); };
    auto start = [&](uint16_t* sum, auto row) {
        using In = std::remove_const_t<std::remove_pointer_t<decltype(row(0))>>;
        const In* rows[int(kMaxRadius) + 1];
        for (int i = 0; i <= r; ++i) rows[i] = row(i);
        StartSums(sum, n, r, half, rows);
    };
    // Pass `sum`'s rows i .. i + count - 1, reading `from` and writing `to`.
    auto pass = [&](uint16_t* sum, auto from, auto to, int i, int count) {
        using In = std::remove_pointer_t<decltype(from(0))>;
        using Out = std::remove_pointer_t<decltype(to(0))>;
        In* a[kRows];
        In* b[kRows];
        Out* o[kRows];
        for (int k = 0; k < count; ++k) {
            o[k] = to(i + k);
            a[k] = from(i + k + r + 1);
            b[k] = from(i + k - r);
        }
        Step(o, a, b, count, sum, n, inv);
    };
    feed(std::min(r, h - 1));
    start(sum1, input);
    // The second pass can start once the first has its rows 0 .. r, the
    // third once the second has.
    const int start2 = std::min(r, h - 1), start3 = start2 + lag;
    bool started2 = false, started3 = false;
    for (int t = 0; t < h + 2 * lag; t += kRows) {
        if (t < h) {
            feed(std::min(t + kRows + r, h - 1));
            pass(sum1, input, first, t, std::min(kRows, h - t));
        }
        if (!started2 && t + kRows > start2) start(sum2, first), started2 = true;
        const int i2 = t - lag;
        if (i2 >= 0 && i2 < h) pass(sum2, first, second, i2, std::min(kRows, h - i2));
        if (!started3 && t + kRows > start3) start(sum3, second), started3 = true;
        // Rows i3 .. i3 + 3 of the input were last read in an earlier block.
        const int i3 = t - 2 * lag;
        if (i3 >= 0 && i3 < h) {
            const int count = std::min(kRows, h - i3);
            pass(sum3, second, target, i3, count);
            done(i3, count);
        }
    }
}

// The sweep from `in` to `out` (each with its own row stride; they may be
// the same rows).
void BoxDownThrice(const uint8_t* in, size_t inStride, uint8_t* out, size_t outStride, size_t n, int h, int r,
                   Scratch& s) {
    // Rows of the picture far apart (down a column strip) are copied into a
    // ring of their own as they come: read in place, rows a few apart share
    // sets of the first-level cache and push each other out before the
    // passes are done with them. The ring holds the rows of a block and r
    // behind and ahead of it.
    const bool spread = inStride != n;
    const unsigned slots = std::bit_ceil(unsigned(2 * r + 2 * kRows)), mask = slots - 1;
    uint8_t* const ring0 = OnLine<uint8_t>(s.inputs, size_t(slots) * n);
    int copied = 0;
    auto feed = [&](int upTo) {
        for (; spread && copied <= upTo; ++copied)
            std::memcpy(ring0 + n * (unsigned(copied) & mask), in + inStride * size_t(copied), n);
    };
    auto source = [&](int i) -> const uint8_t* {
        return spread ? ring0 + n * (unsigned(i) & mask) : in + inStride * size_t(i);
    };
    Sweep(n, h, r, s, feed, source, [&](int i) { return out + outStride * size_t(i); }, [](int, int) {});
}

// Columns are blurred a strip at a time (every column is its own sum), so
// that the strip's passes stay in the cache.
constexpr size_t kStripBytes = 512;

// Rows are blurred a band at a time: turned into columns side by side,
// blurred down those, and turned back. A wholly opaque band does so sixteen
// columns at a time as the sweep goes (BlurAcrossPacked, below); others are
// turned whole into a narrow picture first.
constexpr int kBand = 128;

#if defined(__SSE2__)
// Four pixels of four rows, one row to a register, turned into four pixels
// of four columns (the unpacks of the SSE2 baseline).
inline void Turn(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    const __m128i ab01 = _mm_unpacklo_epi32(a, b), cd01 = _mm_unpacklo_epi32(c, d);
    const __m128i ab23 = _mm_unpackhi_epi32(a, b), cd23 = _mm_unpackhi_epi32(c, d);
    a = _mm_unpacklo_epi64(ab01, cd01);
    b = _mm_unpackhi_epi64(ab01, cd01);
    c = _mm_unpacklo_epi64(ab23, cd23);
    d = _mm_unpackhi_epi64(ab23, cd23);
}
#endif

// The same from memory to memory, or one pixel at a time without SSE2.
inline void Turn4(const uint32_t* r0, const uint32_t* r1, const uint32_t* r2, const uint32_t* r3, uint32_t* o0,
                  uint32_t* o1, uint32_t* o2, uint32_t* o3) {
#if defined(__SSE2__)
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r2));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r3));
    Turn(a, b, c, d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o0), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o1), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o2), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o3), d);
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

// Rows y0 .. y0 + rows - 1 of the picture into t, column x at t[x * rows],
// four rows at a time along the whole width.
void TurnIn(const uint32_t* pixels, int w, int y0, int rows, uint32_t* t) {
    int j = 0;
    for (; j + 4 <= rows; j += 4) {
        const uint32_t* row = pixels + size_t(y0 + j) * w;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            uint32_t* to = t + size_t(x) * rows + j;
            Turn4(row + x, row + w + x, row + 2 * w + x, row + 3 * w + x, to, to + rows, to + 2 * rows,
                  to + 3 * rows);
        }
        for (; x < w; ++x)
            for (int k = 0; k < 4; ++k) t[size_t(x) * rows + j + k] = row[size_t(k) * w + x];
    }
    for (; j < rows; ++j) {
        const uint32_t* row = pixels + size_t(y0 + j) * w;
        for (int x = 0; x < w; ++x) t[size_t(x) * rows + j] = row[x];
    }
}

// And back, four rows at a time along the whole width: the rows are written
// in order instead of a few bytes into each of many rows.
void TurnOut(const uint32_t* t, int w, int y0, int rows, uint32_t* pixels) {
    int j = 0;
    for (; j + 4 <= rows; j += 4) {
        uint32_t* row = pixels + size_t(y0 + j) * w;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const uint32_t* from = t + size_t(x) * rows + j;
            Turn4(from, from + rows, from + 2 * rows, from + 3 * rows, row + x, row + w + x, row + 2 * w + x,
                  row + 3 * w + x);
        }
        for (; x < w; ++x)
            for (int k = 0; k < 4; ++k) row[size_t(k) * w + x] = t[size_t(x) * rows + j + k];
    }
    for (; j < rows; ++j) {
        uint32_t* row = pixels + size_t(y0 + j) * w;
        for (int x = 0; x < w; ++x) row[x] = t[size_t(x) * rows + j];
    }
}

// A wholly opaque band leaves out the alpha bytes, a quarter of the work:
// the colours of pixel x of sixteen rows go into twelve words, rows 12 .. 15
// riding in the alpha bytes of rows 0 .. 11 (blue, green, red of row 12 + i
// in the alpha of rows i, 4 + i, 8 + i). Every byte is blurred on its own,
// so any fixed layout serves.
constexpr int kPackRows = 16;
constexpr int kBlock = 16;  // pixels: one cache line of a row
constexpr uint32_t kColour = 0x00FFFFFFu, kAlpha = 0xFF000000u;

inline void PackLanes(uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t* q) {
    q[0] = (v0 & kColour) | v3 << 24;
    q[4] = (v1 & kColour) | ((v3 << 16) & kAlpha);
    q[8] = (v2 & kColour) | ((v3 << 8) & kAlpha);
}
inline void UnpackLanes(const uint32_t* q, uint32_t& v0, uint32_t& v1, uint32_t& v2, uint32_t& v3) {
    v0 = q[0] | kAlpha;
    v1 = q[4] | kAlpha;
    v2 = q[8] | kAlpha;
    v3 = q[0] >> 24 | ((q[4] >> 16) & 0xFF00u) | ((q[8] >> 8) & 0xFF0000u) | kAlpha;
}

// Columns x0 .. x1 - 1 of rows y0 .. y0 + rows - 1 (a multiple of 16) into
// t, packed as above, the twelve words of rows 16g .. 16g + 15 of column x
// at t[(x - x0) * m + 12g] with m = rows * 3 / 4.
void TurnInPacked(const uint32_t* pixels, int w, int y0, int rows, int x0, int x1, uint32_t* t) {
    const size_t m = size_t(rows) * 3 / 4;
    for (int g = 0; g < rows; g += kPackRows) {
        const uint32_t* rows0 = pixels + size_t(y0 + g) * w;
        uint32_t* to = t + size_t(g) * 3 / 4 - size_t(x0) * m;
        int x = x0;
#if defined(__SSE2__)
        const __m128i colour = _mm_set1_epi32(int(kColour)), alpha = _mm_set1_epi32(int(kAlpha));
        // Sixteen rows at one offset share a set of the first-level cache:
        // each row's line is copied whole before the turns read it.
        alignas(64) uint32_t block[kPackRows][kBlock];
        for (; x + kBlock <= x1; x += kBlock) {
            for (int i = 0; i < kPackRows; ++i) std::memcpy(block[i], rows0 + size_t(i) * w + x, sizeof block[i]);
            for (int x4 = 0; x4 < kBlock; x4 += 4) {
                __m128i v[kPackRows];
                for (int i = 0; i < kPackRows; ++i) v[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(block[i] + x4));
                for (int q = 0; q < kPackRows; q += 4) Turn(v[q], v[q + 1], v[q + 2], v[q + 3]);
                for (int k = 0; k < 4; ++k) {
                    const __m128i v3 = v[12 + k];
                    __m128i* out = reinterpret_cast<__m128i*>(to + size_t(x + x4 + k) * m);
                    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(v[k], colour), _mm_slli_epi32(v3, 24)));
                    _mm_storeu_si128(out + 1, _mm_or_si128(_mm_and_si128(v[4 + k], colour),
                                                           _mm_and_si128(_mm_slli_epi32(v3, 16), alpha)));
                    _mm_storeu_si128(out + 2, _mm_or_si128(_mm_and_si128(v[8 + k], colour),
                                                           _mm_and_si128(_mm_slli_epi32(v3, 8), alpha)));
                }
            }
        }
#endif
        for (; x < x1; ++x)
            for (int j = 0; j < 4; ++j) {
                auto at = [&](int i) { return rows0[size_t(i) * w + x]; };
                PackLanes(at(j), at(4 + j), at(8 + j), at(12 + j), to + size_t(x) * m + j);
            }
    }
}

// And back, every alpha 255.
void TurnOutPacked(const uint32_t* t, int w, int y0, int rows, int x0, int x1, uint32_t* pixels) {
    const size_t m = size_t(rows) * 3 / 4;
    for (int g = 0; g < rows; g += kPackRows) {
        uint32_t* rows0 = pixels + size_t(y0 + g) * w;
        const uint32_t* from = t + size_t(g) * 3 / 4 - size_t(x0) * m;
        int x = x0;
#if defined(__SSE2__)
        const __m128i alpha = _mm_set1_epi32(int(kAlpha));
        alignas(64) uint32_t block[kPackRows][kBlock];
        for (; x + kBlock <= x1; x += kBlock) {
            for (int x4 = 0; x4 < kBlock; x4 += 4) {
                __m128i v[kPackRows];
                for (int k = 0; k < 4; ++k) {
                    const __m128i* in = reinterpret_cast<const __m128i*>(from + size_t(x + x4 + k) * m);
                    const __m128i q0 = _mm_loadu_si128(in), q1 = _mm_loadu_si128(in + 1), q2 = _mm_loadu_si128(in + 2);
                    v[k] = _mm_or_si128(q0, alpha);
                    v[4 + k] = _mm_or_si128(q1, alpha);
                    v[8 + k] = _mm_or_si128(q2, alpha);
                    // The three alpha bytes back into one word: blue, green, red.
                    const __m128i b = _mm_srli_epi32(q0, 24);
                    const __m128i gr = _mm_slli_epi32(_mm_srli_epi32(q1, 24), 8);
                    const __m128i r = _mm_slli_epi32(_mm_srli_epi32(q2, 24), 16);
                    v[12 + k] = _mm_or_si128(_mm_or_si128(b, gr), _mm_or_si128(r, alpha));
                }
                for (int q = 0; q < kPackRows; q += 4) Turn(v[q], v[q + 1], v[q + 2], v[q + 3]);
                for (int i = 0; i < kPackRows; ++i) _mm_store_si128(reinterpret_cast<__m128i*>(block[i] + x4), v[i]);
            }
            // Each row's line written whole (see above).
            for (int i = 0; i < kPackRows; ++i) std::memcpy(rows0 + size_t(i) * w + x, block[i], sizeof block[i]);
        }
#endif
        for (; x < x1; ++x)
            for (int j = 0; j < 4; ++j) {
                uint32_t v0, v1, v2, v3;
                UnpackLanes(from + size_t(x) * m + j, v0, v1, v2, v3);
                rows0[size_t(j) * w + x] = v0;
                rows0[size_t(4 + j) * w + x] = v1;
                rows0[size_t(8 + j) * w + x] = v2;
                rows0[size_t(12 + j) * w + x] = v3;
            }
    }
}

// Across a wholly opaque band of rows (a multiple of 16): its columns are
// turned into rows of the sweep sixteen at a time as the sweep wants them,
// and turned back as soon as it is done with sixteen, so that the band's
// part in hand stays in the cache.
void BlurAcrossPacked(uint32_t* pixels, int w, int y0, int rows, int r, Scratch& s) {
    const size_t m = size_t(rows) * 3 / 4;  // words of one turned column
    const size_t n = m * 4;
    // The sweep wants r columns behind a block and r + 1 ahead; columns
    // come in sixteens, so the ring holds whole sixteens.
    const unsigned slots = std::bit_ceil(unsigned(2 * r + kRows + 2 * kBlock - 1) / kBlock * kBlock);
    const unsigned mask = slots - 1;
    uint32_t* const in = OnLine<uint32_t>(s.inputs, size_t(slots) * m);
    uint32_t* const out = OnLine<uint32_t>(s.outputs, size_t(kBlock) * m);
    int fed = 0;
    auto feed = [&](int upTo) {
        for (; fed <= upTo; fed += kBlock)
            TurnInPacked(pixels, w, y0, rows, fed, std::min(w, fed + kBlock), in + m * (unsigned(fed) & mask));
    };
    auto source = [&](int i) { return reinterpret_cast<const uint8_t*>(in + m * (unsigned(i) & mask)); };
    auto target = [&](int i) { return reinterpret_cast<uint8_t*>(out + m * size_t(i % kBlock)); };
    auto done = [&](int i, int count) {
        const int end = i + count;
        if (end % kBlock == 0 || end == w) TurnOutPacked(out, w, y0, rows, (end - 1) / kBlock * kBlock, end, pixels);
    };
    Sweep(n, w, r, s, feed, source, target, done);
}

// Whether every pixel of `cols` columns of h rows is opaque.
bool Opaque(const uint32_t* pixels, int w, size_t cols, int h) {
    uint32_t all = 0xFFFFFFFFu;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + size_t(y) * w;
        for (size_t x = 0; x < cols; ++x) all &= row[x];
    }
    return (all >> 24) == 255;
}

void Premultiply(uint32_t* pixels, int w, size_t cols, int h) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixels + size_t(y) * w;
        for (size_t x = 0; x < cols; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre((p >> 16) & 255) << 16 | pre((p >> 8) & 255) << 8 | pre(p & 255);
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

    // Kept between calls: the menu blurs a whole frame each time it opens.
    static thread_local Scratch scratch;
    static thread_local std::vector<uint8_t> bandBytes;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels);
    const size_t stride = size_t(w) * 4;
    // Premultiplying leaves an opaque pixel as it is, so each strip is
    // looked at just before its passes (which then find it in the cache) and
    // premultiplied only if it needs it.
    bool opaque = true;
    for (size_t x0 = 0; x0 < stride; x0 += kStripBytes) {
        const size_t nb = std::min(kStripBytes, stride - x0);
        if (!Opaque(pixels + x0 / 4, w, nb / 4, h)) {
            Premultiply(pixels + x0 / 4, w, nb / 4, h);
            opaque = false;
        }
        BoxDownThrice(bytes + x0, stride, bytes + x0, stride, nb, h, r, scratch);
    }
    uint32_t* const band = OnLine<uint32_t>(bandBytes, size_t(w) * kBand);
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int rows = std::min(kBand, h - y0);
        if (opaque && rows % kPackRows == 0) {
            BlurAcrossPacked(pixels, w, y0, rows, r, scratch);
            continue;
        }
        TurnIn(pixels, w, y0, rows, band);
        uint8_t* t = reinterpret_cast<uint8_t*>(band);
        const size_t n = size_t(rows) * 4;
        BoxDownThrice(t, n, t, n, n, w, r, scratch);
        TurnOut(band, w, y0, rows, pixels);
    }

    if (opaque) return;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        pixels[i] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
    }
}

}  // namespace render
