// The exit doors placed on the exit tiles, and the two snowflakes.
#include "common/content_names.h"
#include "frost_panel.h"
#include "interface_pictures.h"
#include "picture_spec.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

// A door standing on the exit's tile and reaching half a tile above it, taller
// than Wemble, so it reads as the way out from afar: its frame and panels in
// the medal's colour (the plain exit is a wooden door with a lit window), a
// star over the arch. The picture's bottom is the tile's bottom.
constexpr int kDoorHeight = 96;

void DoorPath(cairo_t* cr, double x0, double x1, double top, double bottom) {
    const double r = (x1 - x0) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x0, top + r);
    cairo_arc(cr, x0 + r, top + r, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

void DrawExit(cairo_t* cr, int kind) {
    const Rgb medals[4] = {Hex(0xCD7F32), Hex(0xC9D3DE), palette::kGold, Hex(0xBFF4FF)};
    const bool plain = kind < 0;
    const Rgb frame = plain ? palette::kGold : medals[kind];
    const Rgb panel = plain ? palette::kWood : Shade(medals[kind], -0.28);
    const double bottom = kDoorHeight;
    // A halo of the door's colour so it shows against every tileset.
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 52, 10, 32, 52, 48);
    cairo_pattern_add_color_stop_rgba(glow, 0, frame.r, frame.g, frame.b, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, frame.r, frame.g, frame.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Frame, then the door leaf inside it.
    DoorPath(cr, 6, 58, 3, bottom);
    FillOutlined(cr, frame, 2.5);
    DoorPath(cr, 14, 50, 11, bottom);
    FillOutlined(cr, panel, 1.8);
    // Planks or panels, and a knob.
    cairo_save(cr);
    DoorPath(cr, 14, 50, 11, bottom);
    cairo_clip(cr);
    for (double x : {26.0, 38.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, bottom);
    }
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Shade(panel, -0.45), 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (plain) {
        // A warm window: home is through here.
        cairo_new_path(cr);
        cairo_arc(cr, 32, 30, 9, 0, 2 * M_PI);
        FillOutlined(cr, Hex(0xFFE7A0), 1.5);
        cairo_move_to(cr, 23, 30);
        cairo_line_to(cr, 41, 30);
        cairo_move_to(cr, 32, 21);
        cairo_line_to(cr, 32, 39);
        StrokeInk(cr, 1.4, palette::kWood);
    } else {
        cairo_new_path(cr);
        StarPath(cr, 32, 29, 10, 4.5, 5, -90);
        FillOutlined(cr, Shade(medals[kind], 0.45), 1.4);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 43, 64, 2.8, 0, 2 * M_PI);
    FillOutlined(cr, plain ? palette::kGold : Shade(medals[kind], 0.5), 1.2);
    // Snow on the sill and a shine on the frame's upper left.
    cairo_new_path(cr);
    EllipsePath(cr, 32, bottom - 1, 29, 3.5);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
    Highlight(cr, 14, 22, 2.5, 6, 0.7);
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
    return MakePicture(kind < 0 ? names::kExitSingle : names::kExitMedals[kind], 64, kDoorHeight,
                       [kind](cairo_t* cr) { DrawExit(cr, kind); });
}

PictureSpec Snowflake(bool fast) {
    int size = fast ? 10 : 6;
    return MakePicture(fast ? names::kSnowflake2 : names::kSnowflake, size, size,
                       [size](cairo_t* cr) { DrawFlake(cr, size); }, true);
}

}  // namespace assetgen
