// Level backgrounds. Each repeats sideways without a seam: every shape is
// either a sum of whole waves over the picture's width or drawn again one
// width to the left and right.
#include "art_kit.h"
#include "common/content_names.h"
#include "world_pictures.h"

#include <cmath>
#include <functional>

namespace assetgen {

using namespace art;

namespace {

// Size of the whole picture in pixels, even when it is cut into pieces. The outlines walk along x
// in steps of 2 to 8, and the widths in use (1536, 2048, 1024) let each walk land exactly on w,
// where the wave meets its start.
struct Scene {
    int w, h;
};

// A ridge line: height at x from whole waves over the width w.
double Ridge(double x, int w, unsigned seed, double amplitude, int firstWave) {
    // Runs again for each x and relies on the seed giving the same phases every time. Whole k
    // makes the value at w equal to that at 0. The five waves add up to at most about 2.1 times
    // amplitude, the furthest the line can stray.
    Scatter s(seed);
    double y = 0, a = amplitude;
    for (int k = firstWave; k < firstWave + 5; ++k) {
        y += a * std::sin(2 * M_PI * k * x / w + s.Range(0, 2 * M_PI));
        a *= 0.55;
    }
    return y;
}

// Flat tops and steep cliffs: whole waves pushed through tanh.
double Mesa(double x, int w, unsigned seed, double amplitude, int firstWave) {
    Scatter s(seed);
    double y = 0, a = amplitude;
    for (int k = firstWave; k < firstWave + 2; ++k) {
        // tanh(3.5) is about 0.998, so most of a wave lies flat near its limits and the crossing
        // between them turns into a cliff.
        y += a * std::tanh(3.5 * std::sin(2 * M_PI * k * x / w + s.Range(0, 2 * M_PI)));
        a *= 0.5;
    }
    return y + Ridge(x, w, seed + 7, amplitude * 0.06, firstWave * 3);
}

// Leaves a closed path from the rim down to h, which the caller fills or clips to. The step of 2
// follows cliffs that the step of 4 in RidgePath would cut across.
void MesaPath(cairo_t* cr, int w, int h, double base, unsigned seed, double amplitude, int firstWave) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 2) cairo_line_to(cr, x, base + Mesa(x, w, seed, amplitude, firstWave));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

void RidgePath(cairo_t* cr, int w, int h, double base, unsigned seed, double amplitude, int firstWave, bool sharp) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 4) {
        double y = base + Ridge(x, w, seed, amplitude, firstWave);
        // y grows downward, so this lifts the line into 2 * firstWave humps with sharp notches
        // between them. It is 0 at both ends, which keeps the seam closed. With amplitude 120 the
        // lift is up to 72.
        if (sharp) y -= amplitude * 0.6 * std::fabs(std::sin(M_PI * firstWave * 2 * x / w));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

// Draws f at x, x - w and x + w so shapes near an edge wrap around.
void Wrapped(cairo_t* cr, int w, const std::function<void(cairo_t*)>& f) {
    // f runs three times, so random values have to be drawn before it: drawn inside, the copies
    // would differ and the seam would show.
    for (int copy = -1; copy <= 1; ++copy) {
        cairo_save(cr);
        cairo_translate(cr, copy * w, 0);
        f(cr);
        cairo_restore(cr);
    }
}

void SkyGlow(cairo_t* cr, Scene s, double cx, double cy, double r, Rgb c, double alpha) {
    Wrapped(cr, s.w, [&](cairo_t* k) {
        // Cairo ties a pattern to the transformation in force when it becomes the source, so the
        // glow moves along with each copy. Both stops share one colour and only alpha falls, which
        // keeps the edge from tinting.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(k, g);
        cairo_rectangle(k, cx - r, cy - r, 2 * r, 2 * r);
        cairo_fill(k);
        cairo_pattern_destroy(g);
    });
}

void Clouds(cairo_t* cr, Scene s, unsigned seed, int count, double top, double bottom, double alpha) {
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        double cx = r.Range(0, s.w), cy = r.Range(top, bottom), len = r.Range(90, 200);
        Wrapped(cr, s.w, [&](cairo_t* k) {
            for (int puff = 0; puff < 5; ++puff) {
                double px = cx - len / 2 + puff * len / 4, ry = len * (puff == 2 ? 0.22 : 0.15);
                EllipsePath(k, px, cy - ry * 0.4, len * 0.18, ry);
                SetColour(k, palette::kSnow, alpha);
                cairo_fill(k);
            }
        });
    }
}

