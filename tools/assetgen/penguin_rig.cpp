/*
 * Draws the penguin characters as cairo vector art from a pose and a style, and fills in the poses
 * between animation keys. SamplePoses turns a key table into one pose per frame, and DrawPenguin
 * paints a pose back to front, so the order of its calls decides what covers what. Pose space has
 * the ground at y 0, up as negative y and the facing side as +x, with angles in degrees. Outline
 * width and squash are worked out once in DrawPenguin and handed to the body parts in a Frame.
 */
#include "penguin_rig.h"

#include "keyframes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Poses hold degrees while cairo takes radians, so angles are multiplied by this on the way in.
constexpr double kDeg = M_PI / 180.0;

// Body geometry in pose units, for squash 1.
constexpr double kBodyCy = -40, kBodyRx = 31, kBodyRy = 38;
// At squash 1 the head spans y -100 to -54 and overlaps the body, whose top is at -78; the scarf
// band covers the join.
constexpr double kHeadCx = 5, kHeadCy = -77, kHeadR = 23;
constexpr double kFlipperLength = 30;
// A held-up canopy keeps its size whatever the shaft's length.
constexpr double kOverheadRibs = 42;

// Per-drawing values that DrawPenguin derives from scale and pose, so the parts agree on them.
struct Frame {
    double line;  // bold outline, in pose units
    // Held at 0.4 or more by DrawPenguin; the body code divides by its square root, so zero must
    // not get here.
    double s;     // squash
};

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Squash lowers the head's centre but leaves its radius alone, so a crouching penguin keeps a
// full-sized head. headY is added afterwards, unsquashed.
void HeadCentre(const PenguinPose& p, double s, double& hx, double& hy) {
    hx = kHeadCx;
    hy = kHeadCy * s + p.headY;
}

// The front flipper's root. Raised high it would sweep across the face, so
// as it nears straight up its root slides back and it runs up over the back
// of the head instead.
void FrontShoulder(double s, double angleDeg, double& x, double& y) {
    // Runs from 0 at 140 degrees to 1 at 170, and the next line smooths both ends so the root
    // doesn't jerk in an animation. At 155 degrees t is 0.5, which puts the root at x -2 instead
    // of 5.
    double t = std::clamp((std::fabs(angleDeg) - 140) / 30, 0.0, 1.0);
    t = t * t * (3 - 2 * t);
    x = 5 - 14 * t;
    y = -57 * s - 2 * t;
}

// Unlike the front root, this one doesn't depend on the flipper's angle.
void BackShoulder(double s, double& x, double& y) {
    x = -7;
    y = -59 * s;
}

// Angle 0 hangs straight down and positive angles swing toward the facing side, so 90 points
// forward; the minus sign is there because cairo turns clockwise on a y-down surface. The path
// outlives the restore, so the caller can paint it in its own coordinates.
void FlipperPath(cairo_t* cr, double ax, double ay, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    cairo_rotate(cr, -angleDeg * kDeg);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -6, 0);
    cairo_curve_to(cr, -7.5, 12, -4, 26, 0.5, kFlipperLength);
    cairo_curve_to(cr, 4.5, 26, 6.5, 12, 5, 0);
    cairo_curve_to(cr, 4, -5, -5, -5, -6, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void DrawFlipper(cairo_t* cr, double ax, double ay, double angleDeg, Rgb colour, double line) {
    FlipperPath(cr, ax, ay, angleDeg);
    FillOutlined(cr, colour, line * 0.8);
}

// The origin is near the ankle, 3 units above the ground plus the lift. A positive angle raises
// the toes, again through the minus sign.
void DrawFoot(cairo_t* cr, double fx, double lift, double angleDeg, double line) {
    cairo_save(cr);
    cairo_translate(cr, fx, -3 - lift);
    cairo_rotate(cr, -angleDeg * kDeg);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -6, -2);
    cairo_curve_to(cr, -2, -6, 10, -5, 15, -1);
    cairo_curve_to(cr, 17, 1, 16, 4, 13, 4);
    cairo_curve_to(cr, 6, 5, -4, 5, -7, 3);
    cairo_curve_to(cr, -9, 1.5, -8, -1, -6, -2);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kFeet, line * 0.7);
    // toe creases
    cairo_move_to(cr, 8, 4);
    cairo_line_to(cr, 6, 1);
    cairo_move_to(cr, 12, 4);
    cairo_line_to(cr, 11, 1);
    StrokeInk(cr, line * 0.35);
    cairo_restore(cr);
}

