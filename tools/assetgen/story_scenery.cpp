/*
 * Paints skies, landforms, ice, props and posed characters with cairo, in picture pixels with y
 * growing downwards. Each call paints straight over what is already there, so the order of calls
 * in a slide is its depth order: backdrop first, then ground, then figures. Irregular detail comes
 * from an art::Scatter seeded inside the call, so adding or moving a draw from it reshuffles what
 * follows in that piece. Bigger pieces are built from smaller ones, with Sun serving as the glow
 * for moon, lamp, fireworks and a bear's eye. Colours and line settings stay set on the context
 * unless a piece saves and restores them.
 */
#include "story_scenery.h"

#include <algorithm>
#include <cmath>

namespace story {

using art::Rgb;
namespace pal = art::palette;

namespace {
constexpr double kDeg = M_PI / 180.0;

// mid is the middle colour's place as a fraction of the picture's height: 0.6 of 768 puts it near
// y = 461. The rectangle covers the whole picture, so this wipes out anything drawn before it.
void Gradient3(cairo_t* cr, Rgb a, Rgb b, Rgb c, double mid = 0.6) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, mid, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
}  // namespace

// Has to be a slide's first layer, since each sky fills the whole picture. There is no default
// case, so a new Sky value without a line here would paint nothing.
void DrawSky(cairo_t* cr, Sky sky) {
    switch (sky) {
        case Sky::Day: Gradient3(cr, pal::kSkyTop, art::Hex(0x7FBDE8), pal::kSkyLow); break;
        case Sky::Dawn: Gradient3(cr, art::Hex(0x3B5A9A), art::Hex(0xE7A3B8), art::Hex(0xFBD9A8)); break;
        case Sky::Sunset: Gradient3(cr, art::Hex(0x3A2F6B), art::Hex(0xE0736A), art::Hex(0xF8C271)); break;
        case Sky::Dusk: Gradient3(cr, art::Hex(0x1D2A55), art::Hex(0x5C5A94), art::Hex(0xB48AB0)); break;
        case Sky::Night: Gradient3(cr, art::Hex(0x070D24), pal::kNight, art::Hex(0x243A66)); break;
        case Sky::Storm: Gradient3(cr, art::Hex(0x4C5A6E), art::Hex(0x8C9AAB), art::Hex(0xBCC7D2)); break;
    }
}

void Stars(cairo_t* cr, unsigned seed, int count, double maxY) {
    art::Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        double x = s.Range(0, kWidth), y = s.Range(0, maxY), r = s.Range(0.6, 2.2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.95, s.Range(0.5, 1));
        cairo_fill(cr);
        // The biggest dots get a four-pointed gleam in the same colour: r = 2 gives points 6 long
        // with a waist of 1.2. For smaller dots the path is already empty after the fill above, so
        // the fill below does nothing.
        if (r > 1.9) art::StarPath(cr, x, y, r * 3, r * 0.6, 4);
        cairo_fill(cr);
    }
}

// Builds three wavy curtains, 40 apart, out of narrow vertical strips. Two sines of different
// wavelength move a strip's top edge and a third varies its height between 50 and 130, with one
// random phase per band keeping the three in step.
void Aurora(cairo_t* cr, unsigned seed, double y, double alpha) {
    art::Scatter s(seed);
    const Rgb colours[3] = {art::Hex(0x5CF2B0), art::Hex(0x48C9E8), art::Hex(0xA77BF0)};
    for (int band = 0; band < 3; ++band) {
        double phase = s.Range(0, 6.28), amp = s.Range(25, 60), by = y + band * 40;
        for (int x = 0; x <= kWidth; x += 6) {
            double top = by + std::sin(x * 0.006 + phase) * amp + std::sin(x * 0.017 + phase * 2) * 12;
            double h = 90 + 40 * std::sin(x * 0.01 + phase);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
            Rgb c = colours[band];
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
            // The strip fades in from its top, peaks 70% of the way down and fades out again, so
            // no hard edge shows. The peak is half of alpha: 0.8 gives 0.4.
            cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, alpha * 0.5);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            // Strips are 7 wide but stand 6 apart, so each overlaps the next by a pixel and no
            // gaps show between them.
            cairo_rectangle(cr, x, top, 7, h);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
}

// The halo reaches 3.5 times r, so a sun of radius 120 glows out to 420 and needs that much room.
// The disc is painted after the halo so that the glow does not tint it.
void Sun(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.6, x, y, r * 3.5);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, x, y, r * 3.5, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    art::SetColour(cr, art::Shade(c, 0.5));
    cairo_fill(cr);
}