void PineRow(cairo_t* cr, Scene s, unsigned seed, int count, double baseY, double size, Rgb colour) {
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        double x = r.Range(0, s.w), hgt = size * r.Range(0.7, 1.2);
        // The feet follow a ridge of their own, not the ground's; the ground painted afterwards
        // hides what lies below its rim.
        double y = baseY + Ridge(x, s.w, seed + 1, size * 0.3, 2);
        Wrapped(cr, s.w, [&](cairo_t* k) {
            cairo_new_path(k);
            cairo_move_to(k, x, y - hgt);
            cairo_line_to(k, x + hgt * 0.3, y);
            cairo_line_to(k, x - hgt * 0.3, y);
            cairo_close_path(k);
            SetColour(k, colour);
            cairo_fill(k);
        });
    }
}

// Painted from back to front, so the order of calls is the depth. The ridges start lower and get
// flatter as they come nearer: at height 768 the base goes from 384 to about 645 and the amplitude
// from 60 to 18.
void Plains(cairo_t* cr, Scene s) {
    VerticalGradient(cr, 0, 0, s.w, s.h, Hex(0x5E9FD6), Hex(0xDDF1FB));
    SkyGlow(cr, s, s.w * 0.3, s.h * 0.22, 220, Hex(0xFFF6D8), 0.7);
    Clouds(cr, s, 3, 9, 60, 260, 0.75);
    RidgePath(cr, s.w, s.h, s.h * 0.5, 11, 60, 3, true);
    SetColour(cr, Hex(0xA9C7E0));
    cairo_fill(cr);
    RidgePath(cr, s.w, s.h, s.h * 0.6, 12, 30, 4, false);
    SetColour(cr, Hex(0xCFE2F0));
    cairo_fill(cr);
    PineRow(cr, s, 13, 28, s.h * 0.66, 60, Hex(0x7FA3B8));
    RidgePath(cr, s.w, s.h, s.h * 0.72, 14, 24, 3, false);
    SetColour(cr, Hex(0xE6F1F8));
    cairo_fill(cr);
    PineRow(cr, s, 15, 20, s.h * 0.78, 90, Hex(0x5C8A88));
    RidgePath(cr, s.w, s.h, s.h * 0.84, 16, 18, 2, false);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
}

void Peaks(cairo_t* cr, Scene s) {
    // Dusk over a range of high peaks, with an aurora.
    VerticalGradient(cr, 0, 0, s.w, s.h, Hex(0x1C2A55), Hex(0xF2B7A0));
    Scatter stars(21);
    for (int i = 0; i < 160; ++i) {
        double x = stars.Range(0, s.w), y = stars.Range(0, s.h * 0.4);
        cairo_arc(cr, x, y, stars.Range(0.6, 1.6), 0, 2 * M_PI);
        SetColour(cr, palette::kSnow, stars.Range(0.3, 0.9));
        cairo_fill(cr);
    }
    // Three strokes 26, 20 and 14 wide, each 30 lower and with its own wave. They are see-through,
    // so the colours blend where they cross.
    for (int band = 0; band < 3; ++band) {
        cairo_new_path(cr);
        for (int x = 0; x <= s.w; x += 6) {
            double y = 120 + band * 30 + Ridge(x, s.w, 30 + band, 40, 2);
            if (x == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 26 - band * 6);
        SetColour(cr, band == 1 ? Hex(0x9BF0C8) : Hex(0x6FD6E8), 0.22);
        cairo_stroke(cr);
    }
    RidgePath(cr, s.w, s.h, s.h * 0.45, 22, 120, 3, true);
    SetColour(cr, Hex(0x6C7BA8));
    cairo_fill(cr);
    // Snow on the far peaks: the same ridge, clipped to its top part.
    cairo_save(cr);
    // The arguments have to equal those of the ridge just filled, or the snow would leave the
    // mountain. At height 768 the snow line lies near y = 230, well above the ridge's base at 345,
    // so the lower slopes stay bare.
    RidgePath(cr, s.w, s.h, s.h * 0.45, 22, 120, 3, true);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (int x = 0; x <= s.w; x += 4) cairo_line_to(cr, x, s.h * 0.3 + Ridge(x, s.w, 27, 14, 9));
    cairo_line_to(cr, s.w, 0);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xE8ECF8), 0.9);
    cairo_fill(cr);
    // Lifts the clip; without this the nearer ridges would be drawn only inside the far peaks.
    cairo_restore(cr);
    RidgePath(cr, s.w, s.h, s.h * 0.62, 23, 80, 4, true);
    SetColour(cr, Hex(0x4E5A86));
    cairo_fill(cr);
    RidgePath(cr, s.w, s.h, s.h * 0.78, 24, 40, 3, false);
    SetColour(cr, Hex(0xC9D6EA));
    cairo_fill(cr);
    PineRow(cr, s, 25, 24, s.h * 0.82, 70, Hex(0x33456E));
    RidgePath(cr, s.w, s.h, s.h * 0.88, 26, 16, 2, false);
    SetColour(cr, Hex(0xEEF3FA));
    cairo_fill(cr);
}

