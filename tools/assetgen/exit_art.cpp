// The exit flags placed on the exit tiles, and the two snowflakes.
#include "common/content_names.h"
#include "frost_panel.h"
#include "interface_pictures.h"
#include "picture_spec.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

void DrawExit(cairo_t* cr, int kind) {
    const Rgb flags[4] = {Hex(0xC77B3A), Hex(0xC3CED8), palette::kGold, Hex(0xDDF3FF)};
    // A soft glow so the exit reads against any tileset.
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 40, 2, 32, 40, 34);
    Rgb g = kind < 0 ? palette::kIceLight : flags[kind];
    cairo_pattern_add_color_stop_rgba(glow, 0, g.r, g.g, g.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, g.r, g.g, g.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Snow mound, pole, flag.
    cairo_new_path(cr);
    EllipsePath(cr, 32, 62, 22, 7);
    FillOutlined(cr, palette::kSnow, 2);
    cairo_move_to(cr, 20, 58);
    cairo_line_to(cr, 20, 6);
    StrokeInk(cr, 4, palette::kWood);
    cairo_new_path(cr);
    cairo_move_to(cr, 21, 7);
    cairo_curve_to(cr, 34, 3, 42, 13, 56, 8);
    cairo_line_to(cr, 56, 32);
    cairo_curve_to(cr, 42, 37, 34, 27, 21, 31);
    cairo_close_path(cr);
    if (kind < 0) {
        FillOutlined(cr, palette::kSnow, 2);
        // A check pattern: the finishing flag.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                if ((r + c) % 2) continue;
                cairo_rectangle(cr, 23 + c * 8, 9 + r * 7.5 + c * 0.4, 8, 7.5);
            }
        SetColour(cr, palette::kInk);
        cairo_fill(cr);
    } else {
        FillOutlined(cr, flags[kind], 2);
        cairo_new_path(cr);
        StarPath(cr, 38, 19, 8, 3.5, 5, -90);
        FillOutlined(cr, Shade(flags[kind], 0.6), 1.2);
    }
    cairo_arc(cr, 20, 5, 3.5, 0, 2 * M_PI);
    FillOutlined(cr, palette::kGold, 1.5);
}

void DrawFlake(cairo_t* cr, int size) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Drawn additively: the brightness is how much light the flake adds.
    double c = size / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.92, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

PictureSpec ExitPicture(int kind) {
    return MakePicture(kind < 0 ? names::kExitSingle : names::kExitMedals[kind], 64, 64,
                       [kind](cairo_t* cr) { DrawExit(cr, kind); });
}

PictureSpec Snowflake(bool fast) {
    int size = fast ? 10 : 6;
    return MakePicture(fast ? names::kSnowflake2 : names::kSnowflake, size, size,
                       [size](cairo_t* cr) { DrawFlake(cr, size); }, true);
}

}  // namespace assetgen