void Moon(cairo_t* cr, double x, double y, double r) {
    Sun(cr, x, y, r, art::Hex(0xDDE8FF));
    cairo_arc(cr, x - r * 0.3, y - r * 0.1, r * 0.18, 0, 2 * M_PI);
    // cairo_arc joins this crater to the one before with a straight line. Filling closes the path
    // back along the same line, so the join encloses no area and does not show.
    cairo_arc(cr, x + r * 0.25, y + r * 0.3, r * 0.12, 0, 2 * M_PI);
    art::SetColour(cr, art::Hex(0xC3D0EA));
    cairo_fill(cr);
}

// Lays overlapping triangles from left to right, beginning and ending outside the picture. Each
// peak takes the same random draws whether or not it has snow, so switching snowCaps keeps the
// outline of the range.
void Mountains(cairo_t* cr, double baseY, double height, unsigned seed, Rgb colour, bool snowCaps) {
    art::Scatter s(seed);
    // the range's foot, so no sky shows between the peaks and the ground in front
    cairo_rectangle(cr, 0, baseY - 1, kWidth, kHeight - baseY + 1);
    art::SetColour(cr, art::Shade(colour, -0.1));
    cairo_fill(cr);
    double x = -80;
    while (x < kWidth + 80) {
        double w = s.Range(160, 320), h = height * s.Range(0.55, 1.0);
        double peak = x + w * s.Range(0.4, 0.6);
        cairo_move_to(cr, x, baseY);
        cairo_line_to(cr, peak, baseY - h);
        cairo_line_to(cr, x + w, baseY);
        cairo_close_path(cr);
        art::SetColour(cr, colour);
        cairo_fill_preserve(cr);
        art::SetColour(cr, art::Shade(colour, -0.3), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // the shadowed right face
        cairo_move_to(cr, peak, baseY - h);
        cairo_line_to(cr, x + w, baseY);
        cairo_line_to(cr, peak + w * 0.05, baseY);
        cairo_close_path(cr);
        art::SetColour(cr, art::Shade(colour, -0.15), 0.7);
        cairo_fill(cr);
        if (snowCaps) {
            // t is how far down the slopes the snow reaches. The outer corners lie exactly on the
            // two slopes, and the points between them make a ragged hem: with h = 200 the corners
            // are 60 below the peak and the middle point 66.
            double t = 0.3;
            cairo_move_to(cr, peak, baseY - h);
            cairo_line_to(cr, peak - (peak - x) * t, baseY - h * (1 - t));
            cairo_line_to(cr, peak - (peak - x) * t * 0.5, baseY - h * (1 - t * 0.8));
            cairo_line_to(cr, peak, baseY - h * (1 - t * 1.1));
            cairo_line_to(cr, peak + (x + w - peak) * t * 0.5, baseY - h * (1 - t * 0.75));
            cairo_line_to(cr, peak + (x + w - peak) * t, baseY - h * (1 - t));
            cairo_close_path(cr);
            art::SetColour(cr, art::Mix(pal::kSnow, colour, 0.15));
            cairo_fill(cr);
        }
        // Stepping on by 50 to 80% of the width makes neighbours overlap by the rest, so the
        // triangles join into one range. Later peaks stand in front of earlier ones.
        x += w * s.Range(0.5, 0.8);
    }
}

// The bank runs 10 past the left, right and bottom edges, which keeps its ends outside the
// picture.
void Ground(cairo_t* cr, double y, unsigned seed, Rgb fill) {
    art::SnowBank(cr, -10, kWidth + 10, y, kHeight + 10, 14, seed, fill);
}

void Sea(cairo_t* cr, double y0, double y1) {
    art::VerticalGradient(cr, 0, y0, kWidth, y1 - y0, art::Hex(0x2C6E9E), pal::kIceDeep);
    // The seed is the sea's top edge, so moving the sea also rearranges its glints.
    art::Scatter s(y0);
    for (int i = 0; i < 40; ++i) {
        double x = s.Range(0, kWidth), y = s.Range(y0 + 5, y1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s.Range(10, 40), y);
    }
    // The glints are collected in one path and stroked once. Separate translucent strokes would
    // turn brighter wherever two of them cross.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// x, y is the centre of the upper face. The side is a second ellipse set half a height lower and
// painted first, so the face hides its upper part. With h = 30 the face spans y - 15 to y + 15 and
// the side ends about 31 below y.
void Floe(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    art::EllipsePath(cr, x, y + h * 0.5, w * 0.5, h * 0.55);
    art::SetColour(cr, pal::kIce);
    cairo_fill(cr);
    art::EllipsePath(cr, x, y, w * 0.5, h * 0.5);
    art::FillOutlined(cr, pal::kIcePale, 3);
    cairo_restore(cr);
}

// The walls lean in by 30 on each side towards the bottom, so the gap must be wider than 60 or
// they would cross. From 330 to 720 it is 390 wide at the top and 330 at the foot.
void Crevasse(cairo_t* cr, double x0, double x1, double topY) {
    cairo_move_to(cr, x0, topY);
    cairo_line_to(cr, x0 + 30, kHeight);
    cairo_line_to(cr, x1 - 30, kHeight);
    cairo_line_to(cr, x1, topY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, topY, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.4, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.06, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // icicles on both lips
    art::Scatter s{unsigned(x0)};
    // Three icicles fit on the left lip and four on the right, with tips 18 to 40 below topY. They
    // share one path and are painted together after the second loop.
    for (double x = x0 + 4; x < x0 + 40; x += 12) {
        cairo_move_to(cr, x, topY);
        cairo_line_to(cr, x + 5, topY + s.Range(18, 40));
        cairo_line_to(cr, x + 10, topY);
    }
    for (double x = x1 - 44; x < x1 - 4; x += 12) {
        cairo_move_to(cr, x, topY);
        cairo_line_to(cr, x + 5, topY + s.Range(18, 40));
        cairo_line_to(cr, x + 10, topY);
    }
    art::FillFlatOutlined(cr, pal::kIceLight, 1.5);
}

void Snowfall(cairo_t* cr, unsigned seed, int count, double minR, double maxR, double slant) {
    art::Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        double x = s.Range(-20, kWidth + 20), y = s.Range(0, kHeight), r = s.Range(minR, maxR);
        if (slant != 0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + slant * r, y + r * 1.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_set_line_width(cr, r);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, s.Range(0.6, 0.95));
            cairo_fill(cr);
        }
    }
}

void WindStreaks(cairo_t* cr, unsigned seed, int count) {
    art::Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        // Streaks may start up to 100 left of the picture, so some come in already under way at
        // the edge.
        double x = s.Range(-100, kWidth), y = s.Range(0, kHeight), len = s.Range(80, 220);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 8, x + len * 0.7, y + 8, x + len, y);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Footprints(cairo_t* cr, double x0, double y0, double x1, double y1, int steps, double size) {
    for (int i = 0; i < steps; ++i) {
        // t runs from 0 at the first print to 1 at the last. The max keeps a single step from
        // dividing by zero and leaves it at x0, y0.
        double t = double(i) / std::max(1, steps - 1);
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // The last print is 30% of the first, so size 14 shrinks to 4.2. The sideways offset uses
        // the same sz, which narrows the trail as it recedes.
        double sz = size * (1 - 0.7 * t);  // smaller into the distance
        double side = (i % 2 ? 1 : -1) * sz * 0.9;
        art::EllipsePath(cr, x + side, y, sz * 1.3, sz * 0.55);
        art::SetColour(cr, art::Mix(pal::kSnowShade, pal::kIce, 0.4));
        cairo_fill(cr);
        // The three toes sit above the pad whichever way the line runs, so a trail reads as
        // leading up the picture.
        for (int k = -1; k <= 1; ++k) {
            cairo_arc(cr, x + side + k * sz * 0.6, y - sz * 0.7, sz * 0.25, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// Darkens whatever is already drawn, so it belongs at the end of a slide. The middle stays clear
// out to about 269 from the centre, and full strength lies at 768, beyond the corners at 640.
// Corners therefore get about three quarters of strength: 0.55 gives roughly 0.41.
void Vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* g = cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, kHeight * 0.35, kWidth / 2.0,
                                                     kHeight / 2.0, kWidth * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.05, strength);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// x, groundY is the middle of the dome's base and r its radius. The entrance is centred 0.55 r to
// the right and lies within the dome's width, so figures meant to stand at the door belong on that
// side.
void Igloo(cairo_t* cr, double x, double groundY, double r, bool brokenDoor) {
    // dome
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 pi run over the top, which gives the upper
    // half of the circle.
    cairo_arc(cr, x, groundY, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    art::FillOutlined(cr, pal::kSnow, 4);
    // brick courses
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, groundY, r - 2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    // The clip trims the courses to the dome, 2 inside its edge so that they do not cover the
    // outline. The restore below removes it again; without that, the tunnel and later drawing
    // would be cut to the dome.
    cairo_clip(cr);
    art::SetColour(cr, pal::kSnowShade);
    cairo_set_line_width(cr, 2.5);
    for (int row = 1; row < 5; ++row) {
        double y = groundY - r * row / 5.0;
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + r, y);
        // half is half the dome's width at this course. In row 3, at 0.6 r above the ground, it is
        // 0.8 r, so joints at 0.625 r are kept and those at 0.875 r are dropped. Odd rows shift by
        // r / 8, half a brick.
        double half = std::sqrt(std::max(0.0, r * r - (groundY - y) * (groundY - y)));
        for (int k = -4; k <= 4; ++k) {
            double bx = x + k * r / 4.0 + (row % 2) * r / 8.0;
            if (std::fabs(bx - x) < half) {
                cairo_move_to(cr, bx, y);
                cairo_line_to(cr, bx, y + r / 5.0);
            }
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // entrance tunnel
    double tw = r * 0.55, th = r * 0.5, tx = x + r * 0.55;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tx - tw * 0.5, groundY);
    cairo_line_to(cr, tx - tw * 0.5, groundY - th * 0.6);
    cairo_arc(cr, tx, groundY - th * 0.6, tw * 0.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, tx + tw * 0.5, groundY);
    cairo_close_path(cr);
    art::FillOutlined(cr, art::Mix(pal::kSnow, pal::kSnowShade, 0.3), 3.5);
    double dw = tw * 0.62;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tx - dw * 0.5, groundY);
    cairo_line_to(cr, tx - dw * 0.5, groundY - th * 0.45);
    cairo_arc(cr, tx, groundY - th * 0.45, dw * 0.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, tx + dw * 0.5, groundY);
    cairo_close_path(cr);
    // The doorway's path is still pending here, and both branches use it: a dark hole when broken,
    // a lit opening otherwise.
    if (brokenDoor) {
        art::FillFlatOutlined(cr, art::Hex(0x1A2238), 3);
        // shattered blocks around the door
        art::Scatter s{unsigned(x)};
        for (int i = 0; i < 6; ++i) {
            // Blocks scatter from one tunnel width left of the door to 1.4 widths right. Their
            // size, 10 to 22, is in pixels and does not follow r.
            double bx = tx + s.Range(-tw, tw * 1.4), by = groundY - s.Range(0, 12), bs = s.Range(10, 22);
            cairo_save(cr);
            cairo_translate(cr, bx, by);
            cairo_rotate(cr, s.Range(-0.6, 0.6));
            art::RoundedRectPath(cr, -bs / 2, -bs / 2, bs, bs * 0.7, 3);
            art::FillOutlined(cr, pal::kSnow, 2.5);
            cairo_restore(cr);
        }
    } else {
        // warm light from inside
        cairo_pattern_t* g =
            cairo_pattern_create_radial(tx, groundY - th * 0.2, 2, tx, groundY - th * 0.2, dw * 0.8);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.45, 0.2);
        cairo_set_source(cr, g);
        // The path is kept so that the outline below can follow the same doorway.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        art::StrokeInk(cr, 3);
    }
}

// Fills the whole picture, wall and floor, so it has to come before furniture and figures.
void IglooInterior(cairo_t* cr, bool party) {
    // curved wall of ice bricks glowing with lamplight
    cairo_pattern_t* g = cairo_pattern_create_radial(kWidth * 0.5, kHeight * 0.45, 40, kWidth * 0.5,
                                                     kHeight * 0.5, kWidth * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.78, 0.86, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.58, 0.75);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    art::SetColour(cr, art::Hex(0x9DB7CF), 0.8);
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 8; ++row) {
        double y = 40 + row * 70;
        // courses curve with the dome
        cairo_move_to(cr, 0, y + 40);
        cairo_curve_to(cr, kWidth * 0.3, y - 10, kWidth * 0.7, y - 10, kWidth, y + 40);
        for (int k = 0; k < 9; ++k) {
            double bx = k * 128 + (row % 2) * 64;
            // The sine follows the sag of the course line closely enough for the joints to meet
            // it. Joints are 68 long against a course spacing of 70, and odd rows shift by half of
            // the 128 brick width.
            double by = y + 40 - 50 * std::sin(M_PI * bx / kWidth);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx, by + 68);
        }
    }
    cairo_stroke(cr);
    // the floor
    art::VerticalGradient(cr, 0, 600, kWidth, 168, art::Hex(0xE9F2F8), art::Hex(0xB9CCDC));
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, kWidth, 600);
    art::StrokeInk(cr, 3, art::Hex(0x8FA6BC));
    // a seal-oil lamp glowing on a shelf
    double lx = 150, ly = 260;
    Sun(cr, lx, ly - 30, 14, art::Hex(0xFFC75A));
    art::EllipsePath(cr, lx, ly, 30, 10);
    art::FillOutlined(cr, art::Hex(0x7D5A3C), 3);
    cairo_move_to(cr, lx, ly - 8);
    cairo_curve_to(cr, lx - 10, ly - 25, lx, ly - 40, lx, ly - 52);
    cairo_curve_to(cr, lx + 4, ly - 38, lx + 10, ly - 25, lx, ly - 8);
    art::FillFlatOutlined(cr, art::Hex(0xFFB23B), 2);
    art::RoundedRectPath(cr, lx - 60, ly + 8, 120, 14, 4);
    art::FillOutlined(cr, pal::kIceLight, 3);
    // The decorations are part of the backdrop, so a slide's table and figures, drawn afterwards,
    // stand in front of them.
    if (party) {
        Banner(cr, 60, kWidth - 60, 120, 7);
        Confetti(cr, 21, 70);
    }
}