// Height scales with s and width with 1/sqrt(s), so a squashed body bulges as if it kept its
// volume. At s 0.64 the half-width grows from 31 to 38.75 and the half-height drops from 38 to
// 24.32. The bottom edge sits at -2 * s, so the body stays down by the feet.
void BodyPath(cairo_t* cr, double s) {
    EllipsePath(cr, 0, kBodyCy * s, kBodyRx / std::sqrt(s), kBodyRy * s);
}

void DrawBody(cairo_t* cr, const PenguinPose& p, const PenguinStyle& st, const Frame& f) {
    double s = f.s;
    BodyPath(cr, s);
    FillOutlined(cr, palette::kPenguinBack, f.line);
    // Belly: the white front, offset toward the facing side.
    double swell = 1 + 0.05 * p.breath;
    // The clip keeps the belly inside the body. It matters for wide styles: at bellyWidth 1.12
    // with no breath or squash the ellipse reaches x 33.6, past the body's 31.
    cairo_save(cr);
    BodyPath(cr, s);
    cairo_clip(cr);
    EllipsePath(cr, 9 * st.bellyWidth, (kBodyCy + 3) * s, 21 * st.bellyWidth * swell / std::sqrt(s),
                31 * s * swell);
    FillShaded(cr, palette::kBelly);
    // The same ellipse again for its edge line; its numbers must match the fill above or the line
    // drifts off the belly.
    EllipsePath(cr, 9 * st.bellyWidth, (kBodyCy + 3) * s, 21 * st.bellyWidth * swell / std::sqrt(s),
                31 * s * swell);
    SetColour(cr, Shade(palette::kBelly, -0.35));
    cairo_set_line_width(cr, f.line * 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Rim light on the upper left of the back.
    cairo_save(cr);
    BodyPath(cr, s);
    cairo_clip(cr);
    // Cairo's angles grow clockwise from +x, with 180 at the left and 270 at the top, so 200 to
    // 250 is the upper back.
    cairo_arc(cr, 0, kBodyCy * s, kBodyRx * 0.82, 200 * kDeg, 250 * kDeg);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, f.line * 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Gaze and lashes take effect only in the Open, Wide and Determined cases; the other three
// expressions are plain ink lines that ignore them.
void DrawEye(cairo_t* cr, const PenguinPose& p, const PenguinStyle& st, double ex, double ey, double line) {
    switch (p.eyes) {
        case Eyes::Closed:
            cairo_move_to(cr, ex - 5, ey);
            cairo_curve_to(cr, ex - 2, ey + 4, ex + 2, ey + 4, ex + 5, ey);
            StrokeInk(cr, line * 0.55);
            break;
        case Eyes::Happy:
            cairo_move_to(cr, ex - 5, ey + 2);
            cairo_curve_to(cr, ex - 2, ey - 4, ex + 2, ey - 4, ex + 5, ey + 2);
            StrokeInk(cr, line * 0.6);
            break;
        case Eyes::Dizzy: {
            cairo_new_path(cr);
            // Forty short segments wind out to radius 6.2 over 18 radians, a little under three
            // turns.
            for (int i = 0; i <= 40; ++i) {
                double a = i * 0.45, r = 0.6 + i * 0.14;
                double x = ex + r * std::cos(a), y = ey + r * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            StrokeInk(cr, line * 0.4);
            break;
        }
        case Eyes::Open:
        case Eyes::Wide:
        case Eyes::Determined: {
            bool wide = p.eyes == Eyes::Wide;
            double rx = wide ? 7 : 5.6, ry = wide ? 8.5 : 7.2;
            EllipsePath(cr, ex, ey, rx, ry);
            FillFlatOutlined(cr, Hex(0xFFFFFF), line * 0.4);
            double pr = wide ? 2.6 : 3.6;
            // lookX and lookY are fractions from -1 to 1 of the room the pupil has, less a 0.8
            // margin. An open eye has 5.6 - 3.6 - 0.8 = 1.2 units sideways, so lookX 0.6 moves the
            // pupil 0.72. Values beyond 1 would push it over the eye's edge.
            double px = ex + p.lookX * (rx - pr - 0.8), py = ey + p.lookY * (ry - pr - 0.8);
            cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
            SetColour(cr, palette::kInk);
            cairo_fill(cr);
            Highlight(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.35, pr * 0.3, 0.95);
            if (p.eyes == Eyes::Determined) {
                // The brow drops 3 units toward the beak, which gives the frown.
                cairo_move_to(cr, ex - 6, ey - 10);
                cairo_line_to(cr, ex + 6, ey - 7);
                StrokeInk(cr, line * 0.7);
            }
            if (st.lashes) {
                for (int i = 0; i < 3; ++i) {
                    // The angles are -150, -125 and -100 degrees, so the lashes fan out over the
                    // upper back edge of the eye.
                    double a = (-150 + i * 25) * kDeg;
                    cairo_move_to(cr, ex + rx * std::cos(a), ey + ry * std::sin(a));
                    cairo_line_to(cr, ex + (rx + 3.5) * std::cos(a), ey + (ry + 3.5) * std::sin(a));
                }
                StrokeInk(cr, line * 0.35);
            }
            break;
        }
    }
}

// Works in coordinates centred on the head, so the tilt carries face, beak, tuft and bonnet along;
// a positive tilt dips the beak.
void DrawHead(cairo_t* cr, const PenguinPose& p, const PenguinStyle& st, const Frame& f) {
    double hx, hy;
    HeadCentre(p, f.s, hx, hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, p.headTilt * kDeg);

    // Drawn before the skull, whose disc then covers the roots of the two strands.
    if (st.tuft) {
        cairo_move_to(cr, -4, -kHeadR + 2);
        cairo_curve_to(cr, -6, -kHeadR - 6, -12, -kHeadR - 8, -15, -kHeadR - 5);
        cairo_move_to(cr, 0, -kHeadR + 2);
        cairo_curve_to(cr, 0, -kHeadR - 8, -4, -kHeadR - 12, -8, -kHeadR - 11);
        StrokeInk(cr, f.line * 0.9, palette::kPenguinBack);
    }
    cairo_arc(cr, 0, 0, kHeadR, 0, 2 * M_PI);
    FillOutlined(cr, palette::kPenguinBack, f.line);
    // White face mask around the eye
    cairo_save(cr);
    // Half an outline smaller than the head, so the white mask stays off the dark rim.
    cairo_arc(cr, 0, 0, kHeadR - f.line * 0.5, 0, 2 * M_PI);
    cairo_clip(cr);
    EllipsePath(cr, 9, 3, 13.5, 14, -10);
    FillShaded(cr, palette::kBelly);
    cairo_restore(cr);
    // Blush
    EllipsePath(cr, 8, 10, 5, 3);
    SetColour(cr, Hex(0xF29CA3), 0.55 * p.blush);
    cairo_fill(cr);

    DrawEye(cr, p, st, 10, -4, f.line);

    // Beak: upper bill, and the lower one when open
    double open = Clamp01(p.beakOpen);
    // A nearly shut beak skips the lower bill, which would only show as a sliver. It goes down
    // before the upper bill, which overlaps its root; at open 1 its tip drops from y 8 to 15.
    if (open > 0.01) {
        cairo_move_to(cr, 19, 5);
        cairo_curve_to(cr, 24, 6 + open * 6, 28, 7 + open * 7, 30, 8 + open * 7);
        cairo_curve_to(cr, 25, 11 + open * 6, 21, 11, 18, 9);
        cairo_close_path(cr);
        FillOutlined(cr, Shade(palette::kBeak, -0.15), f.line * 0.55);
    }
    cairo_move_to(cr, 18, -2);
    cairo_curve_to(cr, 24, -3, 31, 0, 35, 4);
    cairo_curve_to(cr, 31, 6, 24, 7, 18, 7);
    cairo_curve_to(cr, 16, 4, 16, 0, 18, -2);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kBeak, f.line * 0.6);

    if (st.bonnet) {
        // knitted bonnet with a pompom, over the back of the head
        cairo_new_sub_path(cr);
        // From the back over the crown to the front, 1.5 units wider than the skull; the curve
        // after it returns across the head as the brim.
        cairo_arc(cr, -2, 0, kHeadR + 1.5, 180 * kDeg, 320 * kDeg);
        cairo_curve_to(cr, 10, -10, -6, -6, -22, 4);
        cairo_close_path(cr);
        FillOutlined(cr, st.bonnetColour, f.line * 0.7);
        cairo_arc(cr, -16, -19, 6, 0, 2 * M_PI);
        FillOutlined(cr, Shade(st.bonnetColour, 0.5), f.line * 0.6);
    }
    cairo_restore(cr);
}

// One scarf tail: a ribbon from the knot, hanging at `angle` from straight
// down toward the back, fluttering with `wave`.
void ScarfTail(cairo_t* cr, double kx, double ky, double angle, double wave, double length, double width, Rgb c,
               double line) {
    // The unit direction of the tail: 0 degrees gives (0, 1), straight down, and 90 gives (-1, 0),
    // straight back. The normal below sets both the flutter and the ribbon's width.
    double dx = -std::sin(angle * kDeg), dy = std::cos(angle * kDeg);  // toward the back (-x)
    double nx = -dy, ny = dx;
    const int n = 8;
    double lx[n + 1], ly[n + 1];
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        // The factor t makes the flutter zero at the knot and up to 3.2 units at the end, so the
        // ribbon stays attached while it waves.
        double off = std::sin(wave + t * 5.0) * 3.2 * t;
        lx[i] = kx + dx * length * t + nx * off;
        ly[i] = ky + dy * length * t + ny * off;
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i <= n; ++i) {
        // Half the ribbon's width, tapering from 0.5 to 0.38 of the full width: 4.25 down to 3.23
        // for a width of 8.5. The loop back up the other side must use the same formula.
        double w = width * (0.5 - 0.12 * double(i) / n);
        double x = lx[i] + nx * w, y = ly[i] + ny * w;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    for (int i = n; i >= 0; --i) {
        double w = width * (0.5 - 0.12 * double(i) / n);
        cairo_line_to(cr, lx[i] - nx * w, ly[i] - ny * w);
    }
    cairo_close_path(cr);
    FillOutlined(cr, c, line * 0.6);
    // fringe
    for (int k = -1; k <= 1; ++k) {
        double w = width * 0.36 * k;
        double x = lx[n] + nx * w, y = ly[n] + ny * w;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx * 4, y + dy * 4);
    }
    StrokeInk(cr, line * 0.4, Shade(c, -0.3));
}

// Two tails from one point, which the knot later covers. The first is shorter, darker, 12 degrees
// further back and out of step by 1.3 radians, so the pair doesn't move as one piece.
void DrawScarfTails(cairo_t* cr, const PenguinPose& p, const PenguinStyle& st, const Frame& f) {
    double ky = -61 * f.s + 2;
    ScarfTail(cr, -18, ky, p.scarfTail + 12, p.scarfWave + 1.3, 22, 7.5, Shade(st.scarf, -0.15), f.line);
    ScarfTail(cr, -18, ky, p.scarfTail, p.scarfWave, 27, 8.5, st.scarf, f.line);
}

// Follows the squash through the same -61 as the tails, so band, knot and tails stay together. It
// has to come after the head to hide the neck.
void DrawScarfBand(cairo_t* cr, const PenguinStyle& st, const Frame& f) {
    double y = -61 * f.s;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -24, y - 4);
    cairo_curve_to(cr, -8, y + 1, 12, y + 1, 26, y - 6);
    cairo_curve_to(cr, 28, y - 1, 28, y + 4, 26, y + 6);
    cairo_curve_to(cr, 12, y + 11, -8, y + 11, -24, y + 6);
    cairo_curve_to(cr, -26, y + 3, -26, y - 1, -24, y - 4);
    cairo_close_path(cr);
    FillOutlined(cr, st.scarf, f.line * 0.7);
    // knit stripes
    cairo_move_to(cr, -20, y + 2);
    cairo_curve_to(cr, -6, y + 6, 10, y + 6, 24, y);
    SetColour(cr, Shade(st.scarf, 0.45), 0.8);
    cairo_set_line_width(cr, f.line * 0.4);
    cairo_stroke(cr);
    // knot at the back
    EllipsePath(cr, -19, y + 2.5, 5.5, 5);
    FillOutlined(cr, Shade(st.scarf, -0.1), f.line * 0.6);
}

