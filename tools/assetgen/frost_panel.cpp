/*
 * Draws the winter backdrop, frames, buttons and lettering straight onto the caller's cairo
 * context, in the caller's coordinates. Nothing is stored between calls, and the same seed gives
 * the same backdrop. Text is always drawn after UseTextFace has set its size. Line width, source
 * and font stay changed on return.
 */
#include "frost_panel.h"

#include "text_face.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

using namespace art;

void WinterBackdrop(cairo_t* cr, int w, int h, unsigned seed) {
    VerticalGradient(cr, 0, 0, w, h, palette::kNight, Mix(palette::kSkyTop, palette::kSkyLow, 0.35));
    Scatter stars(seed);
    // One star for each full 9000 square units: 640 x 480 gets 34, and a smaller area than 9000
    // gets none.
    for (int i = 0; i < w * h / 9000; ++i) {
        double x = stars.Range(0, w), y = stars.Range(0, h * 0.55), r = stars.Range(0.6, 1.8);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, palette::kSnow, stars.Range(0.35, 0.9));
        cairo_fill(cr);
    }
    // Far hills in the blue of the sky, then two banks of snow.
    SnowBank(cr, 0, w, h * 0.62, h, h * 0.06, seed + 1, Mix(palette::kSkyTop, palette::kSnowShade, 0.45));
    // Banks are painted from far to near, each covering the foot of the one behind. Separate seeds
    // keep their outlines from running parallel.
    SnowBank(cr, 0, w, h * 0.74, h, h * 0.04, seed + 2, palette::kSnowShade);
    SnowBank(cr, 0, w, h * 0.86, h, h * 0.03, seed + 3, palette::kSnow);
}

void FrostPanel(cairo_t* cr, Box b, double radius, bool innerLine) {
    cairo_new_path(cr);
    RoundedRectPath(cr, b.x, b.y, b.w, b.h, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.13, 0.27, 0.45, 0.93);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.12, 0.25, 0.96);
    cairo_set_source(cr, g);
    // The path is kept for the border, which is centred on the edge and so reaches 2 units outside
    // the box.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 4);
    SetColour(cr, palette::kIceLight);
    cairo_stroke(cr);
    if (!innerLine) return;
    // The inner corner shrinks with the inset of 6 so that both lines run parallel: radius 20
    // becomes 14. Small radii stop at 2.
    RoundedRectPath(cr, b.x + 6, b.y + 6, b.w - 12, b.h - 12, std::max(2.0, radius - 6));
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kIcePale, 0.35);
    cairo_stroke(cr);
}

void IceButton(cairo_t* cr, Box b, const std::string& label, double maxTextSize) {
    double r = std::min(12.0, b.h / 3);
    cairo_new_path(cr);
    RoundedRectPath(cr, b.x, b.y, b.w, b.h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    Rgb top = palette::kIceLight, bottom = palette::kIce;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 3);
    SetColour(cr, palette::kIceDeep);
    cairo_stroke(cr);
    // A glint along the top.
    RoundedRectPath(cr, b.x + 5, b.y + 4, b.w - 10, std::max(4.0, b.h * 0.3), r * 0.6);
    SetColour(cr, palette::kSnow, 0.35);
    cairo_fill(cr);

    // The tightest of three limits wins: the caller's maximum, 62% of the height (24.8 for a
    // height of 40), and the size that fits the width with 12 units free on each side.
    double size = std::min({maxTextSize, b.h * 0.62, FitTextSize(cr, label, b.w - 24, maxTextSize)});
    UseTextFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Ag", &e);
    // Letters stand on the baseline, so it goes 0.36 of the size below the middle to make capitals
    // look centred.
    double baseline = b.y + b.h / 2 + size * 0.36;
    Rgb ink = palette::kIceDeep, face = palette::kSnow;
    OutlinedText(cr, label, b.x + b.w / 2, baseline, 2.5, face.r, face.g, face.b, ink.r, ink.g, ink.b);
}

void GlowRing(cairo_t* cr, Box b, double radius, int rings, double width, double widthStep, Rgb colour,
              double sharpAlpha, double glowAlpha) {
    // Goes from the widest stroke to the narrowest, so the sharp line ends on top. With 3 rings,
    // width 2 and step 4 the strokes are 14, 10, 6 and 2 wide; their overlap makes the glow
    // stronger towards the line.
    for (int i = rings; i >= 0; --i) {
        cairo_new_path(cr);
        RoundedRectPath(cr, b.x, b.y, b.w, b.h, radius);
        cairo_set_line_width(cr, width + i * widthStep);
        SetColour(cr, colour, i == 0 ? sharpAlpha : glowAlpha);
        cairo_stroke(cr);
    }
}

void TitleText(cairo_t* cr, const std::string& text, double cx, double baseline, double size) {
    UseTextFace(cr, size);
    // A soft shadow first, then the outlined letters.
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx + size * 0.05, baseline + size * 0.06);
    SetColour(cr, palette::kInk, 0.45);
    cairo_fill(cr);
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx, baseline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of this stroke falls inside the letters and is covered by the fill that follows, so the
    // visible rim is about half as wide.
    cairo_set_line_width(cr, std::max(3.0, size * 0.09));
    SetColour(cr, palette::kIceDeep);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::kIceLight.r, palette::kIceLight.g, palette::kIceLight.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void LabelText(cairo_t* cr, const std::string& text, double x, double baseline, double size, Rgb colour) {
    UseTextFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Subtracting the bearing makes the visible ink, not the pen position, begin at x.
    cairo_move_to(cr, x - e.x_bearing, baseline);
    SetColour(cr, colour);
    cairo_show_text(cr, text.c_str());
}

}  // namespace assetgen