void IceCliff(cairo_t* cr, double x0, double x1, double topY, double groundY) {
    art::Scatter s{unsigned(x0 + topY)};
    cairo_move_to(cr, x0, groundY);
    cairo_line_to(cr, x0, topY + 30);
    // The crest gets a corner every 60, up to 25 above or below topY.
    for (double x = x0; x < x1; x += 60) cairo_line_to(cr, x + 30, topY + s.Range(-25, 25));
    cairo_line_to(cr, x1, topY + 20);
    cairo_line_to(cr, x1, groundY);
    cairo_close_path(cr);
    art::FillOutlined(cr, pal::kIceLight, 4);
    // facets
    for (double x = x0 + 40; x < x1 - 20; x += 90) {
        // Starting 40 below topY keeps the facet lines under the crest, whose corners dip 25 at
        // the lowest.
        cairo_move_to(cr, x, topY + 40);
        cairo_line_to(cr, x + s.Range(-30, 30), groundY - s.Range(20, 80));
    }
    art::StrokeInk(cr, 2.5, pal::kIce);
}

// Sets a mouth w wide into a cliff 1.8 w wide and 1.6 h high. The cliff must come first, since the
// dark opening is painted over it.
void IceCave(cairo_t* cr, double x, double groundY, double w, double h) {
    IceCliff(cr, x - w * 0.9, x + w * 0.9, groundY - h * 1.6, groundY);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w / 2, groundY);
    // Control points at 1.2 h lift the curve to three quarters of that, so the mouth is 0.9 h
    // high: 171 for h = 190.
    cairo_curve_to(cr, x - w / 2, groundY - h * 1.2, x + w / 2, groundY - h * 1.2, x + w / 2, groundY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, groundY - h * 0.3, 5, x, groundY - h * 0.3, w * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.04, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.2, 0.35);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::StrokeInk(cr, 4);
    // icicle teeth over the mouth
    art::Scatter s{unsigned(w)};
    for (double ix = x - w * 0.42; ix < x + w * 0.4; ix += w / 9) {
        // A parabola stands in for the arch: 0.9 h above the ground in the middle and lower
        // towards the sides. The bases start 6 higher, so the icicles grow out of the ice and do
        // not hang free.
        double top = groundY - h * 0.9 + std::pow((ix - x) / (w * 0.5), 2) * h * 0.55;
        cairo_move_to(cr, ix, top - 6);
        cairo_line_to(cr, ix + w / 36, top + s.Range(20, 50));
        cairo_line_to(cr, ix + w / 18, top - 6);
        cairo_close_path(cr);
    }
    art::FillFlatOutlined(cr, pal::kIcePale, 2);
}