// Uses the same angle rule as FlipperPath: 0 is straight down, 90 straight forward.
void HandPosition(double ax, double ay, double angleDeg, double reach, double& hx, double& hy) {
    hx = ax + std::sin(angleDeg * kDeg) * reach;
    hy = ay + std::cos(angleDeg * kDeg) * reach;
}

void DrawHeldUmbrella(cairo_t* cr, const PenguinPose& p, const Frame& f) {
    double ax, ay, hx, hy;
    FrontShoulder(f.s, p.flipperFront, ax, ay);
    // The hand is 5 units short of the flipper's tip. With squash 1 and the flipper at 90 degrees
    // the shoulder is (5, -57) and the hand (30, -57). The umbrella's own angle is not added to
    // the flipper's, so changing one leaves the other alone.
    HandPosition(ax, ay, p.flipperFront, kFlipperLength - 5, hx, hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    switch (p.umbrella) {
        case UmbrellaHold::InHand:
            cairo_rotate(cr, p.umbrellaAngle * kDeg);
            DrawUmbrella(cr, 62, 0, f.line);
            break;
        case UmbrellaHold::Overhead:
            cairo_rotate(cr, p.umbrellaAngle * kDeg);
            // Only the overhead hold uses the pose's length and opening; fixed ribs stop the
            // canopy from shrinking with a short shaft.
            DrawUmbrella(cr, p.umbrellaLength, p.umbrellaOpen, f.line, kOverheadRibs);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace

PenguinStyle WembleStyle() { return PenguinStyle{}; }

PenguinStyle MotherStyle() {
    PenguinStyle st;
    st.scarf = Hex(0x3FA7A0);
    st.tuft = false;
    st.lashes = true;
    st.bonnet = true;
    st.bellyWidth = 1.12;
    return st;
}

// The origin is the hand: the shaft runs up to -length and the crook hangs below, so callers
// position and turn the umbrella by moving the coordinate system. An open value outside 0 to 1 is
// clamped, and ribs of 0 or less means 0.6 of the length.
void DrawUmbrella(cairo_t* cr, double length, double open, double line, double ribs) {
    open = Clamp01(open);
    double L = length;
    // Handle: a wooden crook below the hand
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 0, 6);
    cairo_arc(cr, -5.5, 6, 5.5, 0, M_PI);
    cairo_line_to(cr, -11, 3.5);
    StrokeInk(cr, line * 1.9);
    // The same crook in a thinner wood stroke over the ink one, which leaves a dark edge on both
    // sides. The shaft is done the same way.
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, 0, 6);
    cairo_arc(cr, -5.5, 6, 5.5, 0, M_PI);
    cairo_line_to(cr, -11, 3.5);
    SetColour(cr, palette::kWood);
    cairo_set_line_width(cr, line * 0.9);
    cairo_stroke(cr);
    // Length 0 is a real request: the hanging pose uses it to lay the crook over the flippers.
    if (length <= 0) return;  // the crook alone
    // Shaft
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, -L);
    StrokeInk(cr, line * 1.1);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, -L);
    SetColour(cr, Hex(0x9AA7B8));
    cairo_set_line_width(cr, line * 0.4);
    cairo_stroke(cr);

    // The ribs open from 6 to 66 degrees off the shaft; W is the canopy's half-width and yb the
    // height of its rim. With ribs of 42, closed gives W about 4.4, below 6 and so drawn folded,
    // while fully open gives about 38.4. The change to a canopy comes at an opening of roughly
    // 0.04.
    double ribLen = ribs > 0 ? ribs : L * 0.6;
    double alpha = (6 + 60 * open) * kDeg;
    double W = ribLen * std::sin(alpha);
    double yb = -L + ribLen * std::cos(alpha);
    double top = -L;
    if (W < 6) {
        // Folded: a slim spindle along the shaft
        double w = std::max(W, 4.0);
        cairo_move_to(cr, 0, top - 1);
        cairo_curve_to(cr, w * 0.9, top + L * 0.18, w * 1.1, yb - L * 0.06, 0, yb + 3);
        cairo_curve_to(cr, -w * 1.1, yb - L * 0.06, -w * 0.9, top + L * 0.18, 0, top - 1);
        cairo_close_path(cr);
        FillOutlined(cr, palette::kUmbrella, line * 0.8);
        // the strap
        double sy = (top + yb) * 0.5 + 4;
        cairo_move_to(cr, -w * 0.9, sy);
        cairo_line_to(cr, w * 0.9, sy - 1.5);
        StrokeInk(cr, line * 0.6, palette::kUmbrellaDark);
    } else {
        double H = yb - top;
        double px[5], py[5];
        // Five rim points, evenly spaced around a half circle seen from the side, so they crowd
        // toward the edges. The middle one hangs lowest, by a tenth of W.
        for (int k = 0; k < 5; ++k) {
            double c = std::cos(M_PI - k * M_PI / 4);
            px[k] = W * c;
            py[k] = yb + (1 - std::fabs(c)) * W * 0.1;
        }
        // Crown from left to right, then four scallops back along the rim, bowed upward. It is a
        // lambda because clipping and stroking consume the path, so fill, clip and outline build
        // it anew.
        auto canopy = [&]() {
            cairo_move_to(cr, px[0], py[0]);
            cairo_curve_to(cr, -W * 1.02, yb - H * 1.1, -W * 0.6, top - H * 0.12, 0, top);
            cairo_curve_to(cr, W * 0.6, top - H * 0.12, W * 1.02, yb - H * 1.1, px[4], py[4]);
            for (int k = 4; k > 0; --k) {
                double mx = (px[k] + px[k - 1]) * 0.5, my = (py[k] + py[k - 1]) * 0.5 - W * 0.09;
                cairo_curve_to(cr, mx + (px[k] - mx) * 0.4, my, mx - (mx - px[k - 1]) * 0.4, my, px[k - 1],
                               py[k - 1]);
            }
            cairo_close_path(cr);
        };
        canopy();
        FillShaded(cr, palette::kUmbrella);
        // alternate panels lighter
        cairo_save(cr);
        canopy();
        cairo_clip(cr);
        // Takes k 1 and 3, the second and fourth of the four panels. They run 2 units past the rim
        // so the tint leaves no gap, and the clip trims the excess.
        for (int k = 1; k < 4; k += 2) {
            cairo_move_to(cr, 0, top);
            cairo_curve_to(cr, px[k] * 0.55, top + H * 0.1, px[k] * 0.95, py[k] - H * 0.4, px[k], py[k] + 2);
            cairo_line_to(cr, px[k + 1], py[k + 1] + 2);
            cairo_curve_to(cr, px[k + 1] * 0.95, py[k + 1] - H * 0.4, px[k + 1] * 0.55, top + H * 0.1, 0, top);
            cairo_close_path(cr);
        }
        SetColour(cr, palette::kIceLight, 0.55);
        cairo_fill(cr);
        // ribs
        for (int k = 1; k < 4; ++k) {
            cairo_move_to(cr, 0, top);
            cairo_curve_to(cr, px[k] * 0.55, top + H * 0.1, px[k] * 0.95, py[k] - H * 0.4, px[k], py[k]);
        }
        StrokeInk(cr, line * 0.35, palette::kUmbrellaDark);
        // sheen on the upper left
        cairo_arc(cr, -W * 0.1, yb + H * 0.35, W * 0.75, 200 * kDeg, 245 * kDeg);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, line * 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Outlined after the clip is lifted, so the line has its full width and lies over the ends
        // of the tint and ribs.
        canopy();
        StrokeInk(cr, line * 0.8);
    }
    // tip
    cairo_move_to(cr, 0, top);
    // The point adds 6 units beyond the length the caller gave.
    cairo_line_to(cr, 0, top - 6);
    StrokeInk(cr, line * 0.8);
}

