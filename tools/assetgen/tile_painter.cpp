#include "tile_painter.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace assetgen {

using namespace art;

namespace {

constexpr int kTile = 64;

double Hash(int x, int y, unsigned seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0x1000000);
}

// Value noise whose lattice wraps every `cells` cells across one tile, so it
// repeats seamlessly from tile to tile. A variant redraws the lattice points
// inside the tile and keeps those on its borders, so every variant joins
// every other one.
double TileNoise(double x, double y, int cells, unsigned seed, int variant = 0) {
    double s = double(kTile) / cells;
    double fx = x / s, fy = y / s;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int a, int b) {
        a = ((a % cells) + cells) % cells;
        b = ((b % cells) + cells) % cells;
        return Hash(a, b, a == 0 || b == 0 ? seed : seed + unsigned(variant) * 7919u);
    };
    double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

uint32_t Pack(Rgb c) {
    auto b = [](double v) { return uint32_t(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
    return 0xFF000000u | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}


struct Look {
    Rgb fill, rim, top, topShade;
    bool snowTop;  // a layer of snow on top faces (ground) or a frost line (ice)
};

Look LookOf(const TilesetManifest& m, const std::string& material) {
    if (material == "ice") return {m.Colour("ice"), m.Colour("iceDeep"), m.Colour("snow"), m.Colour("snowShade"), false};
    return {m.Colour("ground"), m.Colour("groundDark"), m.Colour("snow"), m.Colour("snowShade"), true};
}

// The surface top band of a face along a path that has been set up as a line:
// strokes it wide and clipped to the solid region.
void StrokeBand(cairo_t* cr, double width, Rgb c, double alpha = 1.0) {
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
}

void BlobRegion(cairo_t* cr, bool n, bool e, bool s, bool w, double r) {
    // Rounded where two open sides meet.
    cairo_new_path(cr);
    if (n && w) cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI); else cairo_move_to(cr, 0, 0);
    if (n && e) cairo_arc(cr, kTile - r, r, r, 1.5 * M_PI, 2 * M_PI); else cairo_line_to(cr, kTile, 0);
    if (s && e) cairo_arc(cr, kTile - r, kTile - r, r, 0, 0.5 * M_PI); else cairo_line_to(cr, kTile, kTile);
    if (s && w) cairo_arc(cr, r, kTile - r, r, 0.5 * M_PI, M_PI); else cairo_line_to(cr, 0, kTile);
    cairo_close_path(cr);
}

void PaintBlob(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    bool n = !(e.mask & 1), east = !(e.mask & 4), s = !(e.mask & 16), w = !(e.mask & 64);
    const double r = 12, band = 5;
    Look look = LookOf(m, e.material);
    cairo_save(cr);
    BlobRegion(cr, n, east, s, w, r);
    cairo_clip_preserve(cr);
    cairo_pattern_t* tex = MaterialPattern(m, e.material, seed, e.variant);
    cairo_set_source(cr, tex);
    cairo_fill(cr);
    cairo_pattern_destroy(tex);

    // Side and bottom rims, darker; each stops flush at a closed side so the
    // neighbour's rim continues it.
    auto sideRim = [&](double x0, double y0, double x1, double y1) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        StrokeBand(cr, band, look.rim);
    };
    if (east) sideRim(kTile, 0, kTile, kTile);
    if (w) sideRim(0, 0, 0, kTile);
    if (s) sideRim(0, kTile, kTile, kTile);
    // Rounded corners get their rim along the arc.
    auto cornerRim = [&](double cx, double cy, double a0) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a0 + 0.5 * M_PI);
        StrokeBand(cr, band, look.rim);
    };
    if (s && east) cornerRim(kTile - r, kTile - r, 0);
    if (s && w) cornerRim(r, kTile - r, 0.5 * M_PI);
    if (!n || look.snowTop) {
        if (n && w) cornerRim(r, r, M_PI);
        if (n && east) cornerRim(kTile - r, r, 1.5 * M_PI);
    }
    // Inner corners: a quarter of rim where two solid sides meet an open corner.
    auto inner = [&](double cx, double cy) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, band, 0, 2 * M_PI);
        SetColour(cr, look.rim);
        cairo_fill(cr);
    };
    if ((e.mask & 1) && (e.mask & 4) && !(e.mask & 2)) inner(kTile, 0);
    if ((e.mask & 4) && (e.mask & 16) && !(e.mask & 8)) inner(kTile, kTile);
    if ((e.mask & 16) && (e.mask & 64) && !(e.mask & 32)) inner(0, kTile);
    if ((e.mask & 64) && (e.mask & 1) && !(e.mask & 128)) inner(0, 0);

    if (n) {
        if (look.snowTop) {
            // A snow layer with a wavy lower edge and a shaded underside.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, -2);
                for (int x = 0; x <= kTile; x += 2) cairo_line_to(cr, x, kSnowDepth - SnowWave(0) + SnowWave(x) + (pass == 0 ? kSnowShadeDepth - kSnowDepth : 0));
                cairo_line_to(cr, kTile, -2);
                cairo_close_path(cr);
                SetColour(cr, pass == 0 ? look.topShade : look.top);
                cairo_fill(cr);
            }
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, kTile, 0);
            StrokeBand(cr, 3, look.top, 0.9);
            if (w) cornerRim(r, r, M_PI);
            if (east) cornerRim(kTile - r, r, 1.5 * M_PI);
        }
    }
    cairo_restore(cr);
    // An ink line along open sides keeps shapes readable against the sky.
    cairo_save(cr);
    BlobRegion(cr, n, east, s, w, r);
    cairo_clip(cr);
    cairo_new_path(cr);
    if (n) { cairo_move_to(cr, 0, 0); cairo_line_to(cr, kTile, 0); }
    if (east) { cairo_move_to(cr, kTile, 0); cairo_line_to(cr, kTile, kTile); }
    if (s) { cairo_move_to(cr, 0, kTile); cairo_line_to(cr, kTile, kTile); }
    if (w) { cairo_move_to(cr, 0, 0); cairo_line_to(cr, 0, kTile); }
    if (n && w) { cairo_new_sub_path(cr); cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI); }
    if (n && east) { cairo_new_sub_path(cr); cairo_arc(cr, kTile - r, r, r, 1.5 * M_PI, 2 * M_PI); }
    if (s && east) { cairo_new_sub_path(cr); cairo_arc(cr, kTile - r, kTile - r, r, 0, 0.5 * M_PI); }
    if (s && w) { cairo_new_sub_path(cr); cairo_arc(cr, r, kTile - r, r, 0.5 * M_PI, M_PI); }
    StrokeBand(cr, 1.2, palette::kInk, 0.8);
    cairo_restore(cr);
}