// Intact bars are see-through, so a prisoner drawn before the cage shows behind them. The seed is
// fixed, which gives broken cages of the same size the same wreckage.
void IceCage(cairo_t* cr, double x, double groundY, double w, double h, bool broken) {
    art::Scatter s(7);
    int bars = 5;
    for (int i = 0; i < bars; ++i) {
        // Dividing by bars - 1 puts the first and last bar on the two edges, so there must be at
        // least two. With w = 220 they stand 55 apart.
        double bx = x - w / 2 + w * i / (bars - 1);
        double top = groundY - h;
        if (broken) {
            // stumps and shards
            double stump = s.Range(h * 0.1, h * 0.3);
            art::RoundedRectPath(cr, bx - 7, groundY - stump, 14, stump, 4);
            art::FillOutlined(cr, art::Mix(pal::kIceLight, pal::kIcePale, 0.5), 2.5);
            for (int k = 0; k < 2; ++k) {
                double sx = bx + s.Range(-60, 60), sy = groundY - s.Range(0, 14);
                cairo_move_to(cr, sx, sy);
                cairo_rel_line_to(cr, s.Range(10, 20), -s.Range(6, 14));
                cairo_rel_line_to(cr, s.Range(4, 10), s.Range(8, 14));
                cairo_close_path(cr);
                art::FillFlatOutlined(cr, pal::kIcePale, 2);
            }
        } else {
            art::RoundedRectPath(cr, bx - 7, top, 14, h, 5);
            art::SetColour(cr, pal::kIceLight, 0.75);
            cairo_fill_preserve(cr);
            art::StrokeInk(cr, 2.5, pal::kIce);
        }
    }
    if (!broken) {
        // The rail is drawn after the bars and reaches 6 below their tops, hiding the ends. It
        // sticks out 14 past the outer bars' centres.
        art::RoundedRectPath(cr, x - w / 2 - 14, groundY - h - 16, w + 28, 22, 6);
        art::FillOutlined(cr, pal::kIceLight, 3);
    }
}

