/*
 * Draws the shared shapes of the art on a Cairo context. A path builder adds an outline to the
 * current path, and a fill or stroke helper then paints and consumes it. Shaded fills measure the
 * path to place their light, so it must be complete before they are called. Colours, line widths,
 * caps and joins stay set on the context afterwards. Random shapes draw from a seeded generator,
 * so equal seeds give equal pictures.
 */
#include "art_kit.h"

#include <algorithm>
#include <cmath>

namespace art {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past them. Shade
// limits its amount before calling.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Shade(Rgb c, double amount) {
    if (amount >= 0) return Mix(c, Rgb{1, 1, 1}, std::min(amount, 1.0));
    return Mix(c, palette::kInk, std::min(-amount, 1.0));
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Cairo stores path points already transformed, so the ellipse survives the restore, and a later
// stroke keeps an even width instead of being stretched with the radii.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rotationDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDeg * M_PI / 180.0);
    // A zero scale cannot be inverted and would put the context into an error state, hence the
    // smallest radius of 0.01.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 10 by 40 box asked for radius 8 gets 5. The
    // straight sides come from cairo_arc, which joins each arc to the point before it.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 5 points make 10 corners 36 degrees apart. With y growing
        // downward, -90 puts the first tip at the top.
        double a = (rotationDeg - 90 + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2) ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {
// Light from the upper left: bright there, the base colour in the middle,
// a cooler shade toward the lower right.
cairo_pattern_t* LitGradient(cairo_t* cr, Rgb base) {
    // The box is that of the current path in user space. The caller owns the returned pattern and
    // must destroy it.
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    double w = x1 - x0, h = y1 - y0;
    // The light comes from the picture's upper left whatever the drawing's
    // own mirroring or turning: take that direction into user space.
    double lx = -1, ly = -1;
    // Under a context mirrored in x, (-1, -1) becomes (1, -1) in user space, which is still the
    // picture's upper left. Scaling changes the length too, so it is brought back to 1.
    cairo_device_to_user_distance(cr, &lx, &ly);
    double len = std::hypot(lx, ly);
    if (len > 0) {
        lx /= len;
        ly /= len;
    }
    // For an unturned 100 by 100 box at the origin the centre lands near (30, 29) and the radius
    // is about 120, so the pure base colour lies some 54 units out.
    double cx = (x0 + x1) / 2 + lx * w * 0.28, cy = (y0 + y1) / 2 + ly * h * 0.3;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::hypot(w, h) * 0.85);
    Rgb hi = Shade(base, 0.35), lo = Shade(base, -0.28);
    cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
    return g;
}
}  // namespace

void FillShaded(cairo_t* cr, Rgb base) {
    cairo_pattern_t* g = LitGradient(cr, base);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this drops only ours.
    cairo_pattern_destroy(g);
}

void FillOutlined(cairo_t* cr, Rgb base, double outline) {
    cairo_pattern_t* g = LitGradient(cr, base);
    cairo_set_source(cr, g);
    // Preserving the path leaves it for StrokeInk, which consumes it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, outline);
}

void FillFlatOutlined(cairo_t* cr, Rgb base, double outline) {
    SetColour(cr, base);
    cairo_fill_preserve(cr);
    StrokeInk(cr, outline);
}

void StrokeInk(cairo_t* cr, double width, Rgb ink) {
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    EllipsePath(cr, cx, cy, rx, ry, -30);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void SnowBank(cairo_t* cr, double x0, double x1, double baseY, double bottom, double bump, unsigned seed, Rgb fill) {
    Scatter s(seed);
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x0, baseY);
    double x = x0;
    double y = baseY;
    while (x < x1) {
        // The width is drawn before the height; swapping the two draws would reshape the bank of
        // every seed.
        double step = s.Range(80, 200);
        double ny = baseY + s.Range(-bump, bump);
        // Each control point sits level with its own end of the curve, so the slope is flat at the
        // joins and neighbouring bumps meet without a kink.
        cairo_curve_to(cr, x + step * 0.4, y, x + step * 0.6, ny, x + step, ny);
        x += step;
        y = ny;
    }
    cairo_line_to(cr, x1 + 1, y);
    cairo_line_to(cr, x1 + 1, bottom);
    cairo_close_path(cr);
    double ex0, ey0, ex1, ey1;
    cairo_fill_extents(cr, &ex0, &ey0, &ex1, &ey1);
    // The shade is reached at 80 percent of the height, and the + 1 keeps the gradient from having
    // no length.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ey0, 0, ey0 + (ey1 - ey0) * 0.8 + 1);
    Rgb lo = Mix(fill, palette::kSnowShade, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, 2.5, Mix(palette::kInk, palette::kIce, 0.5));
}

void IceBlock(cairo_t* cr, double x, double y, double w, double h) {
    // The depth of the block is taken out of its size: 100 by 50 gives d = 9 and a front face of
    // 91 by 41.
    double d = std::min(w, h) * 0.18;
    // top face
    cairo_move_to(cr, x, y + d);
    cairo_line_to(cr, x + d, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w - d, y + d);
    cairo_close_path(cr);
    FillFlatOutlined(cr, palette::kIcePale, 2);
    // front face
    RoundedRectPath(cr, x, y + d, w - d, h - d, 2);
    FillOutlined(cr, palette::kIceLight, 2.5);
    // side face, in shadow
    cairo_move_to(cr, x + w - d, y + d);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h - d);
    cairo_line_to(cr, x + w - d, y + h);
    cairo_close_path(cr);
    FillFlatOutlined(cr, palette::kIce, 2);
    // glint
    cairo_move_to(cr, x + w * 0.12, y + d + h * 0.15);
    cairo_line_to(cr, x + w * 0.12 + (w - d) * 0.25, y + d + h * 0.15);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 2);
    // The round caps set by StrokeInk still apply, so the glint has round ends.
    cairo_stroke(cr);
}

double Scatter::Next() {
    // A zero state would stay zero through these shifts; the + 1 in the constructor makes seed 0
    // start at 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits are divided by 2 to the 24th, so the result can be 0 but never reaches 1.
    return (state_ & 0xFFFFFF) / double(0x1000000);
}

}  // namespace art
