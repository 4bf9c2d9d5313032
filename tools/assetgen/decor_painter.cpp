// Decorations of the tilesets: snow, icicles, rocks, plants, signs, crystals
// and back walls, each drawn inside one 64 x 64 tile.
#include "tile_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace assetgen {

using namespace art;

namespace {

constexpr int kTile = 64;

// Both periods, 32 and 64, divide the tile width, so the value at x = 0 and x = 64 is the same.
// With a = 2.2 that is 1.32 * sin(2), about 1.2, which puts a drift's sides at a height of 8.2.
// The swing stays within 1.6 * a, or 3.52, so a base height of 7 never drops to zero.
double Wave(double x, double a) { return a * std::sin(x * 2 * M_PI / 32) + a * 0.6 * std::sin(x * 2 * M_PI / 64 + 2); }

// A drift of snow resting on the ground below the tile. Its height at the
// tile's sides is the same in every drift, so drifts run on from tile to tile;
// an end that meets no drift (a ledge's edge, the top or foot of a slope)
// tapers away instead of stopping in a cliff.
void SnowCap(cairo_t* cr, const TilesetManifest& m, bool tufts, bool endLeft = false, bool endRight = false) {
    // Smoothstep over the distance from an end: 0 up to 2 units in, one half at 12, and 1 from 22
    // units on, with no kink at either limit.
    auto taper = [](double d) {
        double t = std::clamp((d - 2) / 20, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kTile);
    // The step has to divide the tile width, so that the last point lands exactly on x = 64, where
    // the next tile's drift begins.
    for (int x = 0; x <= kTile; x += 2) {
        double h = 7 + Wave(x, 2.2);
        // The distance is measured from the end being tapered, x for the left and kTile - x for
        // the right. With both set, the drift becomes a mound that is full height only in the
        // middle.
        if (endLeft) h *= taper(x);
        if (endRight) h *= taper(kTile - x);
        cairo_line_to(cr, x, kTile - h);
    }
    cairo_line_to(cr, kTile, kTile);
    cairo_close_path(cr);
    SetColour(cr, m.Colour("snow"));
    cairo_fill(cr);
    if (tufts) {
        for (double x : {14.0, 40.0}) {
            EllipsePath(cr, x, kTile - 9, 9, 6);
            SetColour(cr, m.Colour("snow"));
            cairo_fill(cr);
            EllipsePath(cr, x + 2, kTile - 6, 7, 3);
            SetColour(cr, m.Colour("snowShade"), 0.6);
            cairo_fill(cr);
        }
    }
}

void Frost(cairo_t* cr, const TilesetManifest& m) {
    // The seed is fixed, so frost looks the same on every tile and ignores the seed handed to the
    // painters.
    Scatter s(41);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        double x = s.Range(4, 60), h = s.Range(5, 12);
        cairo_move_to(cr, x, kTile);
        cairo_line_to(cr, x + s.Range(-3, 3), kTile - h);
    }
    // All nine blades are gathered into one path and stroked once. Stroked singly, the 0.85
    // opacity would add up where blades cross and leave brighter spots.
    cairo_set_line_width(cr, 2);
    SetColour(cr, m.Colour("snow"), 0.85);
    cairo_stroke(cr);
}

void Icicles(cairo_t* cr, const TilesetManifest& m, int count, double longest, unsigned seed) {
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        // Each icicle gets an equal slot of the middle 52 units and sits in its centre, shifted by
        // up to 3. Five icicles have centres at 11.2, 21.6, 32, 42.4 and 52.8. At the extremes a
        // root of half width 7 still lies between 1.2 and 62.8, inside the tile.
        double x = 6 + (kTile - 12) * (i + 0.5) / count + s.Range(-3, 3);
        // The shortest icicle is 45% of the longest allowed: 11.7 to 26 for "icicles", 20.7 to 46
        // for "icicles2".
        double w = s.Range(4, 7), len = s.Range(longest * 0.45, longest);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, 0);
        cairo_line_to(cr, x + w, 0);
        cairo_line_to(cr, x + 0.5, len);
        cairo_close_path(cr);
        FillOutlined(cr, m.Colour("ice"), 1.2);
        cairo_move_to(cr, x - w * 0.4, 2);
        cairo_line_to(cr, x, len * 0.7);
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, palette::kSnow, 0.7);
        cairo_stroke(cr);
    }
    // The strip of snow comes last because it covers the flat, outlined roots along the tile's top
    // edge.
    cairo_rectangle(cr, 0, 0, kTile, 3);
    SetColour(cr, m.Colour("snow"));
    cairo_fill(cr);
}