void Fish(cairo_t* cr, double x, double y, double size, double angleDeg, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angleDeg * kDeg);
    // The fish is drawn in units where the body is about 40 long, nose to the left. The tail makes
    // it 48 in all, so size 56 measures about 67 from end to end. Positive angles turn it
    // clockwise: 90 points the nose up.
    cairo_scale(cr, size / 40.0, size / 40.0);
    cairo_move_to(cr, -20, 0);
    cairo_curve_to(cr, -10, -14, 10, -14, 18, 0);
    cairo_curve_to(cr, 10, 14, -10, 14, -20, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, 16, 0);
    cairo_line_to(cr, 28, -10);
    cairo_line_to(cr, 26, 0);
    cairo_line_to(cr, 28, 10);
    cairo_close_path(cr);
    art::FillOutlined(cr, colour, 2.5);
    cairo_arc(cr, -11, -3, 2.2, 0, 2 * M_PI);
    art::SetColour(cr, pal::kInk);
    cairo_fill(cr);
    cairo_move_to(cr, -4, -7);
    cairo_curve_to(cr, -1, -2, -1, 2, -4, 7);
    art::StrokeInk(cr, 1.5);
    cairo_restore(cr);
}

void Heart(cairo_t* cr, double x, double y, double size, double alpha) {
    double s = size / 2;
    cairo_move_to(cr, x, y + s);
    cairo_curve_to(cr, x - s * 2.2, y - s * 0.4, x - s * 0.8, y - s * 1.9, x, y - s * 0.6);
    cairo_curve_to(cr, x + s * 0.8, y - s * 1.9, x + s * 2.2, y - s * 0.4, x, y + s);
    cairo_close_path(cr);
    art::SetColour(cr, art::Hex(0xE8475E), alpha);
    cairo_fill_preserve(cr);
    // alpha goes to the fill alone and is not passed to the outline. The outline's width follows
    // size but stops shrinking at 1.5, which applies below a size of about 19.
    art::StrokeInk(cr, std::max(1.5, size * 0.08), art::Hex(0x7A1526));
}

