/*
 * Turns a BearPose into Cairo drawing calls and fills in the poses between keys. SampleBear hands
 * BlendBear to SampleKeyframes; DrawBear paints one pose from back to front: far leg, far arm,
 * tail, body, near leg, near arm, head. Each part covers the joints of those before it, so the
 * order matters. The torso, arms and head turn together about the hips, while the legs stay
 * outside that turn, so the feet do not swing with the lean.
 */
#include "bear_rig.h"

#include "keyframes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kBodyCy = -50, kBodyRx = 36, kBodyRy = 38;
constexpr double kArmLength = 36;

// A paw raised over the head would hide behind it: raised arms stretch so
// the paw shows above the ears (cartoon licence).
double ArmLength(double angleDeg) {
    // The sign is dropped so that the far arm, which is raised with negative angles, stretches
    // too. Up to 100 degrees the length stays 36, 125 gives 45, and from 150 on it is 54.
    double a = std::fabs(angleDeg);
    return kArmLength + 18 * std::clamp((a - 100) / 50, 0.0, 1.0);
}

void Limb(cairo_t* cr, double ax, double ay, double angleDeg, double length, double width, Rgb fur, double line,
          bool claws) {
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    // The limb hangs down along +y from the shoulder. With y downward a positive Cairo turn would
    // swing it backward, so the angle is negated: 90 then points along +x, forward.
    cairo_rotate(cr, -angleDeg * kDeg);
    double w = width / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w, 0);
    cairo_curve_to(cr, -w * 1.1, length * 0.45, -w * 1.15, length * 0.8, -w * 0.8, length);
    cairo_curve_to(cr, -w * 0.4, length + w * 0.9, w * 0.6, length + w * 0.9, w * 1.0, length);
    cairo_curve_to(cr, w * 1.25, length * 0.8, w * 1.1, length * 0.45, w, 0);
    cairo_curve_to(cr, w * 0.6, -w * 0.8, -w * 0.6, -w * 0.8, -w, 0);
    cairo_close_path(cr);
    FillOutlined(cr, fur, line);
    if (claws) {
        for (int k = -1; k <= 1; ++k) {
            double cx = k * w * 0.5 + w * 0.15;
            cairo_move_to(cr, cx, length + w * 0.45);
            cairo_line_to(cr, cx + 1.5, length + w * 0.95);
        }
        StrokeInk(cr, line * 0.7);
    }
    cairo_restore(cr);
}

// Lift is subtracted because y grows downward, and it raises shin and foot together without
// bending the leg.
void Leg(cairo_t* cr, double x, double lift, Rgb fur, double line) {
    // hip to foot, the foot a flat pad pointing forward
    RoundedRectPath(cr, x - 10, -34 - lift, 20, 32, 9);
    FillOutlined(cr, fur, line);
    EllipsePath(cr, x + 4, -5 - lift, 14, 6.5);
    FillOutlined(cr, fur, line);
    EllipsePath(cr, x + 6, -2.5 - lift, 8, 2.6);
    SetColour(cr, Hex(0x5A5560));
    cairo_fill(cr);
}