void Rock(cairo_t* cr, const TilesetManifest& m, bool big) {
    // The centre moves with the size to keep the stone inside the tile: the small one spans x 10
    // to 46, the big one 8 to 60.
    double w = big ? 26 : 18, h = big ? 22 : 14, cx = big ? 34 : 28;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, kTile);
    cairo_curve_to(cr, cx - w, kTile - h, cx - w * 0.3, kTile - h * 1.2, cx + w * 0.2, kTile - h);
    cairo_curve_to(cr, cx + w, kTile - h * 0.8, cx + w, kTile - h * 0.3, cx + w, kTile);
    cairo_close_path(cr);
    FillOutlined(cr, Mix(m.Colour("ground"), Hex(0x8890A0), 0.5), 2);
    EllipsePath(cr, cx - w * 0.2, kTile - h * 0.95, w * 0.6, 3.5);
    SetColour(cr, m.Colour("snow"));
    cairo_fill(cr);
}

void Shrub(cairo_t* cr, const TilesetManifest& m) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Scatter s(7);
    for (int i = 0; i < 7; ++i) {
        // Screen y grows downwards, so -pi/2 points straight up. A lean of up to 1 radian keeps
        // every twig rising, and the greatest length, 30, reaches about 25 units sideways, from x
        // 7 to 57 at most.
        double a = -M_PI / 2 + s.Range(-1.0, 1.0), len = s.Range(18, 30);
        cairo_move_to(cr, 32, kTile - 2);
        cairo_line_to(cr, 32 + std::cos(a) * len, kTile - 2 + std::sin(a) * len);
    }
    cairo_set_line_width(cr, 4.5);
    SetColour(cr, palette::kInk);
    // The path is kept for a second, thinner stroke. The ink is 4.5 wide and the twig 2.5, which
    // leaves an outline of 1 unit on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, Mix(m.Colour("accent"), m.Colour("wood"), 0.5));
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        EllipsePath(cr, s.Range(16, 48), s.Range(34, 52), 4, 2.5);
        SetColour(cr, m.Colour("snow"));
        cairo_fill(cr);
    }
}

void Pine(cairo_t* cr, const TilesetManifest& m) {
    cairo_rectangle(cr, 29, kTile - 12, 6, 12);
    SetColour(cr, m.Colour("wood"));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers run from y 6 to 28, 20 to 42 and 34 to 56, with half widths 10, 16 and 22.
        // Each one overlaps the tier above by 8 units and is painted over its foot, so the order
        // must stay top to bottom. The lowest also hides the upper 4 units of the trunk.
        double top = 6 + tier * 14, bottom = top + 22, half = 10 + tier * 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 32, top);
        cairo_line_to(cr, 32 + half, bottom);
        cairo_line_to(cr, 32 - half, bottom);
        cairo_close_path(cr);
        FillOutlined(cr, m.Colour("accent"), 1.8);
        cairo_new_path(cr);
        cairo_move_to(cr, 32, top + 1);
        // Half way down the 22 unit tier its edge is at half * 0.5, so the right corner of the
        // snow lies on the edge. The left corner, at 0.6, hangs slightly over: on the lowest tier
        // it is 13.2 from the middle where the edge is at 12.
        cairo_line_to(cr, 32 + half * 0.5, top + 11);
        cairo_line_to(cr, 32 - half * 0.6, top + 12);
        cairo_close_path(cr);
        SetColour(cr, m.Colour("snow"), 0.9);
        cairo_fill(cr);
    }
}