void Firework(cairo_t* cr, double x, double y, double r, Rgb c, unsigned seed) {
    art::Scatter s(seed);
    Sun(cr, x, y, r * 0.12, c);
    for (int i = 0; i < 24; ++i) {
        // Rays stand 15 degrees apart and stray by less than 3, so neighbours cannot cross. With r
        // = 150 they run from 30 out to between 105 and 150.
        double a = i * 15 * kDeg + s.Range(-0.05, 0.05), len = r * s.Range(0.7, 1.0);
        cairo_move_to(cr, x + std::cos(a) * r * 0.2, y + std::sin(a) * r * 0.2);
        cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        art::SetColour(cr, c, 0.85);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_arc(cr, x + std::cos(a) * len, y + std::sin(a) * len, 4, 0, 2 * M_PI);
        art::SetColour(cr, art::Shade(c, 0.6));
        cairo_fill(cr);
    }
}

void Confetti(cairo_t* cr, unsigned seed, int count) {
    art::Scatter s(seed);
    const Rgb colours[5] = {pal::kGold, pal::kScarf, pal::kUmbrella, art::Hex(0x5CC46E), art::Hex(0xB36BE0)};
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, s.Range(0, kWidth), s.Range(0, kHeight));
        cairo_rotate(cr, s.Range(0, 6.28));
        // The piece is centred on the origin, so it turns about its own middle. Save and restore
        // around each piece keep the moves and turns from adding up.
        cairo_rectangle(cr, -6, -3, 12, 6);
        art::SetColour(cr, colours[i % 5]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    art::StarPath(cr, x, y, r, r * 0.22, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.9, alpha);
    cairo_fill(cr);
}

