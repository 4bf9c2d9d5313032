// The umbrella shop: the walrus behind his counter, umbrellas on the wall,
// and a plain strip at the top where the game writes his words.
#include "art_kit.h"
#include "common/content_names.h"
#include "picture_spec.h"
#include "world_pictures.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

// (x, y) is the middle of the canopy's lower edge and r its radius. The shaft runs 1.4 r down from
// there and is inked first, so the canopy is painted over the joint.
void Umbrella(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + r * 1.4);
    cairo_arc_negative(cr, x - r * 0.18, y + r * 1.4, r * 0.18, 0, M_PI);
    StrokeInk(cr, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {  // a scalloped hem from right to left
        // Four scallops of half a radius each lead back from the arc's end at x + r to its start
        // at x - r. For x 790 and r 60 they end at 820, 790, 760 and 730.
        double a0 = x + r - i * r * 0.5;
        cairo_curve_to(cr, a0 - r * 0.1, y + r * 0.14, a0 - r * 0.4, y + r * 0.14, a0 - r * 0.5, y);
    }
    cairo_close_path(cr);
    FillOutlined(cr, c, 3);
}

// (cx, cy) is the centre of the head. Parts are painted back to front, so tusks and nose must
// follow the muzzle, and the cap comes last, over the head.
void Walrus(cairo_t* cr, double cx, double cy) {
    Rgb skin = Hex(0x9A6B4F);
    // Body and head.
    EllipsePath(cr, cx, cy + 150, 190, 170);
    FillOutlined(cr, skin, 5);
    EllipsePath(cr, cx, cy, 120, 100);
    FillOutlined(cr, skin, 5);
    // Muzzle, whiskers, tusks, nose, eyes.
    for (int side : {-1, 1}) {
        EllipsePath(cr, cx + side * 42, cy + 40, 50, 38);
        FillOutlined(cr, Hex(0xC49A7C), 4);
    }
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            // The outer ends are spaced 16 apart and the roots 12, so the whiskers fan out: the
            // top one rises by 8 and the lowest is level.
            cairo_move_to(cr, cx + side * 60, cy + 30 + k * 12);
            cairo_line_to(cr, cx + side * 115, cy + 22 + k * 16);
        }
    StrokeInk(cr, 2);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 14, cy + 70);
        cairo_curve_to(cr, cx + side * 16, cy + 120, cx + side * 22, cy + 150, cx + side * 30, cy + 175);
        cairo_curve_to(cr, cx + side * 36, cy + 150, cx + side * 38, cy + 110, cx + side * 36, cy + 72);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0xFFF8E8), 3);
    }
    EllipsePath(cr, cx, cy + 12, 22, 14);
    FillOutlined(cr, Hex(0x3A2A24), 3);
    for (int side : {-1, 1}) {
        EllipsePath(cr, cx + side * 45, cy - 35, 11, 13);
        FillOutlined(cr, palette::kSnow, 2.5);
        EllipsePath(cr, cx + side * 43, cy - 33, 5, 7);
        SetColour(cr, palette::kInk);
        cairo_fill(cr);
        Highlight(cr, cx + side * 41, cy - 37, 2, 2);
    }
    // A shopkeeper's cap.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 80, cy - 70);
    cairo_curve_to(cr, cx - 70, cy - 140, cx + 70, cy - 140, cx + 80, cy - 70);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kUmbrellaDark, 4);
    cairo_new_path(cr);
    RoundedRectPath(cr, cx - 95, cy - 78, 190, 18, 8);
    FillOutlined(cr, palette::kUmbrella, 3);
}

// Separate from Walrus because the flippers have to be painted after the counter, which would
// otherwise cover them; side mirrors both the offset and the tilt.
void Flippers(cairo_t* cr, double cx, double y) {
    for (int side : {-1, 1}) {
        EllipsePath(cr, cx + side * 150, y, 62, 24, side * 12);
        FillOutlined(cr, Hex(0x7A5038), 4);
    }
}