void DrawHead(cairo_t* cr, const BearPose& p, double line) {
    // The head rides on the squashed body: squash 0.9 with headY 3 puts it at -78.
    double hx = 20, hy = -90 * p.squash + p.headY;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, p.headTilt * kDeg);
    // ears
    for (double ex : {-10.0, 4.0}) {
        cairo_arc(cr, ex, -17, 7, 0, 2 * M_PI);
        FillOutlined(cr, palette::kBearFur, line * 0.8);
        cairo_arc(cr, ex, -16.5, 3.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0xE8A9A8));
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
    FillOutlined(cr, palette::kBearFur, line);
    // snout and mouth
    double open = std::clamp(p.mouthOpen, 0.0, 1.0);
    // The open mouth goes in before the snout, which then covers its upper edge. The test for the
    // closed line further down is the exact opposite, so one mouth is drawn, not both.
    if (open > 0.02) {
        EllipsePath(cr, 20, 10 + open * 4, 10, 4 + open * 7, 8);
        FillFlatOutlined(cr, Hex(0x7A1E2C), line * 0.7);
        EllipsePath(cr, 18, 13 + open * 7, 6, 2.5 + open * 2.5, 8);
        SetColour(cr, Hex(0xE26D7A));
        cairo_fill(cr);
        // fangs
        for (double tx : {14.0, 25.0}) {
            cairo_move_to(cr, tx - 2, 8);
            cairo_line_to(cr, tx + 2, 8);
            cairo_line_to(cr, tx, 8 + 4 + open * 2);
            cairo_close_path(cr);
            FillFlatOutlined(cr, Hex(0xFFFFFF), line * 0.35);
        }
    }
    EllipsePath(cr, 20, 2, 15, 10, -6);
    FillOutlined(cr, Shade(palette::kBearFur, 0.2), line * 0.9);
    EllipsePath(cr, 32, -1, 5.5, 4.2);
    FillFlatOutlined(cr, palette::kBearNose, line * 0.5);
    Highlight(cr, 30.5, -2.5, 1.8, 1.2, 0.8);
    if (open <= 0.02) {
        cairo_move_to(cr, 28, 7);
        cairo_curve_to(cr, 25, 10, 20, 10, 16, 8);
        StrokeInk(cr, line * 0.5);
    }
    // eye and brow
    double ex = 8, ey = -6;
    // The face picks just the eye and brow; the jaw follows mouthOpen, so a roaring pose must set
    // both.
    switch (p.face) {
        case BearFace::Dizzy:
            cairo_new_path(cr);
            // A spiral of 37 points, half a radian apart: 18 radians, nearly three turns, with the
            // radius growing from 0.4 to 5.08.
            for (int i = 0; i <= 36; ++i) {
                double a = i * 0.5, r = 0.4 + i * 0.13;
                double x = ex + r * std::cos(a), y = ey + r * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            StrokeInk(cr, line * 0.45);
            break;
        case BearFace::Sleepy:
        case BearFace::Happy:
            cairo_move_to(cr, ex - 4, ey + (p.face == BearFace::Happy ? 1.5 : -0.5));
            if (p.face == BearFace::Happy)
                cairo_curve_to(cr, ex - 2, ey - 3, ex + 2, ey - 3, ex + 4, ey + 1.5);
            else
                cairo_curve_to(cr, ex - 2, ey + 2.5, ex + 2, ey + 2.5, ex + 4, ey - 0.5);
            StrokeInk(cr, line * 0.6);
            break;
        default: {
            EllipsePath(cr, ex, ey, 3.6, 4.2);
            SetColour(cr, palette::kInk);
            cairo_fill(cr);
            Highlight(cr, ex - 1 + p.lookX * 0.4, ey - 1.5, 1.2, 1.0, 0.9);
            bool angry = p.face == BearFace::Angry || p.face == BearFace::Roar;
            cairo_move_to(cr, ex - 6, ey - (angry ? 10 : 8));
            cairo_line_to(cr, ex + 6, ey - (angry ? 5 : 8.5));
            StrokeInk(cr, line * (angry ? 0.9 : 0.6));
            break;
        }
    }
    cairo_restore(cr);
}

}  // namespace

BearPose BlendBear(const BearPose& a, const BearPose& b, double t) {
    auto m = [t](double x, double y) { return x + (y - x) * t; };
    // Starting from a copy of a keeps a's face for the whole blend, as a face has no halfway
    // value. A number added to BearPose needs its own line here, or it would stay at a's value
    // too.
    BearPose p = a;
    p.x = m(a.x, b.x);
    p.y = m(a.y, b.y);
    p.squash = m(a.squash, b.squash);
    p.lean = m(a.lean, b.lean);
    p.headY = m(a.headY, b.headY);
    p.headTilt = m(a.headTilt, b.headTilt);
    p.armFront = m(a.armFront, b.armFront);
    p.armBack = m(a.armBack, b.armBack);
    p.legFrontX = m(a.legFrontX, b.legFrontX);
    p.legFrontLift = m(a.legFrontLift, b.legFrontLift);
    p.legBackX = m(a.legBackX, b.legBackX);
    p.legBackLift = m(a.legBackLift, b.legBackLift);
    p.mouthOpen = m(a.mouthOpen, b.mouthOpen);
    p.lookX = m(a.lookX, b.lookX);
    p.lookY = m(a.lookY, b.lookY);
    return p;
}

