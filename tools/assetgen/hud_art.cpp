// Medals, ability icons, the level's clocks and count-down, the message bar,
// the cursor and the highlights, knob and flag of the screens.
#include "common/content_names.h"
#include "frost_panel.h"
#include "interface_pictures.h"
#include "picture_spec.h"
#include "text_face.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

// Indexed by medal kind, 0 to 3; the medals and the clocks both read it, so a clock's rim matches
// its medal.
constexpr Rgb kMedalColours[4] = {Hex(0xC77B3A), Hex(0xC3CED8), palette::kGold, Hex(0xDDF3FF)};

PictureSpec Picture(const char* name, int w, int h, std::function<void(cairo_t*)> draw, bool opaque = false) {
    return MakePicture(name, w, h, std::move(draw), opaque);
}

// Every length is a fraction of r, so one drawing serves the medal at radius 27 and the clock's
// small badge at 19. Later shapes cover earlier ones: disc, inner ring, star, gem, then the shine.
void MedalDisc(cairo_t* cr, int kind, double cx, double cy, double r) {
    Rgb c = kMedalColours[kind];
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillOutlined(cr, c, r * 0.09);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.06);
    SetColour(cr, Shade(c, -0.3));
    cairo_stroke(cr);
    cairo_new_path(cr);
    StarPath(cr, cx, cy, r * 0.55, r * 0.24, 5, -90);
    FillOutlined(cr, Shade(c, 0.35), r * 0.05);
    if (kind == 3) {  // platinum: a small gem at the star's heart
        cairo_new_path(cr);
        StarPath(cr, cx, cy, r * 0.2, r * 0.12, 4, 0);
        SetColour(cr, Hex(0x5FD7F5));
        cairo_fill(cr);
    }
    Highlight(cr, cx - r * 0.45, cy - r * 0.5, r * 0.18, r * 0.1, 0.7);
}

// The ribbon goes first so that the disc hides its lower ends: the tails stop at y 40, while the
// disc spans y 23 to 77.
void DrawMedal(cairo_t* cr, int kind) {
    // Ribbon tails behind the disc.
    Rgb ribbon[4] = {palette::kWarmRed, palette::kUmbrella, Hex(0x2E9E5B), Hex(0x7B4FC9)};
    // side mirrors the tail about x = 40: its top edge runs from 46 to 66 on the right and from 34
    // to 14 on the left.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 + side * 6, 4);
        cairo_line_to(cr, 40 + side * 26, 4);
        cairo_line_to(cr, 40 + side * 16, 40);
        cairo_line_to(cr, 40 + side * 0, 40);
        cairo_close_path(cr);
        FillOutlined(cr, ribbon[kind], 2);
    }
    MedalDisc(cr, kind, 40, 50, 27);
}

// Draws in a 64 x 64 square whatever the picture's real size; a caller with a wider picture must
// translate first. A value other than 0, 1 or 2 gives the pogo.
void DrawAbility(cairo_t* cr, int which) {
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
    FillOutlined(cr, palette::kIceDeep, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (which) {
        case 0: {  // float: an open umbrella riding the wind
            cairo_new_path(cr);
            // With y pointing down, the sweep from pi to 2 pi passes over the top, from (12, 32)
            // through (32, 12) to (52, 32). Closing the path then adds the canopy's flat lower
            // edge.
            cairo_arc(cr, 32, 32, 20, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            FillOutlined(cr, palette::kUmbrella, 2);
            cairo_move_to(cr, 32, 32);
            cairo_line_to(cr, 32, 50);
            cairo_arc_negative(cr, 28, 50, 4, 0, M_PI);
            StrokeInk(cr, 3);
            for (double x : {14.0, 50.0}) {
                cairo_move_to(cr, x, 54);
                cairo_line_to(cr, x, 42);
            }
            cairo_set_line_width(cr, 2.5);
            SetColour(cr, palette::kIcePale);
            cairo_stroke(cr);
            break;
        }
        case 1: {  // diamond tip: a cut gem
            cairo_new_path(cr);
            cairo_move_to(cr, 18, 24);
            cairo_line_to(cr, 26, 14);
            cairo_line_to(cr, 38, 14);
            cairo_line_to(cr, 46, 24);
            cairo_line_to(cr, 32, 52);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0x8FE7FF), 2.5);
            // Each move_to starts a new line without joining it to the last, so the gem's facets
            // share one stroke.
            cairo_move_to(cr, 18, 24);
            cairo_line_to(cr, 46, 24);
            cairo_move_to(cr, 26, 14);
            cairo_line_to(cr, 32, 24);
            cairo_line_to(cr, 38, 14);
            cairo_move_to(cr, 32, 24);
            cairo_line_to(cr, 32, 52);
            StrokeInk(cr, 1.5);
            Highlight(cr, 25, 19, 3, 2);
            break;
        }
        case 2: {  // grapple: a hook on its line
            cairo_move_to(cr, 32, 8);
            cairo_line_to(cr, 32, 36);
            cairo_arc_negative(cr, 24, 36, 8, 0, M_PI * 0.85);
            // The line is stroked twice: 6 wide in ink, then 3.5 wide in grey, which leaves a 1.25
            // pixel dark edge on each side. The first stroke must preserve the path for the
            // second.
            cairo_set_line_width(cr, 6);
            SetColour(cr, palette::kInk);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3.5);
            SetColour(cr, Hex(0xC9D3DC));
            cairo_stroke(cr);
            cairo_move_to(cr, 32, 36);
            cairo_arc(cr, 40, 36, 8, M_PI, M_PI * 0.15);
            cairo_set_line_width(cr, 6);
            SetColour(cr, palette::kInk);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3.5);
            SetColour(cr, Hex(0xC9D3DC));
            cairo_stroke(cr);
            break;
        }
        default: {  // pogo: a spring under a foot bar
            cairo_move_to(cr, 20, 16);
            cairo_line_to(cr, 44, 16);
            StrokeInk(cr, 5);
            cairo_move_to(cr, 32, 16);
            // Odd steps go to x 22 and even ones to 42, each 5 lower: (42, 21), (22, 26) and so on
            // to (22, 46). The last line returns to the middle, where the red ball covers its end.
            for (int i = 0; i < 6; ++i) cairo_line_to(cr, i % 2 ? 22 : 42, 21 + i * 5);
            cairo_line_to(cr, 32, 50);
            cairo_set_line_width(cr, 5);
            SetColour(cr, palette::kInk);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3);
            SetColour(cr, palette::kGold);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 32, 52, 4, 0, 2 * M_PI);
            FillOutlined(cr, palette::kWarmRed, 1.5);
            break;
        }
    }
}

