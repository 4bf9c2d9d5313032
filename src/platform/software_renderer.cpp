// Picture draws, fills and colour scaling on 0xAARRGGBB pixels.
#include "platform/software_renderer.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/gamex.h"
#include "platform/picture_cache.h"
#include "platform/pixel_blend.h"
#include "platform/smooth_draw.h"

namespace render {
namespace {

KIT_VECTOR_CLONES void BlendRow(uint32_t* dst, const uint32_t* src, int n, Blend mode, bool opaque) {
    if (mode == Blend::Add)
        BlendAdd(dst, src, n, opaque);
    else if (opaque)
        BlendRuns<MixOpaque, true>(dst, src, n);
    else
        BlendRuns<MixStraight>(dst, src, n);
}

std::vector<uint32_t>& RowBuffer(size_t n) {
    static thread_local std::vector<uint32_t> row;
    if (row.size() < n) row.resize(n);
    return row;
}

// The pixels to sample from, and where inside the source rectangle they are.
struct Source {
    const uint32_t* pixels;
    int64_t stride;
    int64_t originX, originY;    // picture position of the rectangle's corner
    double uMin, uMax, vMin, vMax;  // the picture's part of the rectangle
};

// The bounds are whole and never negative, so once inside them truncation
// is the floor.
uint32_t Nearest(const Source& s, double u, double v) {
    if (!(u >= s.uMin && u < s.uMax && v >= s.vMin && v < s.vMax)) return 0;
    return s.pixels[(s.originY + int64_t(v)) * s.stride + s.originX + int64_t(u)];
}

// Whether stepping n times from (u, v) by (du, dv) stays well inside the
// range of 32.32 fixed point.
bool FixedReach(double u, double du, double v, double dv, int n) {
    const double reach = 1073741824.0;  // 2^30: far from overflow after n steps
    return std::fabs(u) < reach && std::fabs(v) < reach && std::fabs(du) * n < reach && std::fabs(dv) * n < reach;
}

// Nearest samples along a row in 32.32 fixed point: the same pixels as
// Nearest for all but samples a hair from a pixel edge, at a fraction of the
// cost. False when the numbers are too large for it.
bool NearestFixed(const Source& s, double u, double du, double v, double dv, uint32_t* out, int n) {
    constexpr double kOne = 4294967296.0;
    if (!FixedReach(u, du, v, dv, n)) return false;
    const int64_t uMin = int64_t(s.uMin), uMax = int64_t(s.uMax), vMin = int64_t(s.vMin), vMax = int64_t(s.vMax);
    int64_t fu = int64_t(std::floor(u * kOne)), fv = int64_t(std::floor(v * kOne));
    const int64_t su = int64_t(std::floor(du * kOne)), sv = int64_t(std::floor(dv * kOne));
    for (int i = 0; i < n; ++i, fu += su, fv += sv) {
        const int64_t x = fu >> 32, y = fv >> 32;
        const bool in = x >= uMin && x < uMax && y >= vMin && y < vMax;
        out[i] = in ? s.pixels[(s.originY + y) * s.stride + s.originX + x] : 0;
    }
    return true;
}

// Where each column of an unturned nearest draw samples: every row of it
// steps along u the same way, so the columns are worked out once per draw,
// as NearestFixed would, and a row is one look-up per pixel. Only the
// columns [first, last) fall on the picture.
struct Columns {
    std::vector<int32_t> offset;  // picture column of step i, plus the origin
    int first = 0, last = 0;
    bool valid = false;
};

Columns& ColumnBuffer() {
    static thread_local Columns columns;
    return columns;
}

void FindColumns(const Source& s, double u, double du, int i0, int i1, Columns& out) {
    constexpr double kOne = 4294967296.0;
    out.valid = FixedReach(u, du, 0.0, 0.0, i1 - i0);
    out.first = out.last = i0;
    if (!out.valid) return;
    if (out.offset.size() < size_t(i1)) out.offset.resize(size_t(i1));
    const int64_t uMin = int64_t(s.uMin), uMax = int64_t(s.uMax);
    int64_t fu = int64_t(std::floor(u * kOne));
    const int64_t su = int64_t(std::floor(du * kOne));
    bool seen = false;
    for (int i = i0; i < i1; ++i, fu += su) {
        const int64_t x = fu >> 32;
        if (x < uMin || x >= uMax) continue;
        // x moves one way only, so the columns on the picture are one run.
        if (!seen) out.first = i;
        seen = true;
        out.last = i + 1;
        out.offset[size_t(i)] = int32_t(s.originX + x);
    }
}

// The steps i in [first, last) of a row where a + i * step can lie in
// [lo - margin, hi + margin), with a step to spare each side; outside them
// nothing is drawn.
void Span(double a, double step, double lo, double hi, double margin, int n, int& first, int& last) {
    if (step == 0) {
        const bool in = a >= lo - margin && a < hi + margin;
        first = 0;
        last = in ? n : 0;
        return;
    }
    double t1 = (lo - a) / step, t2 = (hi - a) / step;
    if (t1 > t2) std::swap(t1, t2);
    const double pad = margin / std::fabs(step) + 1.0;
    // NaN fails both comparisons and leaves the row empty.
    const double f = std::floor(t1 - pad), l = std::ceil(t2 + pad);
    first = f > 0 ? (f < n ? int(f) : n) : 0;
    last = l > 0 ? (l < n ? int(l) : n) : 0;
}

// Four neighbours (left to right, top to bottom) mixed with 8-bit weights
// (wx, wy of 256) over premultiplied values. The sums fit 32 bits: the
// weights add up to 65536 and 255 x 255 x 65536 < 2^32.
uint32_t Mix4(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy) {
    const uint32_t px[4] = {p00, p10, p01, p11};
    const uint32_t weight[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    uint32_t a = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t wa = (px[k] >> 24) * weight[k];
        a += wa;
        r += wa * ((px[k] >> 16) & 255);
        g += wa * ((px[k] >> 8) & 255);
        b += wa * (px[k] & 255);
    }
    if (a == 0) return 0;
    const float inv = 1.0f / float(a);
    auto channel = [inv](uint32_t c) { return std::min(255u, uint32_t(float(c) * inv + 0.5f)); };
    return ((a + 32768) >> 16) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The same at the picture's edge: neighbours outside it are transparent, so
// edges fade over one pixel instead of stepping.
uint32_t Mix4Edge(const Source& s, int64_t x0, int64_t y0, uint32_t wx, uint32_t wy) {
    const int64_t uMin = int64_t(s.uMin), uMax = int64_t(s.uMax), vMin = int64_t(s.vMin), vMax = int64_t(s.vMax);
    uint32_t px[4];
    for (int k = 0; k < 4; ++k) {
        const int64_t x = x0 + (k & 1), y = y0 + (k >> 1);
        const bool in = x >= uMin && x < uMax && y >= vMin && y < vMax;
        px[k] = in ? s.pixels[(s.originY + y) * s.stride + s.originX + x] : 0;
    }
    return Mix4(px[0], px[1], px[2], px[3], wx, wy);
}

uint32_t Bilinear(const Source& s, double u, double v) {
    u -= 0.5;
    v -= 0.5;
    if (!(u > s.uMin - 1.0 && u < s.uMax && v > s.vMin - 1.0 && v < s.vMax)) return 0;
    const double fu = std::floor(u), fv = std::floor(v);
    return Mix4Edge(s, int64_t(fu), int64_t(fv), uint32_t((u - fu) * 256.0), uint32_t((v - fv) * 256.0));
}

// Bilinear samples along a row, stepping in 32.32 fixed point. Where all
// four neighbours are opaque (or all clear), which is most of a sprite, the
// mix is done in integers; only edge pixels take the general path.
bool BilinearFixed(const Source& s, double u, double du, double v, double dv, uint32_t* out, int n) {
    constexpr double kOne = 4294967296.0;
    if (!FixedReach(u, du, v, dv, n)) return false;
    const int64_t uMin = int64_t(s.uMin), uMax = int64_t(s.uMax), vMin = int64_t(s.vMin), vMax = int64_t(s.vMax);
    int64_t fu = int64_t(std::floor((u - 0.5) * kOne)), fv = int64_t(std::floor((v - 0.5) * kOne));
    const int64_t su = int64_t(std::floor(du * kOne)), sv = int64_t(std::floor(dv * kOne));
    for (int i = 0; i < n; ++i, fu += su, fv += sv) {
        const int64_t x = fu >> 32, y = fv >> 32;
        const uint32_t wx = uint32_t(fu >> 24) & 255, wy = uint32_t(fv >> 24) & 255;
        if (x < uMin || x + 1 >= uMax || y < vMin || y + 1 >= vMax) {
            // At or beyond the picture's edge: some neighbours are outside.
            out[i] = x < uMin - 1 || x >= uMax || y < vMin - 1 || y >= vMax ? 0 : Mix4Edge(s, x, y, wx, wy);
            continue;
        }
        const uint32_t* p = s.pixels + (s.originY + y) * s.stride + s.originX + x;
        const uint32_t p00 = p[0], p10 = p[1], p01 = p[s.stride], p11 = p[s.stride + 1];
        const uint32_t all = p00 & p10 & p01 & p11, any = p00 | p10 | p01 | p11;
        if ((any >> 24) == 0) {
            out[i] = 0;
        } else if ((all >> 24) == 255) {
            const uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy,
                           w11 = wx * wy;
            auto mix = [&](int shift) {
                const uint32_t c = ((p00 >> shift) & 255) * w00 + ((p10 >> shift) & 255) * w10 +
                                   ((p01 >> shift) & 255) * w01 + ((p11 >> shift) & 255) * w11;
                return (c + 32768) >> 16;
            };
            out[i] = 0xFF000000u | mix(16) << 16 | mix(8) << 8 | mix(0);
        } else {
            out[i] = Mix4(p00, p10, p01, p11, wx, wy);
        }
    }
    return true;
}

// Bilinear samples along a row from the premultiplied, bordered copy of the
// whole picture: the four neighbours of any sample that touches the picture
// are read without tests (the border is clear), and their premultiplied
// channels are the sums the straight mix needs, so the samples come out the
// same, to the bit, as BilinearFixed's. Each sum is at most
// 255 x 255 x 65536 < 2^32. Unturned, unscaled draws take the faster
// DrawWholeSmooth, which gives the same samples.
bool SmoothFixed(const Source& s, const SmoothPlanes& px, double u, double du, double v, double dv, uint32_t* out,
                 int n) {
    constexpr double kOne = 4294967296.0;
    if (!FixedReach(u, du, v, dv, n)) return false;
    const int64_t uMin = int64_t(s.uMin), uMax = int64_t(s.uMax), vMin = int64_t(s.vMin), vMax = int64_t(s.vMax);
    const int64_t stride = px.stride;
    int64_t fu = int64_t(std::floor((u - 0.5) * kOne)), fv = int64_t(std::floor((v - 0.5) * kOne));
    const int64_t su = int64_t(std::floor(du * kOne)), sv = int64_t(std::floor(dv * kOne));
    for (int i = 0; i < n; ++i, fu += su, fv += sv) {
        const int64_t x = fu >> 32, y = fv >> 32;
        if (x < uMin - 1 || x >= uMax || y < vMin - 1 || y >= vMax) {
            out[i] = 0;
            continue;
        }
        const uint32_t wx = uint32_t(fu >> 24) & 255, wy = uint32_t(fv >> 24) & 255;
        const uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
        const int64_t at = (s.originY + y) * stride + s.originX + x;
        auto sum = [&](const uint32_t* c) {
            const uint32_t* p = c + at;
            return uint32_t(p[0]) * w00 + uint32_t(p[1]) * w10 + uint32_t(p[stride]) * w01 +
                   uint32_t(p[stride + 1]) * w11;
        };
        const uint32_t* pa = px.a + at;
        if ((pa[0] | pa[1] | pa[stride] | pa[stride + 1]) == 0) {
            out[i] = 0;
        } else if ((pa[0] & pa[1] & pa[stride] & pa[stride + 1]) == 255) {
            // Opaque neighbours: their colours mixed in integers, as BilinearFixed does.
            auto mix = [&](const uint32_t* c) { return ((sum(c) / 255 + 32768) >> 16); };
            out[i] = 0xFF000000u | mix(px.r) << 16 | mix(px.g) << 8 | mix(px.b);
        } else {
            const uint32_t a = sum(px.a);
            if (a == 0) {  // the only ones with alpha have no weight
                out[i] = 0;
                continue;
            }
            const float inv = 1.0f / float(a);
            auto channel = [&](const uint32_t* c) { return std::min(255u, uint32_t(float(sum(c)) * inv + 0.5f)); };
            out[i] = ((a + 32768) >> 16) << 24 | channel(px.r) << 16 | channel(px.g) << 8 | channel(px.b);
        }
    }
    return true;
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Exact values at the quarter turns keep those draws pixel-exact.
void Turn(double degrees, double& c, double& s) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    if (a == 0.0) { c = 1; s = 0; }
    else if (a == 90.0) { c = 0; s = 1; }
    else if (a == 180.0) { c = -1; s = 0; }
    else if (a == 270.0) { c = 0; s = -1; }
    else {
        const double r = a * (std::numbers::pi / 180.0);
        c = std::cos(r);
        s = std::sin(r);
    }
}

}  // namespace

void Draw(ImageX& target, bool opaque, const Blit& b) {
    const ImageX* picture = b.source;
    if (!picture || picture->IsEmpty() || target.IsEmpty()) return;
    if (b.srcRight <= b.srcLeft || b.srcBottom <= b.srcTop) return;
    const int64_t pw = picture->GetWidth(), ph = picture->GetHeight();
    const int64_t clipL = std::max<int64_t>(b.srcLeft, 0), clipR = std::min<int64_t>(b.srcRight, pw);
    const int64_t clipT = std::max<int64_t>(b.srcTop, 0), clipB = std::min<int64_t>(b.srcBottom, ph);
    if (clipL >= clipR || clipT >= clipB) return;
    if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.width) || !std::isfinite(b.height) ||
        !std::isfinite(b.angleDegrees))
        return;
    if (DrawWholeSmooth(target, opaque, b)) return;