std::vector<BearPose> SampleBear(const std::vector<BearKey>& keys, int frames, bool loop) {
    return SampleKeyframes(keys, frames, loop, BlendBear);
}

void DrawBear(cairo_t* cr, const BearPose& p, double x, double groundY, double scale, int facing) {
    // Width in rig units, divided by scale because the scaling below multiplies it again. The
    // result grows with the square root of the size: 3.6 pixels at scale 0.75, 7.2 at scale 3.
    double line = 3.6 * std::sqrt(scale / 0.75) / scale;
    double s = std::max(0.5, p.squash);
    Rgb shadeFur = Mix(palette::kBearFur, palette::kBearShade, 0.7);

    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    // Mirroring is set before the pose offset, so a positive p.x moves the bear the way it faces.
    cairo_scale(cr, scale * facing, scale);
    cairo_translate(cr, p.x, p.y);

    Leg(cr, -14 + p.legBackX, p.legBackLift, shadeFur, line);

    cairo_save(cr);
    // Turns about the hips at (0, -30) instead of the feet. The same turn is set up again further
    // down, because the near leg has to be painted in between without it.
    cairo_translate(cr, 0, -30);
    cairo_rotate(cr, p.lean * kDeg);
    cairo_translate(cr, 0, 30);
    Limb(cr, -8, -72 * s, p.armBack, ArmLength(p.armBack), 17, shadeFur, line, true);
    // tail
    cairo_arc(cr, -36, -30 * s, 7, 0, 2 * M_PI);
    FillOutlined(cr, palette::kBearFur, line * 0.8);
    // body, lit from the upper left (the upper right once mirrored, the
    // palette's light stays on the bear's back)
    EllipsePath(cr, 0, kBodyCy * s, kBodyRx / std::sqrt(s), kBodyRy * s);
    FillOutlined(cr, palette::kBearFur, line);
    cairo_save(cr);
    // The same outline again as a clip, so the light patch and the tufts cannot spill past the
    // body.
    EllipsePath(cr, 0, kBodyCy * s, kBodyRx / std::sqrt(s), kBodyRy * s);
    cairo_clip(cr);
    EllipsePath(cr, 10, (kBodyCy + 6) * s, 22 / std::sqrt(s), 27 * s);
    SetColour(cr, Shade(palette::kBearFur, 0.45), 0.8);
    cairo_fill(cr);
    // fur tufts along the back
    for (int k = 0; k < 3; ++k) {
        // 205, 227 and 249 degrees lie up and to the left, on the back, since y grows downward.
        double a = (205 + k * 22) * kDeg;
        double bx = kBodyRx * 0.86 * std::cos(a), by = kBodyCy * s + kBodyRy * s * 0.86 * std::sin(a);
        cairo_move_to(cr, bx, by);
        cairo_rel_curve_to(cr, 3, 2, 6, 2, 8, -1);
    }
    StrokeInk(cr, line * 0.45, palette::kBearShade);
    cairo_restore(cr);
    cairo_restore(cr);

    Leg(cr, 12 + p.legFrontX, p.legFrontLift, palette::kBearFur, line);

    cairo_save(cr);
    cairo_translate(cr, 0, -30);
    cairo_rotate(cr, p.lean * kDeg);
    cairo_translate(cr, 0, 30);
    Limb(cr, 14, -70 * s, p.armFront, ArmLength(p.armFront), 18, palette::kBearFur, line, true);
    DrawHead(cr, p, line);  // over the arm: a raised paw must not hide the face
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace art