void DrawClock(cairo_t* cr, int kind) {
    cairo_new_path(cr);
    // The panel starts 20 above the picture, so its upper rounded corners are cut off and it seems
    // to hang from the top edge. Its bottom is at y 86, inside the 88 pixel height.
    RoundedRectPath(cr, 2, -20, 126, 106, 18);
    SetColour(cr, palette::kNight, 0.72);
    // The path is kept so the rim follows the same outline as the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, kMedalColours[kind]);
    cairo_stroke(cr);
    // Dial above the time text, which the level writes centred at x 45, y 55.
    cairo_new_path(cr);
    cairo_arc(cr, 45, 27, 21, 0, 2 * M_PI);
    FillOutlined(cr, palette::kSnow, 3);
    for (int i = 0; i < 12; ++i) {
        // Twelve ticks 30 degrees apart, from radius 16 to 19, inside the dial's radius of 21. For
        // i = 3 the tick points straight down, from (45, 43) to (45, 46).
        double a = i * M_PI / 6;
        cairo_move_to(cr, 45 + std::cos(a) * 16, 27 + std::sin(a) * 16);
        cairo_line_to(cr, 45 + std::cos(a) * 19, 27 + std::sin(a) * 19);
    }
    StrokeInk(cr, 1.5);
    cairo_move_to(cr, 45, 27);
    cairo_line_to(cr, 45, 13);
    cairo_move_to(cr, 45, 27);
    cairo_line_to(cr, 55, 31);
    StrokeInk(cr, 2.5);
    // The badge spans x 81 to 119, clear of the dial, whose face ends at x 66.
    MedalDisc(cr, kind, 100, 40, 19);
}