// y is the foot of the mark and size its height upwards: at size 70 the bar runs from 70 to 21
// above y and the dot ends just below it.
void Exclaim(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x - size * 0.18, y - size);
    cairo_line_to(cr, x + size * 0.18, y - size);
    cairo_line_to(cr, x + size * 0.08, y - size * 0.3);
    cairo_line_to(cr, x - size * 0.08, y - size * 0.3);
    cairo_close_path(cr);
    art::FillFlatOutlined(cr, pal::kGold, 3);
    cairo_arc(cr, x, y - size * 0.1, size * 0.11, 0, 2 * M_PI);
    art::FillFlatOutlined(cr, pal::kGold, 3);
}

void ImpactStar(cairo_t* cr, double x, double y, double r) {
    art::StarPath(cr, x, y, r, r * 0.5, 9, 10);
    art::FillFlatOutlined(cr, art::Hex(0xFFF1A8), 3);
    // Turned 20 further than the outer star, half of the 40 between its nine points, so the inner
    // points fall in the outer notches.
    art::StarPath(cr, x, y, r * 0.55, r * 0.3, 9, 30);
    art::SetColour(cr, pal::kWarmOrange);
    cairo_fill(cr);
}

void Table(cairo_t* cr, double x, double y, double w, double h) {
    art::IceBlock(cr, x, y, w, h);
}