void Sign(cairo_t* cr, const TilesetManifest& m, bool up) {
    // The post goes first, since the board painted next has to cover its top, from y 26 to 32.
    cairo_rectangle(cr, 29, 26, 6, 38);
    SetColour(cr, m.Colour("wood"));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kInk);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 10, 10, 44, 22, 4);
    FillOutlined(cr, Shade(m.Colour("wood"), 0.15), 2);
    cairo_new_path(cr);
    // Both arrows are drawn point by point to fit the board, which spans x 10 to 54 and y 10 to
    // 32. The second one points right; a sign for another direction needs its own outline.
    if (up) {
        cairo_move_to(cr, 32, 13);
        cairo_line_to(cr, 40, 21);
        cairo_line_to(cr, 35, 21);
        cairo_line_to(cr, 35, 29);
        cairo_line_to(cr, 29, 29);
        cairo_line_to(cr, 29, 21);
        cairo_line_to(cr, 24, 21);
    } else {
        cairo_move_to(cr, 49, 21);
        cairo_line_to(cr, 40, 13);
        cairo_line_to(cr, 40, 18);
        cairo_line_to(cr, 16, 18);
        cairo_line_to(cr, 16, 24);
        cairo_line_to(cr, 40, 24);
        cairo_line_to(cr, 40, 29);
    }
    cairo_close_path(cr);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, 8, 44, 4);
    SetColour(cr, m.Colour("snow"));
    cairo_fill(cr);
}

void Fence(cairo_t* cr, const TilesetManifest& m) {
    // Rails run edge to edge so fences join up.
    for (double y : {36.0, 50.0}) {
        cairo_rectangle(cr, 0, y, kTile, 5);
    }
    SetColour(cr, m.Colour("wood"));
    cairo_fill(cr);
    // Posts 32 apart in a tile of 64 keep an even spacing over a row of fences: after 44 comes 12
    // in the next tile, which is 76 from here.
    for (double x : {12.0, 44.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4, kTile);
        cairo_line_to(cr, x - 4, 28);
        cairo_line_to(cr, x, 23);
        cairo_line_to(cr, x + 4, 28);
        cairo_line_to(cr, x + 4, kTile);
        cairo_close_path(cr);
        FillOutlined(cr, Shade(m.Colour("wood"), 0.1), 1.5);
        EllipsePath(cr, x, 25, 5, 2.5);
        SetColour(cr, m.Colour("snow"));
        cairo_fill(cr);
    }
}

void Snowman(cairo_t* cr, const TilesetManifest& m) {
    // Body, head and scarf are painted in that order. The head's foot overlaps the top of the body
    // around y 37 to 38, and the scarf, from 35 to 40, hides that seam.
    EllipsePath(cr, 32, 50, 15, 13);
    FillOutlined(cr, m.Colour("snow"), 2);
    EllipsePath(cr, 32, 28, 11, 10);
    FillOutlined(cr, m.Colour("snow"), 2);
    for (double x : {28.0, 36.0}) {
        cairo_arc(cr, x, 26, 1.8, 0, 2 * M_PI);
        SetColour(cr, palette::kInk);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 29);
    cairo_line_to(cr, 42, 31);
    cairo_line_to(cr, 32, 32);
    cairo_close_path(cr);
    SetColour(cr, palette::kWarmOrange);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 21, 35, 22, 5, 2);
    FillOutlined(cr, palette::kScarf, 1.2);
}