void PaintSlope(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    Look look = LookOf(m, e.material);
    // Corners of the filled half, the first two being the open diagonal.
    double pts[3][2];
    bool floor = e.kind == 20 || e.kind == 24;
    switch (e.kind) {
        case 20: pts[0][0] = 0; pts[0][1] = 0; pts[1][0] = kTile; pts[1][1] = kTile; pts[2][0] = 0; pts[2][1] = kTile; break;
        case 24: pts[0][0] = kTile; pts[0][1] = 0; pts[1][0] = 0; pts[1][1] = kTile; pts[2][0] = kTile; pts[2][1] = kTile; break;
        case 16: pts[0][0] = kTile; pts[0][1] = 0; pts[1][0] = 0; pts[1][1] = kTile; pts[2][0] = 0; pts[2][1] = 0; break;
        default: pts[0][0] = 0; pts[0][1] = 0; pts[1][0] = kTile; pts[1][1] = kTile; pts[2][0] = kTile; pts[2][1] = 0; break;
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* tex = MaterialPattern(m, e.material, seed);
    cairo_set_source(cr, tex);
    cairo_fill(cr);
    cairo_pattern_destroy(tex);
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    // The bands are as deep, measured straight down, as a flat top's at the
    // tile's edge, so a slope's snow runs on into the flat ground it meets.
    if (floor && look.snowTop) {
        StrokeBand(cr, kSnowShadeDepth / M_SQRT2, look.topShade);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[1][0], pts[1][1]);
        StrokeBand(cr, kSnowDepth / M_SQRT2, look.top);
    } else if (floor) {
        StrokeBand(cr, 3 / M_SQRT2, look.top, 0.9);
    } else {
        StrokeBand(cr, 5, look.rim);
    }
    cairo_restore(cr);
    // The ink line straddles the diagonal, clipped only by the tile: clipped
    // to the filled half it would thin to nothing at each corner and leave a
    // gap in the line between two slope tiles.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    StrokeBand(cr, 0.85, palette::kInk, 0.8);
    cairo_restore(cr);
}