void DrawPenguin(cairo_t* cr, const PenguinPose& p, const PenguinStyle& st, double x, double groundY, double scale,
                 int facing) {
    Frame f;
    // Outline: about 3.6 px at the 128-pixel cell scale, growing slower than the art.
    double px = 3.6 * std::sqrt(scale / 1.08);
    // Divided by the scale because the drawing is scaled up again later. At scale 1.08 the line is
    // 3.6 pixels; at 4.32, four times as large, it is 7.2. The scale must be above zero.
    f.line = px / scale;
    f.s = std::max(0.4, p.squash);

    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    // A facing of 1 looks right and -1 mirrors the whole drawing, shading included. Other values
    // would stretch it.
    cairo_scale(cr, scale * facing, scale);
    // Applied after the scale, so the offset is in pose units and a positive x moves him the way
    // he faces.
    cairo_translate(cr, p.x, p.y);

    // Feet stay on the ground; the rest leans around the hips.
    DrawFoot(cr, -9 + p.footBackX, p.footBackLift, p.footBackAngle, f.line);

    cairo_save(cr);
    // Moves the turning point to (0, -8), the hips; a positive lean tips him forward. The feet are
    // drawn outside this block and keep their place.
    cairo_translate(cr, 0, -8);
    cairo_rotate(cr, p.lean * kDeg);
    cairo_translate(cr, 0, 8);

    // First inside the lean, so flipper, scarf and body cover most of it.
    if (p.umbrella == UmbrellaHold::OnBack) {
        cairo_save(cr);
        cairo_translate(cr, -14, -76 * f.s);  // crook by the back of the head, tip down and back
        cairo_rotate(cr, 205 * kDeg);
        DrawUmbrella(cr, 64, 0, f.line);
        cairo_restore(cr);
    }
    double bx, by;
    BackShoulder(f.s, bx, by);
    DrawFlipper(cr, bx, by, p.flipperBack, Shade(palette::kPenguinBack, -0.2), f.line);
    DrawScarfTails(cr, p, st, f);
    DrawBody(cr, p, st, f);
    cairo_restore(cr);

    // Between body and head, so it overlaps the belly. That is why the lean is undone here and set
    // up a second time for the head; both blocks must use the same pivot or head and body come
    // apart.
    DrawFoot(cr, 9 + p.footFrontX, p.footFrontLift, p.footFrontAngle, f.line);

    cairo_save(cr);
    cairo_translate(cr, 0, -8);
    cairo_rotate(cr, p.lean * kDeg);
    cairo_translate(cr, 0, 8);
    double fx, fy;
    FrontShoulder(f.s, p.flipperFront, fx, fy);
    // Raised forward, the flipper would lie across the face: it goes behind
    // the head and shows where it reaches past it.
    const double raised = std::fabs(p.flipperFront);
    // At 120 degrees the flipper goes behind the head; at 40 it is in front, and at 160 in front
    // again because FrontShoulder has moved its root back by then. Hanging is left out since the
    // flippers must show gripping the crook.
    const bool behindHead = raised > 95 && raised < 155 && p.umbrella != UmbrellaHold::Hanging;
    if (behindHead) DrawFlipper(cr, fx, fy, p.flipperFront, palette::kPenguinBack, f.line);
    DrawHead(cr, p, st, f);
    DrawScarfBand(cr, st, f);
    // Before the front flipper, so the flipper closes over the handle unless it has already been
    // drawn behind the head.
    if (p.umbrella == UmbrellaHold::InHand) DrawHeldUmbrella(cr, p, f);
    if (p.umbrella == UmbrellaHold::Pogo) {
        // crook at the chest, the folded canopy down in front of the belly to
        // below the feet
        cairo_save(cr);
        cairo_translate(cr, 12, -48 * f.s);
        cairo_rotate(cr, M_PI);
        // Turned by half a circle, the shaft points down. Starting at -48 * s with length 48 * s +
        // 10, it ends 10 units below the ground whatever the squash.
        DrawUmbrella(cr, 48 * f.s + 10, 0, f.line);
        cairo_restore(cr);
    }
    if (p.umbrella == UmbrellaHold::Overhead) DrawHeldUmbrella(cr, p, f);
    if (p.umbrella == UmbrellaHold::Hanging) {
        // Closed and upside down: the crook above the raised flippers, the
        // folded canopy hanging in front of the belly.
        cairo_save(cr);
        // Follows headY as well as the squash, so crook and head move together. The second crook
        // further down repeats this position and must be changed with it.
        cairo_translate(cr, 1, -92 * f.s + p.headY);
        cairo_rotate(cr, M_PI);
        DrawUmbrella(cr, 62, 0, f.line);
        cairo_restore(cr);
    }
    if (!behindHead) DrawFlipper(cr, fx, fy, p.flipperFront, palette::kPenguinBack, f.line);
    if (p.umbrella == UmbrellaHold::Hanging) {
        // the crook over the flippers, where it holds on
        cairo_save(cr);
        cairo_translate(cr, 1, -92 * f.s + p.headY);
        cairo_rotate(cr, M_PI);
        // Repeats just the crook over the flipper drawn a moment ago, so the flipper looks hooked
        // through it.
        DrawUmbrella(cr, 0, 0, f.line);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace art

namespace art {

// Blends the numbers in a straight line and keeps whatever else the pose holds, such as eyes and
// umbrella hold, from a; those switch only when the next key is reached. Angles don't take the
// short way round: 170 to -170 passes through 0. A number added to the pose must be added here
// too, or it jumps from key to key.
PenguinPose BlendPose(const PenguinPose& a, const PenguinPose& b, double t) {
    auto m = [t](double x, double y) { return x + (y - x) * t; };
    PenguinPose p = a;
    p.x = m(a.x, b.x);
    p.y = m(a.y, b.y);
    p.lean = m(a.lean, b.lean);
    p.squash = m(a.squash, b.squash);
    p.breath = m(a.breath, b.breath);
    p.headTilt = m(a.headTilt, b.headTilt);
    p.headY = m(a.headY, b.headY);
    p.flipperFront = m(a.flipperFront, b.flipperFront);
    p.flipperBack = m(a.flipperBack, b.flipperBack);
    p.footFrontX = m(a.footFrontX, b.footFrontX);
    p.footFrontLift = m(a.footFrontLift, b.footFrontLift);
    p.footBackX = m(a.footBackX, b.footBackX);
    p.footBackLift = m(a.footBackLift, b.footBackLift);
    p.footFrontAngle = m(a.footFrontAngle, b.footFrontAngle);
    p.footBackAngle = m(a.footBackAngle, b.footBackAngle);
    p.lookX = m(a.lookX, b.lookX);
    p.lookY = m(a.lookY, b.lookY);
    p.beakOpen = m(a.beakOpen, b.beakOpen);
    p.scarfTail = m(a.scarfTail, b.scarfTail);
    p.scarfWave = m(a.scarfWave, b.scarfWave);
    p.umbrellaAngle = m(a.umbrellaAngle, b.umbrellaAngle);
    p.umbrellaOpen = m(a.umbrellaOpen, b.umbrellaOpen);
    p.umbrellaLength = m(a.umbrellaLength, b.umbrellaLength);
    p.blush = m(a.blush, b.blush);
    return p;
}

// Keys must be in rising frame order. With keys at 0 and 8 in a 12-frame loop, frame 10 is halfway
// from the last key back to the first, (10 - 8) / 4 = 0.5; without looping it holds the last pose.
// That return runs scarfWave back to its first value like the rest. An empty table gives default
// poses.
std::vector<PenguinPose> SamplePoses(const std::vector<PenguinKey>& keys, int frames, bool loop) {
    return SampleKeyframes(keys, frames, loop, BlendPose);
}

}  // namespace art