void Crystal(cairo_t* cr, const TilesetManifest& m, bool hanging) {
    Rgb glow = m.Colour("glow");
    // The glow sits near the root of the spikes, low for a standing cluster and high for a hanging
    // one. Beyond radius 30 cairo goes on with the last stop, whose alpha is 0, so painting the
    // whole tile leaves the rest as it was.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, hanging ? 14 : 50, 2, 32, hanging ? 14 : 50, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to its source, so ours can be released once painting is
    // done.
    cairo_pattern_destroy(g);
    const double spikes[3][3] = {{32, 34, 7}, {20, 20, 5}, {44, 24, 5}};  // x, length, half width
    for (auto& sp : spikes) {
        // One outline serves both ways up: base is the edge the spikes grow from and dir the way
        // they point. The middle spike, 34 long, ends at y 30 when standing and y 34 when hanging.
        double base = hanging ? 0 : kTile, dir = hanging ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, sp[0] - sp[2], base);
        // The sides run straight for 70% of the length, then close to a point.
        cairo_line_to(cr, sp[0] - sp[2], base + dir * sp[1] * 0.7);
        cairo_line_to(cr, sp[0], base + dir * sp[1]);
        cairo_line_to(cr, sp[0] + sp[2], base + dir * sp[1] * 0.7);
        cairo_line_to(cr, sp[0] + sp[2], base);
        cairo_close_path(cr);
        FillOutlined(cr, m.Colour("accent"), 1.5);
        cairo_move_to(cr, sp[0] - sp[2] * 0.4, base + dir * 3);
        cairo_line_to(cr, sp[0] - sp[2] * 0.4, base + dir * sp[1] * 0.65);
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, palette::kSnow, 0.75);
        cairo_stroke(cr);
    }
}

void Stalagmite(cairo_t* cr, const TilesetManifest& m) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, kTile);
    // The two curves are mirror images about x = 32 and meet at the tip, y 8. A change to one
    // needs the same change in the other.
    cairo_curve_to(cr, 22, 40, 28, 20, 32, 8);
    cairo_curve_to(cr, 36, 20, 42, 40, 50, kTile);
    cairo_close_path(cr);
    FillOutlined(cr, Mix(m.Colour("ground"), m.Colour("groundDark"), 0.3), 2);
    cairo_move_to(cr, 30, 16);
    cairo_line_to(cr, 26, 56);
    cairo_set_line_width(cr, 2);
    SetColour(cr, m.Colour("snowShade"), 0.5);
    cairo_stroke(cr);
}

void Mushrooms(cairo_t* cr, const TilesetManifest& m) {
    // Each row holds the centre x, the y where the stem starts, and the radius of the cap. Later
    // rows are painted over earlier ones.
    const double caps[3][3] = {{22, 44, 10}, {40, 50, 7}, {48, 38, 8}};
    for (auto& c : caps) {
        cairo_rectangle(cr, c[0] - 2, c[1], 4, kTile - c[1]);
        SetColour(cr, m.Colour("snowShade"));
        cairo_fill(cr);
        cairo_new_path(cr);
        // With y pointing down, the arc from pi to 2 pi passes over the top and gives a dome. Its
        // flat underside lies 1 unit below the start of the stem, so no gap shows between them.
        cairo_arc(cr, c[0], c[1] + 1, c[2], M_PI, 2 * M_PI);
        cairo_close_path(cr);
        FillOutlined(cr, m.Colour("accent"), 1.5);
        cairo_arc(cr, c[0] - c[2] * 0.3, c[1] - c[2] * 0.45, 1.6, 0, 2 * M_PI);
        SetColour(cr, m.Colour("glow"));
        cairo_fill(cr);
    }
}

void BackWall(cairo_t* cr, const TilesetManifest& m, bool cracked, unsigned seed) {
    // The cracked wall asks for its material with the same arguments as the plain one, so for
    // equal seeds only the crack differs. The pattern belongs to this function and is released
    // after painting.
    cairo_pattern_t* p = MaterialPattern(m, "wall", seed);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    if (cracked) {
        // A crack inside the tile, clear of its borders.
        cairo_move_to(cr, 14, 18);
        cairo_line_to(cr, 26, 28);
        cairo_line_to(cr, 24, 40);
        cairo_line_to(cr, 38, 48);
        // The second branch starts at the first bend of the crack, so the line appears to fork
        // there.
        cairo_move_to(cr, 26, 28);
        cairo_line_to(cr, 42, 24);
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, palette::kInk, 0.6);
        cairo_stroke(cr);
    }
}