void Chevron(cairo_t* cr, double cx, double cy, double dx, double dy, double size) {
    // Points along (dx, dy).
    double px = -dy, py = dx;
    cairo_move_to(cr, cx - dx * size + px * size, cy - dy * size + py * size);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx - dx * size - px * size, cy - dy * size - py * size);
}

void Plank(cairo_t* cr, const TilesetManifest& m, double x, double y, double w, double h, bool snow) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, m.Colour("wood"));
    cairo_fill(cr);
    // Grain lines that repeat every tile.
    for (double g = y + 3; g < y + h - 1; g += 4) {
        cairo_move_to(cr, x, g);
        cairo_line_to(cr, x + w, g);
    }
    cairo_set_line_width(cr, 1);
    SetColour(cr, Shade(m.Colour("wood"), -0.35), 0.7);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 0.6, y + 0.6, w - 1.2, h - 1.2);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, palette::kInk, 0.8);
    cairo_stroke(cr);
    if (snow) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 1);
        for (double px = x; px <= x + w; px += 2) cairo_line_to(cr, px, y - 3 + SnowWave(px) * 0.5);
        cairo_line_to(cr, x + w, y + 3);
        cairo_line_to(cr, x, y + 3);
        cairo_close_path(cr);
        SetColour(cr, m.Colour("snow"));
        cairo_fill(cr);
    }
}

void PaintOneWay(cairo_t* cr, const TileEntry& e, const TilesetManifest& m) {
    Rgb arrow = m.Colour("glow");
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (e.kind) {
        case 132:  // a ledge to stand on, jumped through from below
            Plank(cr, m, 0, 4, kTile, 12, true);
            for (double x = 6; x < kTile; x += 16) {
                cairo_move_to(cr, x, 16);
                cairo_line_to(cr, x + 3, 24 + 4 * Hash(int(x), 1, 7));
                cairo_line_to(cr, x + 6, 16);
            }
            SetColour(cr, m.Colour("ice"), 0.9);
            cairo_fill(cr);
            break;
        case 136:  // stops a rising player; a falling one drops through
            Plank(cr, m, 0, 50, kTile, 12, false);
            for (double x : {16.0, 48.0}) Chevron(cr, x, 44, 0, 1, 6);
            SetColour(cr, arrow, 0.7);
            cairo_stroke(cr);
            break;
        case 140:  // a wall at the right edge, passed going right
            Plank(cr, m, 52, 0, 12, kTile, false);
            for (double y : {16.0, 48.0}) Chevron(cr, 44, y, 1, 0, 6);
            SetColour(cr, arrow, 0.7);
            cairo_stroke(cr);
            break;
        default:  // 160: a wall at the left edge, passed going left
            Plank(cr, m, 0, 0, 12, kTile, false);
            for (double y : {16.0, 48.0}) Chevron(cr, 20, y, -1, 0, 6);
            SetColour(cr, arrow, 0.7);
            cairo_stroke(cr);
            break;
    }
}

void PaintPeg(cairo_t* cr, const TilesetManifest& m) {
    // The hook point is at (32, 11): the umbrella's crook catches the top of a
    // big golden ring hung from a plate, bright and haloed so a peg is seen
    // from across the screen against any rock or sky.
    const double cx = 32, cy = 22, r = 11;
    Rgb g = m.Colour("glow");
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 32);
    cairo_pattern_add_color_stop_rgba(glow, 0, g.r, g.g, g.b, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, g.r, g.g, g.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, g.r, g.g, g.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_new_path(cr);
    RoundedRectPath(cr, 20, 0, 24, 6, 2);
    FillOutlined(cr, m.Colour("metal"), 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    SetColour(cr, palette::kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColour(cr, palette::kGold);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 1.05 * M_PI, 1.45 * M_PI);
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kSnow, 0.9);
    cairo_stroke(cr);
    // A glint that catches the eye.
    StarPath(cr, cx + 9, cy - 9, 5, 1.4, 4, 0);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
}