    double L = b.left, T = b.top, R = b.left + b.width, B = b.top + b.height;
    if (!b.subpixel) {
        L = std::floor(L + 0.5);
        T = std::floor(T + 0.5);
        R = std::floor(R + 0.5);
        B = std::floor(B + 0.5);
    }
    const double w = R - L, h = B - T;
    if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;

    double c, s;
    Turn(b.angleDegrees, c, s);
    const bool smooth = b.subpixel;
    const double cx = L + w * 0.5, cy = T + h * 0.5;
    const double ex = std::fabs(w * 0.5 * c) + std::fabs(h * 0.5 * s);
    const double ey = std::fabs(w * 0.5 * s) + std::fabs(h * 0.5 * c);
    const double pad = smooth ? 1.0 : 0.0;
    const double tw = target.GetWidth(), th = target.GetHeight();
    const int x0 = int(Clamp(std::floor(cx - ex) - pad, 0, tw)), x1 = int(Clamp(std::ceil(cx + ex) + pad, 0, tw));
    const int y0 = int(Clamp(std::floor(cy - ey) - pad, 0, th)), y1 = int(Clamp(std::ceil(cy + ey) + pad, 0, th));
    if (x0 >= x1 || y0 >= y1) return;

    // Drawing a picture into itself reads from a copy.
    std::vector<uint32_t> copy;
    const uint32_t* pixels = picture->Pixels();
    if (picture == &target) {
        copy.assign(pixels, pixels + pw * ph);
        pixels = copy.data();
    }
    const double sw = double(b.srcRight - b.srcLeft), sh = double(b.srcBottom - b.srcTop);
    const Source src{pixels, pw, b.srcLeft, b.srcTop, double(clipL - b.srcLeft), double(clipR - b.srcLeft),
                     double(clipT - b.srcTop), double(clipB - b.srcTop)};
    const double ku = sw / w, kv = sh / h;
    const double mu = b.mirrorX ? -1.0 : 1.0, mv = b.mirrorY ? -1.0 : 1.0;
    // Source coordinates of a pixel centre, and their step along a row.
    const double du = c * ku * mu, dv = -s * kv * mv;
    const bool tinted = (b.tintR & b.tintG & b.tintB & b.tintA) != 255;
    const bool straight = s == 0 && c == 1 && !smooth && !b.mirrorX && w == sw && h == sh;
    // Rows known to be wholly clear draw nothing, and wholly opaque ones
    // replace what is under them; only the rest are blended.
    const uint8_t* rowKinds = straight && picture != &target ? picture->RowKinds() : nullptr;
    // Smooth draws of a whole picture sample its premultiplied copy.
    const SmoothPlanes smoothPixels =
        smooth && picture != &target && clipL == 0 && clipT == 0 && clipR == pw && clipB == ph
            ? picture->Smooth()
            : SmoothPlanes{};
    const int n = x1 - x0;
    uint32_t* row = RowBuffer(size_t(n)).data();
    const int64_t targetW = target.GetWidth();
    uint32_t* targetPixels = target.Pixels();