void Bones(cairo_t* cr, const TilesetManifest& m) {
    // An old fish skeleton half buried in the snow.
    Rgb bone = Shade(m.Colour("snowShade"), 0.3);
    cairo_move_to(cr, 12, 54);
    cairo_line_to(cr, 50, 54);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, bone);
    cairo_stroke(cr);
    // Five ribs, at x 18, 24, 30, 36 and 42. Each bends at the spine, y 54, where it is 2 units
    // further right.
    for (double x = 18; x <= 42; x += 6) {
        cairo_move_to(cr, x, 47);
        cairo_line_to(cr, x + 2, 54);
        cairo_line_to(cr, x, 61);
    }
    // The colour is not set again for the ribs because the bone colour is still the context's
    // source; the tail at the end relies on this too.
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    EllipsePath(cr, 52, 54, 5, 4);
    SetColour(cr, bone);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 54);
    cairo_line_to(cr, 5, 48);
    cairo_line_to(cr, 5, 60);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Pennant(cairo_t* cr, const TilesetManifest& m) {
    cairo_move_to(cr, 22, kTile);
    cairo_line_to(cr, 22, 10);
    StrokeInk(cr, 3, m.Colour("wood"));
    cairo_new_path(cr);
    cairo_move_to(cr, 23, 11);
    cairo_line_to(cr, 50, 19);
    cairo_line_to(cr, 23, 27);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kScarf, 1.5);
}

// The snow of a floor slope, continued into the corner of the solid tile
// under it where the slope goes on diagonally (the slope's band would stop
// at the tile edge there).
void SlopeJoin(cairo_t* cr, const TilesetManifest& m, bool fallingRight) {
    cairo_save(cr);
    // The drawing below is for a slope falling right. For the other direction x becomes 64 - x,
    // which moves the corner to the top left. The save and restore around it keep the flip from
    // reaching whatever is drawn next.
    if (!fallingRight) {
        cairo_translate(cr, kTile, 0);
        cairo_scale(cr, -1, 1);
    }
    // The band of a slope falling right is y - x from 0 to its depth beyond
    // its tile; here that is the corner at the top right.
    const double d = kSnowShadeDepth, top = kSnowDepth;
    cairo_new_path(cr);
    // This tile lies 64 below the slope's, so the band's limit y - x = d reads y + 64 - x = d
    // here. It crosses the top edge at x = 64 - d and the right edge at y = d, which gives the
    // triangle's two far corners.
    cairo_move_to(cr, kTile - d, 0);
    cairo_line_to(cr, kTile, 0);
    cairo_line_to(cr, kTile, d);
    cairo_close_path(cr);
    SetColour(cr, m.Colour("snowShade"));
    cairo_fill(cr);
    // The snow uses the same corner with its own depth and goes over the shade, which stays
    // visible only where it reaches deeper.
    cairo_move_to(cr, kTile - top, 0);
    cairo_line_to(cr, kTile, 0);
    cairo_line_to(cr, kTile, top);
    cairo_close_path(cr);
    SetColour(cr, m.Colour("snow"));
    cairo_fill(cr);
    cairo_restore(cr);
}

using DecorPainter = std::function<void(cairo_t*, const TilesetManifest&, unsigned)>;

// Things that stand on the ground carry the drift in front of their foot, so
// the snow runs through them unbroken.
DecorPainter Standing(DecorPainter paint) {
    // The painter is captured by value because the returned function outlives this call. The drift
    // has to come second to cover the foot, and it is the plain one without tapered ends, so its
    // sides match those of neighbouring drifts.
    return [paint](cairo_t* c, const TilesetManifest& t, unsigned s) {
        paint(c, t, s);
        SnowCap(c, t, false);
    };
}