void Canyon(cairo_t* cr, Scene s) {
    VerticalGradient(cr, 0, 0, s.w, s.h, Hex(0x7DB9E8), Hex(0xE9F6FC));
    Clouds(cr, s, 31, 10, 40, 200, 0.65);
    // A glacier far away between the walls.
    RidgePath(cr, s.w, s.h, s.h * 0.42, 38, 30, 2, false);
    SetColour(cr, Hex(0xCFF3F5));
    cairo_fill(cr);
    // Canyon walls, far to near: flat-topped mesas with bands of rock. They
    // are far off, so the air pales them toward the sky: the level's own red
    // rock stands out against them, and their rims carry no bright line that
    // could be taken for a ledge to stand on.
    const Rgb walls[3] = {Mix(Hex(0xD9A98C), Hex(0xBFDDF2), 0.45), Mix(Hex(0xC48E70), Hex(0xBFDDF2), 0.33),
                          Mix(Hex(0xAE7A60), Hex(0xA9C8E0), 0.22)};
    // Each wall starts 0.15 of the height lower and varies less than the one behind: bases 0.38,
    // 0.53, 0.68 and amplitudes 70, 58, 46.
    for (int layer = 0; layer < 3; ++layer) {
        double base = s.h * (0.38 + layer * 0.15), amp = 70 - layer * 12;
        unsigned seed = 32 + layer;
        cairo_save(cr);
        MesaPath(cr, s.w, s.h, base, seed, amp, 2 + layer);
        // Keeps the path for the fill and limits stripes, shading and rim to this wall until the
        // restore.
        cairo_clip_preserve(cr);
        SetColour(cr, walls[layer]);
        cairo_fill(cr);
        for (int stripe = 0; stripe < 14; ++stripe) {
            // Stripes begin one amplitude above the base and reach 286 further down; what lies
            // above the rim is clipped.
            double y = base - amp + stripe * 22;
            cairo_new_path(cr);
            for (int x = 0; x <= s.w; x += 8) {
                double yy = y + Ridge(x, s.w, 40 + stripe, 5, 4);
                if (x == 0) cairo_move_to(cr, x, yy); else cairo_line_to(cr, x, yy);
            }
            cairo_set_line_width(cr, stripe % 3 == 0 ? 7 : 3);
            SetColour(cr, Shade(walls[layer], stripe % 2 ? -0.1 : 0.08), 0.4);
            cairo_stroke(cr);
        }
        // Shade the cliff faces: where the rim falls steeply, darken below it.
        for (int x = 0; x < s.w; x += 2) {
            double y0 = base + Mesa(x, s.w, seed, amp, 2 + layer), y1 = base + Mesa(x + 2, s.w, seed, amp, 2 + layer);
            // Change of y per pixel; 1.2 is about 50 degrees. A positive slope means the rim falls
            // to the right, and those faces get the darker shade, as if lit from the left.
            double slope = (y1 - y0) / 2;
            if (std::fabs(slope) < 1.2) continue;
            cairo_rectangle(cr, x, std::fmin(y0, y1), 2, s.h);
            SetColour(cr, palette::kInk, slope > 0 ? 0.12 : 0.05);
            cairo_fill(cr);
        }
        // A sunlit rim, a little lighter than the rock and fading downward.
        cairo_new_path(cr);
        for (int x = 0; x <= s.w; x += 2) {
            double y = base + Mesa(x, s.w, seed, amp, 2 + layer);
            if (x == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        // The clip removes the half of the stroke above the rim, so about 4 of the 8 units show,
        // inside the rock.
        cairo_set_line_width(cr, 8);
        SetColour(cr, Shade(walls[layer], 0.18), 0.45);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The glacier river at the bottom.
    RidgePath(cr, s.w, s.h, s.h * 0.9, 50, 10, 3, false);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, s.h * 0.86, 0, s.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.9, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.6, 0.7);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Cave(cairo_t* cr, Scene s) {
    VerticalGradient(cr, 0, 0, s.w, s.h, Hex(0x120E1E), Hex(0x2A2140));
    // Far wall texture: soft blotches.
    Scatter r(51);
    // One Scatter supplies blotches, crystals and spikes in turn, so changing a count or a draw
    // here reshuffles what follows.
    for (int i = 0; i < 90; ++i) {
        double x = r.Range(0, s.w), y = r.Range(0, s.h), rx = r.Range(20, 70), ry = rx * r.Range(0.5, 1);
        double a = r.Range(0.05, 0.14);
        Wrapped(cr, s.w, [&](cairo_t* k) {
            EllipsePath(k, x, y, rx, ry);
            SetColour(k, Hex(0x4A3C6A), a);
            cairo_fill(k);
        });
    }
    // Glowing crystals in the far wall.
    for (int i = 0; i < 14; ++i) {
        double x = r.Range(0, s.w), y = r.Range(s.h * 0.3, s.h * 0.8);
        SkyGlow(cr, s, x, y, 60, Hex(0xD080FF), 0.35);
        Wrapped(cr, s.w, [&](cairo_t* k) {
            cairo_new_path(k);
            cairo_move_to(k, x, y - 18);
            cairo_line_to(k, x + 6, y);
            cairo_line_to(k, x, y + 8);
            cairo_line_to(k, x - 6, y);
            cairo_close_path(k);
            SetColour(k, Hex(0xE8B8FF), 0.8);
            cairo_fill(k);
        });
    }
    // Stalactites from the ceiling and stalagmites from the floor.
    for (int layer = 0; layer < 2; ++layer) {
        Rgb c = layer == 0 ? Hex(0x2E2544) : Hex(0x1E1830);
        for (int i = 0; i < 26; ++i) {
            // Spikes alternate between ceiling and floor. The first layer is 48 to 160 long, the
            // one painted over it 72 to 240. x and len are drawn out here so that the wrapped
            // copies agree.
            double x = r.Range(0, s.w), len = r.Range(60, 200) * (layer ? 1.2 : 0.8), half = len * 0.16;
            bool top = i % 2 == 0;
            Wrapped(cr, s.w, [&](cairo_t* k) {
                cairo_new_path(k);
                double base = top ? 0 : s.h;
                cairo_move_to(k, x - half, base);
                cairo_line_to(k, x, base + (top ? len : -len));
                cairo_line_to(k, x + half, base);
                cairo_close_path(k);
                SetColour(k, c);
                cairo_fill(k);
            });
        }
    }
    RidgePath(cr, s.w, s.h, s.h * 0.93, 55, 14, 3, false);
    SetColour(cr, Hex(0x171226));
    cairo_fill(cr);
}

// One piece of a picture cut into a grid: the whole scene is drawn shifted.
PictureSpec Piece(std::string name, Scene whole, int columns, int rows, int row, int column,
                  void (*draw)(cairo_t*, Scene)) {
    PictureSpec p;
    p.name = std::move(name);
    // Whole-number division, so the scene has to divide evenly: 1536 by 3 gives 512 and 768 by 2
    // gives 384. A remainder would be lost at the right or bottom.
    p.width = whole.w / columns;
    p.height = whole.h / rows;
    p.opaque = true;
    p.jpegQuality = 88;
    // Captured by value because the spec outlives this call. Each piece draws the full scene
    // again, so a scene has to come out the same every time or the joints show. Row 1, column 1 of
    // the canyon shifts by -1024 and -384.
    p.draw = [=](cairo_t* cr) {
        cairo_translate(cr, -column * (whole.w / columns), -row * (whole.h / rows));
        draw(cr, whole);
    };
    return p;
}

}  // namespace

std::vector<PictureSpec> BackgroundPictures() {
    std::vector<PictureSpec> out;
    out.push_back(Piece(names::kBackgroundWorld1, {1536, 768}, 1, 1, 0, 0, Plains));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            out.push_back(Piece(names::BackgroundPiece(names::kBackgroundWorld24Prefix, r, c), {1536, 768}, 3, 2, r, c,
                                Peaks));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            out.push_back(Piece(names::BackgroundPiece(names::kBackgroundWorld3Prefix, r, c), {2048, 768}, 2, 2, r, c,
                                Canyon));
    out.push_back(Piece(names::kBackgroundWorld5, {1024, 768}, 1, 1, 0, 0, Cave));
    return out;
}

}  // namespace assetgen