// Zero stands for the final "GO!", which has its own text, size and colour; other values are drawn
// as numbers.
void DrawCountdown(cairo_t* cr, int n, int w, int h) {
    std::string text = n == 0 ? "GO!" : std::to_string(n);
    double size = n == 0 ? 150 : 190;
    UseTextFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink for text that sits on the baseline. Ink 140 high in a 220 high picture gives
    // a baseline of 180, so it runs from y 40 to 180.
    double baseline = h / 2.0 + e.height / 2;
    Rgb fill = n == 0 ? Hex(0x7CE07C) : palette::kIceLight;
    cairo_new_path(cr);
    TextPathCentered(cr, text, w / 2.0, baseline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of this line falls inside the letters and is covered by the fill that follows, so about
    // 7 pixels of outline remain visible.
    cairo_set_line_width(cr, 14);
    SetColour(cr, palette::kInk);
    cairo_stroke_preserve(cr);
    // White at the top of the ink fades to the fill colour at the baseline. Both x values are 0,
    // so the colour changes only with height.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - e.height, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up only the one
    // made here.
    cairo_pattern_destroy(g);
}

void DrawBar(cairo_t* cr) {
    VerticalGradient(cr, 0, 0, 1024, 64, Hex(0x1D3557), palette::kNight);
    cairo_rectangle(cr, 0, 0, 1024, 3);
    SetColour(cr, palette::kIceLight);
    cairo_fill(cr);
    Scatter s(5);
    for (int i = 0; i < 60; ++i) {
        // Specks start at y 8 with a radius of at most 1.6, so they stay below the 3 pixel strip.
        // Filling clears the path, so one speck is never joined to the next.
        cairo_arc(cr, s.Range(0, 1024), s.Range(8, 60), s.Range(0.6, 1.6), 0, 2 * M_PI);
        SetColour(cr, palette::kSnow, 0.25);
        cairo_fill(cr);
    }
}

// Only adds the outline and leaves painting to the caller. The tip at (2, 2) leaves room for half
// of the 3 pixel line inside the picture.
void ArrowPath(cairo_t* cr) {
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 2, 26);
    cairo_line_to(cr, 8.5, 20);
    cairo_line_to(cr, 13, 29);
    cairo_line_to(cr, 17.5, 27);
    cairo_line_to(cr, 13, 18.5);
    cairo_line_to(cr, 21, 18.5);
    cairo_close_path(cr);
}

// The colour picture and its mask use the same path and line width, so their edges coincide. A
// change to one branch's shape must be made to both.
void DrawCursor(cairo_t* cr, bool mask) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArrowPath(cr);
    cairo_set_line_width(cr, 3);
    if (mask) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Stroke and fill are both white, so the mask covers the outline as well as the arrow's
        // inside.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        return;
    }
    SetColour(cr, palette::kIceDeep);
    // The fill comes second and covers the inner half of the line, leaving a 1.5 pixel rim outside
    // the arrow.
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::kSnow);
    cairo_fill(cr);
}

void DrawRowHighlight(cairo_t* cr) {
    cairo_new_path(cr);
    // The inset is half the line width, so the 3 pixel stroke reaches the picture's edge without
    // being clipped.
    RoundedRectPath(cr, 1.5, 1.5, kRowHighlightW - 3, kRowHighlightH - 3, 6);
    cairo_set_line_width(cr, 3);
    SetColour(cr, palette::kGold);
    cairo_stroke(cr);
}

// The colour picture is flat gold all over; the ring's shape exists only in the mask, so the two
// are needed together.
void DrawButtonHighlight(cairo_t* cr, bool mask) {
    if (!mask) {
        SetColour(cr, palette::kGold);
        cairo_paint(cr);
        return;
    }
    // Brightness is the highlight's opacity: a glowing ring around the button.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    GlowRing(cr, {3, 3, kButtonHighlightW - 6.0, kButtonHighlightH - 6.0}, 12, 5, 1.5, 1.2, {1, 1, 1}, 1.0, 0.25);
}

void DrawSlotHighlight(cairo_t* cr) {
    // Added to the screen: black adds nothing, so only the glow shows.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 4, 4, kSlotHighlightW - 8, kSlotHighlightH - 8, 16);
    // A faint tint inside the glow: added to the screen, it lifts red, green and blue by about 18,
    // 31 and 41 out of 255.
    cairo_set_source_rgb(cr, 0.07, 0.12, 0.16);
    cairo_fill(cr);
    GlowRing(cr, {4, 4, kSlotHighlightW - 8.0, kSlotHighlightH - 8.0}, 16, 4, 2, 1.5, {0.4, 0.75, 1.0}, 0.9, 0.2);
}

void DrawKnob(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRectPath(cr, 2, 2, kKnobW - 4, kKnobH - 4, 8);
    FillOutlined(cr, palette::kIcePale, 2.5);
    // Three grip lines, 7 pixels apart around the middle and 7 in from each side, so they follow
    // the knob's size.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 7, kKnobH / 2.0 + i * 7);
        cairo_line_to(cr, kKnobW - 7, kKnobH / 2.0 + i * 7);
    }
    StrokeInk(cr, 2, palette::kIceDeep);
}

// Draws a fish facing right, scaled from len: the nose is at cx + 0.5 len and the tail tips at cx
// - 0.55 len, so the whole is 1.05 len long and lies slightly left of cx.
void FishShape(cairo_t* cr, double cx, double cy, double len) {
    double h = len * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + len * 0.5, cy);
    cairo_curve_to(cr, cx + len * 0.3, cy - h * 0.75, cx - len * 0.2, cy - h * 0.7, cx - len * 0.32, cy);
    cairo_curve_to(cr, cx - len * 0.2, cy + h * 0.7, cx + len * 0.3, cy + h * 0.75, cx + len * 0.5, cy);
    cairo_close_path(cr);
    // The tail starts at -0.28 len, inside the body's end at -0.32, so no gap shows. Both outlines
    // run in the same direction, so the overlap stays filled under cairo's default winding rule.
    cairo_move_to(cr, cx - len * 0.28, cy);
    cairo_line_to(cr, cx - len * 0.55, cy - h * 0.5);
    cairo_line_to(cr, cx - len * 0.5, cy);
    cairo_line_to(cr, cx - len * 0.55, cy + h * 0.5);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kFish, len * 0.06);
    cairo_arc(cr, cx + len * 0.28, cy - h * 0.12, len * 0.055, 0, 2 * M_PI);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx + len * 0.05, cy, len * 0.16, -M_PI * 0.4, M_PI * 0.4);
    StrokeInk(cr, len * 0.035);
}