const std::map<std::string, DecorPainter>& DecorPainters() {
    // Built on the first call and shared by the name check and the painting, so a name that passes
    // the check can also be painted. New art needs just an entry here. Only the icicles and back
    // walls use the seed; "icicles2" adds 1 to it so as not to repeat the random sequence of
    // "icicles".
    static const std::map<std::string, DecorPainter> painters = {
        {"snowcap", [](cairo_t* c, const TilesetManifest& t, unsigned) { SnowCap(c, t, false); }},
        {"snowcap2", [](cairo_t* c, const TilesetManifest& t, unsigned) { SnowCap(c, t, true); }},
        {"snowcapleft", [](cairo_t* c, const TilesetManifest& t, unsigned) { SnowCap(c, t, false, true); }},
        {"snowcapright", [](cairo_t* c, const TilesetManifest& t, unsigned) { SnowCap(c, t, false, false, true); }},
        {"snowcapends", [](cairo_t* c, const TilesetManifest& t, unsigned) { SnowCap(c, t, false, true, true); }},
        {"frost", [](cairo_t* c, const TilesetManifest& t, unsigned) { Frost(c, t); }},
        {"icicles", [](cairo_t* c, const TilesetManifest& t, unsigned s) { Icicles(c, t, 5, 26, s); }},
        {"icicles2", [](cairo_t* c, const TilesetManifest& t, unsigned s) { Icicles(c, t, 3, 46, s + 1); }},
        {"rock", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Rock(c, t, false); })},
        {"rock2", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Rock(c, t, true); })},
        {"shrub", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Shrub(c, t); })},
        {"pine", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Pine(c, t); })},
        {"sign", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Sign(c, t, false); })},
        {"signup", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Sign(c, t, true); })},
        {"fence", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Fence(c, t); })},
        {"snowman", Standing([](cairo_t* c, const TilesetManifest& t, unsigned) { Snowman(c, t); })},
        {"crystal", [](cairo_t* c, const TilesetManifest& t, unsigned) { Crystal(c, t, false); }},
        {"crystal2", [](cairo_t* c, const TilesetManifest& t, unsigned) { Crystal(c, t, true); }},
        {"stalagmite", [](cairo_t* c, const TilesetManifest& t, unsigned) { Stalagmite(c, t); }},
        {"mushroom", [](cairo_t* c, const TilesetManifest& t, unsigned) { Mushrooms(c, t); }},
        {"backwall", [](cairo_t* c, const TilesetManifest& t, unsigned s) { BackWall(c, t, false, s); }},
        {"backwall2", [](cairo_t* c, const TilesetManifest& t, unsigned s) { BackWall(c, t, true, s); }},
        {"bones", [](cairo_t* c, const TilesetManifest& t, unsigned) { Bones(c, t); }},
        {"flag", [](cairo_t* c, const TilesetManifest& t, unsigned) { Pennant(c, t); }},
        {"slopejoin20", [](cairo_t* c, const TilesetManifest& t, unsigned) { SlopeJoin(c, t, true); }},
        {"slopejoin24", [](cairo_t* c, const TilesetManifest& t, unsigned) { SlopeJoin(c, t, false); }},
    };
    return painters;
}

}  // namespace

bool DecorArtKnown(const std::string& art) { return DecorPainters().count(art) > 0; }

// Expects the origin at the tile's top left corner. Some painters call cairo_paint, which fills
// the whole current clip, so the clip must be the tile. Line width, cap and source are left
// changed; save the context if they matter afterwards. Unknown art draws nothing, reports the
// manifest line and returns false.
bool PaintDecor(cairo_t* cr, const TileEntry& e, const TilesetManifest& m, unsigned seed) {
    const auto& painters = DecorPainters();
    auto it = painters.find(e.art);
    if (it == painters.end()) {
        std::fprintf(stderr, "assetgen: manifest line %d: unknown decoration art '%s'\n", e.line, e.art.c_str());
        return false;
    }
    it->second(cr, m, seed);
    return true;
}

}  // namespace assetgen