// One ice block for the breakable strip, cracked to `stage` of 5.
void BreakFrame(cairo_t* cr, const TilesetManifest& m, int stage, unsigned seed) {
    Rgb ice = m.Colour("ice"), deep = m.Colour("iceDeep");
    auto block = [&] {
        cairo_new_path(cr);
        RoundedRectPath(cr, 2, 2, kTile - 4, kTile - 4, 6);
    };
    if (stage < 5) {
        block();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kTile, kTile);
        cairo_pattern_add_color_stop_rgb(g, 0, Shade(ice, 0.3).r, Shade(ice, 0.3).g, Shade(ice, 0.3).b);
        cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 2);
        SetColour(cr, palette::kInk);
        cairo_stroke(cr);
        // The diamond mark: only the diamond tip breaks this block.
        cairo_new_path(cr);
        cairo_move_to(cr, 32, 20);
        cairo_line_to(cr, 42, 32);
        cairo_line_to(cr, 32, 44);
        cairo_line_to(cr, 22, 32);
        cairo_close_path(cr);
        SetColour(cr, palette::kSnow, 0.55);
        cairo_fill(cr);
        Highlight(cr, 14, 12, 6, 3, 0.6);
        // Cracks radiate from the heart of the block: the same picture is
        // mirrored for a hit from the right and turned for a hit from above.
        // Frame 0 is also the block at rest: no cracks yet.
        int branches = stage == 0 ? 0 : 2 + stage * 2;
        for (int b = 0; b < branches; ++b) {
            Scatter s(seed + b * 31);  // each crack grows the same way in every frame
            double heading = b * 2 * M_PI / branches + s.Range(-0.3, 0.3);
            double x = 32, y = 32, reach = 8 + stage * 6.0;
            cairo_move_to(cr, x, y);
            for (double run = 0; run < reach;) {
                double step = s.Range(4, 7), turn = heading + s.Range(-0.5, 0.5);
                run += step;
                x += std::cos(turn) * step;
                y += std::sin(turn) * step;
                cairo_line_to(cr, std::fmin(std::fmax(x, 4), kTile - 4), std::fmin(std::fmax(y, 4), kTile - 4));
            }
        }
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, palette::kSnow, 0.95);
        cairo_stroke(cr);
        return;
    }
    // Last frame: shards flying apart.
    Scatter s(seed + 9);
    for (int i = 0; i < 8; ++i) {
        double cx = 12 + (i % 3) * 20 + s.Range(-4, 4), cy = 12 + (i / 3) * 20 + s.Range(-4, 4), r = s.Range(7, 11);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r, cy);
        cairo_line_to(cr, cx + s.Range(-2, 3), cy - r);
        cairo_line_to(cr, cx + r, cy + s.Range(-2, 4));
        cairo_close_path(cr);
        SetColour(cr, Shade(ice, 0.2), 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, palette::kInk, 0.7);
        cairo_stroke(cr);
    }
}

void PaintBreakable(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    for (int f = 0; f < e.frames; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, f * kTile, 0, kTile, kTile);
        cairo_clip(cr);
        cairo_translate(cr, f * kTile, 0);
        int stage = e.frames > 1 ? (f * 5 + (e.frames - 2)) / (e.frames - 1) : 0;
        BreakFrame(cr, m, f == e.frames - 1 ? 5 : std::min(stage, 4), seed);
        cairo_restore(cr);
    }
}