    int uSpanFirst = 0, uSpanLast = 0;
    bool uSpanKnown = false;
    // Unturned nearest draws (scaled or mirrored) read their columns from a table.
    const bool byColumns = !smooth && s == 0 && !straight;
    Columns& columns = ColumnBuffer();
    bool columnsKnown = false;
    const uint8_t* kinds = byColumns && picture != &target ? picture->RowKinds() : nullptr;
    int64_t lastRow = -1;  // the picture row whose samples the row buffer holds
    if (straight) {
        // Whole pixels one to one: blend straight from the picture's rows.
        // Unturned, every row starts at the same u, so the part of the
        // picture's row to take is found once.
        const double dx0 = x0 + 0.5 - cx;
        const double u0 = (dx0 * c + (y0 + 0.5 - cy) * s + w * 0.5) * ku;
        const int64_t ua = int64_t(std::floor(u0));
        const int64_t i0 = std::max<int64_t>(0, int64_t(src.uMin) - ua);
        const int64_t i1 = std::min<int64_t>(n, int64_t(src.uMax) - ua);
        if (i0 >= i1) return;
        const bool copies = !tinted && b.blend == Blend::Alpha;
        for (int y = y0; y < y1; ++y) {
            uint32_t* dst = targetPixels + int64_t(y) * targetW + x0;
            const double dy = y + 0.5 - cy;
            double v0 = (-dx0 * s + dy * c + h * 0.5) * kv;
            if (b.mirrorY) v0 = sh - v0;
            if (!(v0 >= src.vMin && v0 < src.vMax)) continue;
            // v0 is not negative here, so truncation is the floor.
            const int64_t srcRow = b.srcTop + int64_t(v0);
            const uint32_t* from = pixels + srcRow * pw + b.srcLeft + ua + i0;
            if (rowKinds && rowKinds[srcRow] == PixelStore::kClear) continue;
            if (rowKinds && rowKinds[srcRow] == PixelStore::kOpaque && copies) {
                std::memcpy(dst + i0, from, size_t(i1 - i0) * 4);
                continue;
            }
            if (tinted) {
                std::memcpy(row, from, size_t(i1 - i0) * 4);
                TintRow(row, int(i1 - i0), b.tintR, b.tintG, b.tintB, b.tintA);
                from = row;
            }
            BlendRow(dst + i0, from, int(i1 - i0), b.blend, opaque);
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        uint32_t* dst = targetPixels + int64_t(y) * targetW + x0;
        const double dy = y + 0.5 - cy, dx0 = x0 + 0.5 - cx;
        double u0 = (dx0 * c + dy * s + w * 0.5) * ku, v0 = (-dx0 * s + dy * c + h * 0.5) * kv;
        if (b.mirrorX) u0 = sw - u0;
        if (b.mirrorY) v0 = sh - v0;
        // Only the part of the row whose samples can fall on the picture.
        // Unturned, every row starts at the same u: its part is found once.
        const double margin = smooth ? 1.0 : 0.0;
        if (!uSpanKnown) {
            Span(u0, du, src.uMin, src.uMax, margin, n, uSpanFirst, uSpanLast);
            uSpanKnown = s == 0;
        }
        const int ua = uSpanFirst, ub = uSpanLast;
        int va, vb;
        Span(v0, dv, src.vMin, src.vMax, margin, n, va, vb);
        const int i0 = std::max(ua, va), i1 = std::min(ub, vb);
        if (i0 >= i1) continue;
        if (byColumns) {
            // Unturned, v is the same along the row and i0 is the same in every row.
            if (!columnsKnown) FindColumns(src, u0 + i0 * du, du, i0, i1, columns);
            columnsKnown = true;
            const double v = v0 + i0 * dv;
            if (columns.valid && FixedReach(0.0, 0.0, v, 0.0, 0)) {
                const int64_t py = int64_t(std::floor(v * 4294967296.0)) >> 32;
                // Samples off the picture are clear and leave the target as it is.
                if (py < int64_t(src.vMin) || py >= int64_t(src.vMax) || columns.first >= columns.last) continue;
                const int64_t srcRow = src.originY + py;
                if (kinds && kinds[srcRow] == PixelStore::kClear) continue;
                const int c0 = columns.first, c1 = columns.last;
                // A row scaled up repeats the one before it: its samples are in the buffer already.
                if (srcRow != lastRow) {
                    const uint32_t* from = pixels + srcRow * pw;
                    const int32_t* offset = columns.offset.data();
                    for (int i = c0; i < c1; ++i) row[i] = from[offset[i]];
                    if (tinted) TintRow(row + c0, c1 - c0, b.tintR, b.tintG, b.tintB, b.tintA);
                    lastRow = srcRow;
                }
                BlendRow(dst + c0, row + c0, c1 - c0, b.blend, opaque);
                continue;
            }
            lastRow = -1;  // the row buffer is written below
        }
        const bool fromCopy =
            smoothPixels.a && SmoothFixed(src, smoothPixels, u0 + i0 * du, du, v0 + i0 * dv, dv, row + i0, i1 - i0);
        if (fromCopy) {
            // the samples are in the row
        } else if (smooth) {
            if (!BilinearFixed(src, u0 + i0 * du, du, v0 + i0 * dv, dv, row + i0, i1 - i0))
                for (int i = i0; i < i1; ++i) row[i] = Bilinear(src, u0 + i * du, v0 + i * dv);
        } else if (!NearestFixed(src, u0 + i0 * du, du, v0 + i0 * dv, dv, row + i0, i1 - i0)) {
            for (int i = i0; i < i1; ++i) row[i] = Nearest(src, u0 + i * du, v0 + i * dv);
        }
        if (tinted) TintRow(row + i0, i1 - i0, b.tintR, b.tintG, b.tintB, b.tintA);
        BlendRow(dst + i0, row + i0, i1 - i0, b.blend, opaque);
    }
}

void Fill(ImageX& target, bool opaque, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour) {
    if (target.IsEmpty()) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int64_t w = target.GetWidth(), h = target.GetHeight();
    x1 = std::clamp<int64_t>(x1, 0, w);
    x2 = std::clamp<int64_t>(x2, 0, w);
    y1 = std::clamp<int64_t>(y1, 0, h);
    y2 = std::clamp<int64_t>(y2, 0, h);
    if (x1 >= x2 || y1 >= y2) return;
    const uint32_t a = colour >> 24;
    if (a == 0) return;
    const int n = int(x2 - x1);
    uint32_t* pixels = target.Pixels();
    if (a == 255) {
        for (int64_t y = y1; y < y2; ++y) std::fill_n(pixels + y * w + x1, n, colour);
        return;
    }
    uint32_t* row = RowBuffer(size_t(n)).data();
    std::fill_n(row, n, colour);
    for (int64_t y = y1; y < y2; ++y) BlendRow(pixels + y * w + x1, row, n, Blend::Alpha, opaque);
}

void Clear(ImageX& target, bool opaque) {
    if (target.IsEmpty()) return;
    std::fill_n(target.Pixels(), int64_t(target.GetWidth()) * target.GetHeight(), opaque ? 0xFF000000u : 0u);
}

void ScaleColors(uint32_t* pixels, int64_t n, float r, float g, float b) {
    // NaN and negative factors count as 0; huge ones saturate.
    auto factor = [](float f) { return f > 0.0f ? std::min(f, 256.0f) : 0.0f; };
    const float fr = factor(r), fg = factor(g), fb = factor(b);
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t cr = uint32_t(std::min(255.0f, float((p >> 16) & 255) * fr + 0.5f));
        const uint32_t cg = uint32_t(std::min(255.0f, float((p >> 8) & 255) * fg + 0.5f));
        const uint32_t cb = uint32_t(std::min(255.0f, float(p & 255) * fb + 0.5f));
        pixels[i] = (p & 0xFF000000u) | cr << 16 | cg << 8 | cb;
    }
}

}  // namespace render
