// Picture draws, fills and colour scaling on 0xAARRGGBB pixels.
#include "platform/software_renderer.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/gamex.h"
#include "platform/pixel_blend.h"

namespace render {
namespace {

KIT_VECTOR_CLONES void BlendRow(uint32_t* dst, const uint32_t* src, int n, Blend mode, bool opaque) {
    if (mode == Blend::Add)
        BlendAdd(dst, src, n, opaque);
    else if (opaque)
        BlendRuns<MixOpaque>(dst, src, n);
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

// Nearest samples along a row in 32.32 fixed point: the same pixels as
// Nearest for all but samples a hair from a pixel edge, at a fraction of the
// cost. False when the numbers are too large for it.
bool NearestFixed(const Source& s, double u, double du, double v, double dv, uint32_t* out, int n) {
    constexpr double kOne = 4294967296.0;
    const double reach = 1073741824.0;  // 2^30: far from overflow after n steps
    if (!(std::fabs(u) < reach && std::fabs(v) < reach && std::fabs(du) * n < reach && std::fabs(dv) * n < reach))
        return false;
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

// Bilinear over premultiplied values, transparent outside the picture's part,
// so edges fade over one pixel instead of stepping.
uint32_t Bilinear(const Source& s, double u, double v) {
    u -= 0.5;
    v -= 0.5;
    if (!(u > s.uMin - 1.0 && u < s.uMax && v > s.vMin - 1.0 && v < s.vMax)) return 0;
    const double fu = std::floor(u), fv = std::floor(v);
    const float wx = float(u - fu), wy = float(v - fv);
    const int64_t x0 = int64_t(fu), y0 = int64_t(fv);
    float acc[4] = {0, 0, 0, 0};
    const float weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    for (int k = 0; k < 4; ++k) {
        const int64_t x = x0 + (k & 1), y = y0 + (k >> 1);
        if (double(x) < s.uMin || double(x) >= s.uMax || double(y) < s.vMin || double(y) >= s.vMax) continue;
        const uint32_t p = s.pixels[(s.originY + y) * s.stride + s.originX + x];
        const float a = float(p >> 24) * weight[k];
        acc[0] += a;
        acc[1] += a * float((p >> 16) & 255);
        acc[2] += a * float((p >> 8) & 255);
        acc[3] += a * float(p & 255);
    }
    if (acc[0] <= 0.0f) return 0;
    auto channel = [&](float c) { return std::min(255u, uint32_t(c / acc[0] + 0.5f)); };
    const uint32_t a = std::min(255u, uint32_t(acc[0] + 0.5f));
    return a << 24 | channel(acc[1]) << 16 | channel(acc[2]) << 8 | channel(acc[3]);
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
    const double cx = L + w * 0.5, cy = T + h * 0.5;
    const double ex = std::fabs(w * 0.5 * c) + std::fabs(h * 0.5 * s);
    const double ey = std::fabs(w * 0.5 * s) + std::fabs(h * 0.5 * c);
    const double pad = b.subpixel ? 1.0 : 0.0;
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
    const bool straight = s == 0 && c == 1 && !b.subpixel && !b.mirrorX && w == sw && h == sh;
    const int n = x1 - x0;
    uint32_t* row = RowBuffer(size_t(n)).data();
    const int64_t targetW = target.GetWidth();

    for (int y = y0; y < y1; ++y) {
        uint32_t* dst = target.Pixels() + int64_t(y) * targetW + x0;
        const double dy = y + 0.5 - cy, dx0 = x0 + 0.5 - cx;
        double u0 = (dx0 * c + dy * s + w * 0.5) * ku, v0 = (-dx0 * s + dy * c + h * 0.5) * kv;
        if (b.mirrorX) u0 = sw - u0;
        if (b.mirrorY) v0 = sh - v0;
        if (straight) {
            // Whole pixels one to one: blend straight from the picture's row.
            if (!(v0 >= src.vMin && v0 < src.vMax)) continue;
            const int64_t ua = int64_t(std::floor(u0));
            const int64_t i0 = std::max<int64_t>(0, int64_t(src.uMin) - ua);
            const int64_t i1 = std::min<int64_t>(n, int64_t(src.uMax) - ua);
            if (i0 >= i1) continue;
            const uint32_t* from =
                pixels + (b.srcTop + int64_t(std::floor(v0))) * pw + b.srcLeft + ua + i0;
            if (tinted) {
                std::memcpy(row, from, size_t(i1 - i0) * 4);
                TintRow(row, int(i1 - i0), b.tintR, b.tintG, b.tintB, b.tintA);
                from = row;
            }
            BlendRow(dst + i0, from, int(i1 - i0), b.blend, opaque);
            continue;
        }
        // Only the part of the row whose samples can fall on the picture.
        const double margin = b.subpixel ? 1.0 : 0.0;
        int ua, ub, va, vb;
        Span(u0, du, src.uMin, src.uMax, margin, n, ua, ub);
        Span(v0, dv, src.vMin, src.vMax, margin, n, va, vb);
        const int i0 = std::max(ua, va), i1 = std::min(ub, vb);
        if (i0 >= i1) continue;
        if (b.subpixel) {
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
    if (a == 255) {
        for (int64_t y = y1; y < y2; ++y) std::fill_n(target.Pixels() + y * w + x1, n, colour);
        return;
    }
    uint32_t* row = RowBuffer(size_t(n)).data();
    std::fill_n(row, n, colour);
    for (int64_t y = y1; y < y2; ++y) BlendRow(target.Pixels() + y * w + x1, row, n, Blend::Alpha, opaque);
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