void PaintCrumbling(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    // Sixteen chunks of packed snow and stone; each starts to fall at its own frame.
    Scatter s(seed);
    int start[16];
    for (int& v : start) v = int(s.Range(1, e.frames - 2.0));
    Rgb chunk = Mix(m.Colour("snowShade"), m.Colour("ground"), 0.5);
    for (int f = 0; f < e.frames; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, f * kTile, 0, kTile, kTile);
        cairo_clip(cr);
        cairo_translate(cr, f * kTile, 0);
        for (int i = 0; i < 16; ++i) {
            int cx = i % 4, cy = i / 4;
            double t = f - start[i];
            double dy = t > 0 ? t * t * 1.6 : 0;
            double alpha = t > 0 ? std::fmax(0.0, 1.0 - t / 4.0) : 1.0;
            double jitter = (f > 0 && t <= 0) ? (Hash(i, f, seed) - 0.5) * 1.5 : 0;
            if (alpha <= 0) continue;
            cairo_new_path(cr);
            RoundedRectPath(cr, cx * 16 + 0.5 + jitter, cy * 16 + 0.5 + dy, 15, 15, 3);
            cairo_set_source_rgba(cr, chunk.r, chunk.g, chunk.b, alpha);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            SetColour(cr, Shade(m.Colour("groundDark"), -0.2), alpha);
            cairo_stroke(cr);
            if (cy == 0) {  // snow on the top row
                cairo_rectangle(cr, cx * 16 + 1 + jitter, 0.5 + dy, 14, 5);
                SetColour(cr, m.Colour("snow"), alpha);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
}

}  // namespace

cairo_pattern_t* MaterialPattern(const TilesetManifest& m, const std::string& material, unsigned seed,
                                 int variant) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
    cairo_surface_flush(surf);
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf));
    int stride = cairo_image_surface_get_stride(surf) / 4;
    bool ice = material == "ice";
    bool wall = material == "wall";
    Rgb base = ice ? m.Colour("ice") : m.Colour("ground");
    Rgb dark = ice ? m.Colour("iceDeep") : m.Colour("groundDark");
    if (wall) {
        base = Mix(m.Colour("groundDark"), palette::kNight, 0.35);
        dark = Mix(m.Colour("groundDark"), palette::kInk, 0.6);
    }
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double n = 0.6 * TileNoise(x, y, 8, seed, variant) + 0.4 * TileNoise(x, y, 16, seed + 1, variant);
            Rgb c;
            if (ice) {
                // Diagonal streaks: x + y wraps with the tile, so they join up.
                double streak = 0.5 + 0.5 * std::sin((x + y) * 2 * M_PI / 32.0 + 2.5 * TileNoise(x, y, 4, seed + 9, variant));
                c = Mix(dark, base, 0.45 + 0.35 * n + 0.2 * streak * streak * streak);
            } else {
                double strata = 0.5 + 0.5 * std::sin(y * 2 * M_PI / 16.0 + 3 * TileNoise(x, y, 4, seed + 2, variant));
                c = Mix(dark, base, 0.35 + 0.45 * n + 0.2 * strata);
            }
            px[y * stride + x] = Pack(c);
        }
    // Pebbles, kept clear of the tile's borders so none is cut at a seam.
    cairo_surface_mark_dirty(surf);
    if (ice && variant > 0) {  // trapped air bubbles
        cairo_t* cr = cairo_create(surf);
        Scatter s(seed + 5 + unsigned(variant) * 101);
        for (int i = 0; i < 3 + variant % 4; ++i) {
            cairo_arc(cr, s.Range(8, 56), s.Range(8, 56), s.Range(1.5, 3.5), 0, 2 * M_PI);
            SetColour(cr, palette::kSnow, 0.45);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
    }
    if (!ice) {
        cairo_t* cr = cairo_create(surf);
        Scatter s(seed + 3 + unsigned(variant) * 101);
        const int pebbles = 3 + (variant * 5 + 2) % 4;
        for (int i = 0; i < pebbles; ++i) {
            double cx = s.Range(8, 56), cy = s.Range(8, 56), r = s.Range(2, 4.5);
            EllipsePath(cr, cx, cy, r * 1.3, r);
            SetColour(cr, Mix(dark, base, 0.25));
            cairo_fill(cr);
            EllipsePath(cr, cx - r * 0.3, cy - r * 0.3, r * 0.5, r * 0.35);
            SetColour(cr, Shade(base, 0.25), 0.6);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_for_surface(surf);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_surface_destroy(surf);
    return p;
}

bool BlockArtKnown(const std::string& art) {
    for (const char* known : {"blob", "slope", "oneway", "peg", "breakable", "crumbling"})
        if (art == known) return true;
    return false;
}

int TilePictureWidth(const TileEntry& e) { return kTile * (e.block ? e.frames : 1); }

bool PaintTile(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    if (e.art == "blob") PaintBlob(cr, e, m, seed);
    else if (e.art == "slope") PaintSlope(cr, e, m, seed);
    else if (e.art == "oneway") PaintOneWay(cr, e, m);
    else if (e.art == "peg") PaintPeg(cr, m);
    else if (e.art == "breakable") PaintBreakable(cr, e, m, seed + e.index);
    else if (e.art == "crumbling") PaintCrumbling(cr, e, m, seed + e.index);
    else {
        std::fprintf(stderr, "assetgen: manifest line %d: unknown block art '%s'\n", e.line, e.art.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