void DrawFishFlag(cairo_t* cr) {
    cairo_move_to(cr, 5, 46);
    cairo_line_to(cr, 5, 3);
    StrokeInk(cr, 3.5, palette::kWood);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, 38, 9);
    // This point lies left of its neighbours at x 38 and cuts the notch in the flag's free end.
    cairo_line_to(cr, 33, 17);
    cairo_line_to(cr, 38, 26);
    cairo_line_to(cr, 6, 28);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kUmbrella, 2);
    // At length 20 the fish spans x 10 to 31, which keeps its nose short of the notch at x 33.
    FishShape(cr, 21, 16, 20);
}

}  // namespace

// kind picks the file name, metal and ribbon alike, so it must be 0 to 3. It is captured by value
// because the drawing function outlives this call.
PictureSpec Medal(int kind) {
    return Picture(names::kMedals[kind], 80, 80, [kind](cairo_t* cr) { DrawMedal(cr, kind); });
}

// The float icon is drawn first in a save slot's row, just after the platinum
// count: its picture keeps a clear margin on the left so that a two-digit
// count stays readable beside it.
constexpr int kFloatIconMargin = 36;

// Icon 0 is 100 pixels wide instead of 64; moving the drawing right by 36 keeps its shape and
// leaves the margin clear.
PictureSpec AbilityIcon(int which) {
    if (which == 0) {
        return Picture(names::kAbilityIcons[0], 64 + kFloatIconMargin, 64, [](cairo_t* cr) {
            cairo_translate(cr, kFloatIconMargin, 0);
            DrawAbility(cr, 0);
        });
    }
    return Picture(names::kAbilityIcons[which], 64, 64, [which](cairo_t* cr) { DrawAbility(cr, which); });
}

PictureSpec Clock(int kind) {
    return Picture(names::kClocks[kind], 130, 88, [kind](cairo_t* cr) { DrawClock(cr, kind); });
}

// The wide "GO!" gets 340 pixels and a number 200. The same w and h go to the drawing, so the text
// is centred in the size declared here.
PictureSpec Countdown(int n) {
    int w = n == 0 ? 340 : 200, h = 220;
    return Picture(names::kCountdown[n], w, h, [n, w, h](cairo_t* cr) { DrawCountdown(cr, n, w, h); });
}

// DrawBar uses 1024 x 64 as fixed coordinates, so a new size has to be changed there too.
PictureSpec MessageBar() { return Picture(names::kMessageBar, 1024, 64, DrawBar, true); }

PictureSpec Cursor(bool mask) {
    return Picture(mask ? names::kCursorAlpha : names::kCursor, 32, 32, [mask](cairo_t* cr) { DrawCursor(cr, mask); },
                   true);
}

PictureSpec RowHighlight() {
    return Picture(names::kRowHighlight, kRowHighlightW, kRowHighlightH, DrawRowHighlight);
}

// One flag picks both the file name and the drawing, so the gold and its mask always have equal
// sizes.
PictureSpec ButtonHighlight(bool mask) {
    return Picture(mask ? names::kButtonHighlightAlpha : names::kButtonHighlight, kButtonHighlightW,
                   kButtonHighlightH, [mask](cairo_t* cr) { DrawButtonHighlight(cr, mask); }, true);
}

PictureSpec SlotHighlight() {
    return Picture(names::kSlotHighlight, kSlotHighlightW, kSlotHighlightH, DrawSlotHighlight, true);
}

PictureSpec SliderKnob() { return Picture(names::kSliderKnob, kKnobW, kKnobH, DrawKnob); }
PictureSpec FishFlag() { return Picture(names::kFishFlag, 40, 48, DrawFishFlag); }
// At length 32 and centre 33 the fish spans x 15.4 to 49; the extra pixel makes up for the longer
// tail side and puts it near the middle of the 64 pixel picture.
PictureSpec Fish() {
    // Half of Wemble's height, so a row of fish never outweighs the penguin.
    return Picture(names::kFish, 64, 64, [](cairo_t* cr) { FishShape(cr, 33, 36, 32); });
}

}  // namespace assetgen