void Banner(cairo_t* cr, double x0, double x1, double y, unsigned seed) {
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, (x0 + x1) * 0.35, y + 60, (x0 + x1) * 0.65, y + 60, x1, y);
    art::StrokeInk(cr, 3);
    const Rgb colours[4] = {pal::kScarf, pal::kGold, pal::kUmbrella, art::Hex(0x5CC46E)};
    int n = 12;
    // Each flag hangs from the middle of its share of the curve, so none sits on an end. The
    // weights below repeat the string's control points; change both together or the flags leave
    // the string.
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double u = 1 - t;
        // on the cubic of the string
        double bx = u * u * u * x0 + 3 * u * u * t * (x0 + x1) * 0.35 + 3 * u * t * t * (x0 + x1) * 0.65 + t * t * t * x1;
        double by = u * u * u * y + 3 * u * u * t * (y + 60) + 3 * u * t * t * (y + 60) + t * t * t * y;
        cairo_move_to(cr, bx - 18, by);
        cairo_line_to(cr, bx + 18, by);
        cairo_line_to(cr, bx, by + 40);
        cairo_close_path(cr);
        // seed is no random seed here, it shifts the colour cycle: 7 starts with the fourth
        // colour.
        art::FillFlatOutlined(cr, colours[(i + seed) % 4], 2.5);
    }
}

// height is in pixels and is divided by 100 to get the scale, so 200 draws the penguin at twice
// its unit size.
void Wemble(cairo_t* cr, const art::PenguinPose& pose, double x, double groundY, double height, int facing) {
    art::DrawPenguin(cr, pose, art::WembleStyle(), x, groundY, height / 100.0, facing);
}

void Mother(cairo_t* cr, const art::PenguinPose& pose, double x, double groundY, double height, int facing) {
    // the umbrella is Wemble's: she only holds it when she gives it to him
    art::PenguinPose p = pose;
    // Works on a copy because the caller's pose is const. Other holds pass through unchanged,
    // which is how the gift scene puts the umbrella in her hand.
    if (p.umbrella == art::UmbrellaHold::OnBack) p.umbrella = art::UmbrellaHold::None;
    art::DrawPenguin(cr, p, art::MotherStyle(), x, groundY, height / 100.0, facing);
}

// Bears scale by 110 where penguins use 100, so a height of 440 gives a scale of 4.
void Bear(cairo_t* cr, const art::BearPose& pose, double x, double groundY, double height, int facing) {
    art::DrawBear(cr, pose, x, groundY, height / 110.0, facing);
}

void BearSilhouette(cairo_t* cr, const art::BearPose& pose, double x, double groundY, double height, int facing,
                    Rgb colour) {
    // The bear is drawn into a separate transparent layer, whose coverage then masks one flat
    // colour. That keeps the outline and drops the inner colours. The colour is set after the pop,
    // because popping the group restores the earlier source.
    cairo_push_group(cr);
    Bear(cr, pose, x, groundY, height, facing);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    art::SetColour(cr, colour);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    double s = height / 110.0;
    // the eye sits at about (28, -96) in the bear's units (head centre plus eye offset)
    double ex = x + facing * 28 * s, ey = groundY - (96 - pose.y) * s;
    Sun(cr, ex, ey, 2.2 * s, art::Hex(0xFFD84A));
}

}  // namespace story