void DrawShop(cairo_t* cr) {
    // Log walls, lit warm.
    VerticalGradient(cr, 0, 0, 1024, 768, Hex(0x6B4A32), Hex(0x3E2A1C));
    // Logs 40 high every 44 leave gaps of 4. The last starts at 548 and runs behind the counter,
    // and the span from -10 to 1034 puts the rounded ends outside the picture.
    for (int y = 64; y < 560; y += 44) {
        cairo_new_path(cr);
        RoundedRectPath(cr, -10, y, 1044, 40, 18);
        SetColour(cr, Hex(0x7E5A3E), 0.8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColour(cr, Hex(0x2E1E14), 0.6);
        cairo_stroke(cr);
    }
    // The strip at the top stays plain for the shopkeeper's words.
    cairo_rectangle(cr, 0, 0, 1024, 62);
    SetColour(cr, Hex(0x2E1E14));
    cairo_fill(cr);
    // A window with falling snow.
    cairo_new_path(cr);
    RoundedRectPath(cr, 90, 130, 180, 150, 10);
    FillOutlined(cr, Hex(0x2E4F7A), 6);
    Scatter s(3);
    for (int i = 0; i < 30; ++i) {
        // Centres keep 10 away from the window's edges and radii end at 2.5, so no flake spills
        // onto the wall.
        cairo_arc(cr, s.Range(100, 260), s.Range(140, 270), s.Range(1, 2.5), 0, 2 * M_PI);
        SetColour(cr, palette::kSnow, 0.8);
        cairo_fill(cr);
    }
    // The bars cross in the window's middle, at 90 + 180 / 2 = 180 and 130 + 150 / 2 = 205, and
    // follow the snow so that flakes pass behind them.
    cairo_move_to(cr, 180, 130);
    cairo_line_to(cr, 180, 280);
    cairo_move_to(cr, 90, 205);
    cairo_line_to(cr, 270, 205);
    StrokeInk(cr, 6, palette::kWood);
    // Umbrellas on the wall for sale.
    Umbrella(cr, 790, 170, 60, palette::kUmbrella);
    Umbrella(cr, 920, 200, 50, palette::kScarf);
    Umbrella(cr, 830, 320, 45, Hex(0x2E9E5B));
    Walrus(cr, 512, 330);
    // The counter in front.
    cairo_new_path(cr);
    // Painted after the walrus to hide his lower body; 560 + 208 reaches the bottom edge at 768.
    cairo_rectangle(cr, 0, 560, 1024, 208);
    FillOutlined(cr, palette::kWood, 5);
    cairo_rectangle(cr, 0, 560, 1024, 26);
    SetColour(cr, Shade(palette::kWood, 0.25));
    cairo_fill(cr);
    for (int x = 80; x < 1024; x += 160) {
        cairo_move_to(cr, x, 600);
        cairo_line_to(cr, x, 768);
    }
    StrokeInk(cr, 3, Hex(0x4A3020));
    Flippers(cr, 512, 566);
    // A plate with a fish on the counter.
    EllipsePath(cr, 830, 600, 70, 18);
    FillOutlined(cr, palette::kSnow, 3);
    cairo_new_path(cr);
    EllipsePath(cr, 830, 592, 34, 12);
    FillOutlined(cr, palette::kFish, 2.5);
    cairo_new_path(cr);
    // The tail's point at 800 lies inside the body, whose left end is at 830 - 34 = 796, so the
    // two shapes join without a gap.
    cairo_move_to(cr, 800, 592);
    cairo_line_to(cr, 780, 580);
    cairo_line_to(cr, 780, 604);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kFish, 2.5);
}

}  // namespace

// DrawShop's coordinates are fixed for 1024 by 768, so this size and those numbers must change
// together. The picture can be opaque because the wall gradient covers all of it.
PictureSpec ShopPicture() { return MakePicture(names::kShopBackground, 1024, 768, DrawShop, true); }

}  // namespace assetgen
