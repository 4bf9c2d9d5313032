// The polar bear's five strips: start pose, walk, swipe, charge, dizzy.
// Frames are 154 x 128 and face left; the game stretches each frame over
// (x - 30, y - 30) to (x + 189, y + 163) around the bear's 128-pixel box, and
// draws the dizzy frames 20 pixels higher.
#include "bear_rig.h"
#include "character_art.h"
#include "strip_job.h"

#include "common/content_names.h"

#include <cmath>

namespace assetgen {

using art::BearFace;
using art::BearKey;
using art::BearPose;

namespace {

constexpr int kFrameW = 154, kFrameH = 128;
constexpr double kStretchX = 219.0 / kFrameW, kStretchY = 193.0 / kFrameH;
constexpr double kScreenPerUnit = 1.1;  // the bear fills its two-tile box

struct BearPlacement {
    double cx, ground, sx, sy;
};

BearPlacement PlaceBear(double raiseScreen) {
    // body centre a little right of the box's middle: the snout reaches left
    return {(69 + 30) / kStretchX, (127 + 30 + raiseScreen) / kStretchY, kScreenPerUnit / kStretchX,
            kScreenPerUnit / kStretchY};
}

void DrawBearAt(cairo_t* cr, const BearPlacement& at, const BearPose& pose) {
    cairo_save(cr);
    cairo_translate(cr, at.cx, at.ground);
    cairo_scale(cr, 1, at.sy / at.sx);
    art::DrawBear(cr, pose, 0, 0, at.sx, -1);
    cairo_restore(cr);
}

// Frame coordinates of a point given in the rig's units (facing right).
void RigPoint(const BearPlacement& at, double ux, double uy, double& x, double& y) {
    x = at.cx - ux * at.sx;
    y = at.ground + uy * at.sy;
}

// Start pose: rise, throw the arms up and roar, settle into the walk.
const std::vector<BearKey> kStart = {
    {0, {.squash = 0.9, .lean = 10, .headY = 3, .armFront = 5, .armBack = 0, .face = BearFace::Sleepy}},
    {2, {.squash = 1.03, .lean = -4, .armFront = 120, .armBack = -120, .face = BearFace::Angry, .mouthOpen = 0.2}},
    {4, {.squash = 1.05, .lean = -8, .headTilt = -12, .armFront = 150, .armBack = -150, .face = BearFace::Roar,
         .mouthOpen = 1}},
    {6, {.squash = 1.05, .lean = -6, .headTilt = -10, .armFront = 145, .armBack = -145, .face = BearFace::Roar,
         .mouthOpen = 0.9}},
    {8, {.lean = 4, .armFront = 40, .armBack = 20, .face = BearFace::Angry, .mouthOpen = 0.1}},
    {9, {.lean = 5, .armFront = 25, .armBack = -25, .legFrontX = 9, .legBackX = -9}},
};

// Walk: a heavy upright plod; two contacts (0, 4) and two passing frames.
const std::vector<BearKey> kWalk = {
    {0, {.lean = 5, .headTilt = 2, .armFront = 25, .armBack = -25, .legFrontX = 9, .legBackX = -9}},
    {2, {.y = -3, .lean = 6, .headTilt = 0, .armFront = 0, .armBack = 0, .legFrontX = 0, .legBackX = 0,
         .legBackLift = 6}},
    {4, {.lean = 5, .headTilt = -2, .armFront = -25, .armBack = 25, .legFrontX = -9, .legBackX = 9}},
    {6, {.y = -3, .lean = 6, .headTilt = 0, .armFront = 0, .armBack = 0, .legFrontX = 0, .legFrontLift = 6,
         .legBackX = 0}},
};

// Swipe: wind up, rake the claws forward, follow through.
struct SwipeFrame {
    double trail;  // claw marks in the air, 0..1
    BearPose pose;
};
const SwipeFrame kSwipe[5] = {
    {0, {.lean = -6, .headTilt = -4, .armFront = 160, .armBack = -20, .legFrontX = 6, .legBackX = -8,
         .face = BearFace::Angry, .mouthOpen = 0.3}},
    {0.3, {.lean = 2, .armFront = 125, .armBack = -30, .legFrontX = 8, .legBackX = -8, .face = BearFace::Angry,
           .mouthOpen = 0.6}},
    {1, {.lean = 14, .headTilt = 4, .armFront = 70, .armBack = -45, .legFrontX = 10, .legBackX = -10,
         .face = BearFace::Roar, .mouthOpen = 1}},
    {0.6, {.lean = 16, .armFront = 35, .armBack = -40, .legFrontX = 10, .legBackX = -10, .face = BearFace::Angry,
           .mouthOpen = 0.6}},
    {0, {.lean = 8, .armFront = 20, .armBack = -20, .legFrontX = 8, .legBackX = -8, .face = BearFace::Angry,
         .mouthOpen = 0.2}},
};

// Charge: drop forward (0 to 2), then gallop with the head down (3 to 8, the
// loop). Arm angles are in the leaning body's frame: lean + 0 points straight down.
const BearPose kGallopA = {.y = 2, .squash = 0.95, .lean = 58, .headTilt = -48, .armFront = 95, .armBack = 25,
                           .legFrontX = 12, .legBackX = -14, .legBackLift = 6, .face = BearFace::Angry,
                           .mouthOpen = 0.4};
const BearPose kGallopB = {.y = -4, .squash = 0.95, .lean = 62, .headTilt = -50, .armFront = 60,
                           .armBack = 60, .legFrontX = -4, .legFrontLift = 6, .legBackX = 2,
                           .face = BearFace::Angry, .mouthOpen = 0.5};
const BearPose kGallopC = {.y = 0, .squash = 0.95, .lean = 60, .headTilt = -49, .armFront = 25, .armBack = 95,
                           .legFrontX = -12, .legFrontLift = 2, .legBackX = 12, .face = BearFace::Angry,
                           .mouthOpen = 0.4};
const std::vector<BearKey> kCharge = {
    {0, {.lean = 15, .headTilt = -8, .armFront = 20, .armBack = -10, .face = BearFace::Angry, .mouthOpen = 0.2}},
    {2, {.y = 2, .squash = 0.95, .lean = 48, .headTilt = -38, .armFront = 60, .armBack = 40,
         .face = BearFace::Angry, .mouthOpen = 0.3}},
    {3, kGallopA},
    {5, kGallopB},
    {7, kGallopC},
    {8, kGallopA},
};

// Dizzy: reel back, sit down hard (0 to 3), then wobble under circling
// stars (4 to 7, the loop). The game draws these 20 pixels higher, so the
// bear sits that much lower in its frame.
const std::vector<BearKey> kDizzy = {
    {0, {.lean = -16, .headTilt = -10, .armFront = 100, .armBack = 120, .face = BearFace::Dizzy, .mouthOpen = 0.7}},
    {1, {.y = 4, .lean = -20, .headTilt = 8, .armFront = 70, .armBack = 90, .legFrontX = 6, .legFrontLift = 4,
         .face = BearFace::Dizzy, .mouthOpen = 0.5}},
    {3, {.y = 14, .squash = 0.92, .lean = -8, .headTilt = 6, .armFront = 30, .armBack = 40, .legFrontX = 16,
         .legFrontLift = 6, .legBackX = 4, .legBackLift = 2, .face = BearFace::Dizzy, .mouthOpen = 0.3}},
    {4, {.y = 14, .squash = 0.92, .lean = -6, .headTilt = 10, .armFront = 25, .armBack = 35, .legFrontX = 16,
         .legFrontLift = 6, .legBackX = 4, .legBackLift = 2, .face = BearFace::Dizzy, .mouthOpen = 0.3}},
    {5, {.y = 14, .squash = 0.92, .lean = -2, .headTilt = 0, .armFront = 20, .armBack = 30, .legFrontX = 16,
         .legFrontLift = 6, .legBackX = 4, .legBackLift = 2, .face = BearFace::Dizzy, .mouthOpen = 0.2}},
    {6, {.y = 14, .squash = 0.92, .lean = -6, .headTilt = -10, .armFront = 25, .armBack = 35, .legFrontX = 16,
         .legFrontLift = 6, .legBackX = 4, .legBackLift = 2, .face = BearFace::Dizzy, .mouthOpen = 0.3}},
    {7, {.y = 14, .squash = 0.92, .lean = -10, .headTilt = 0, .armFront = 30, .armBack = 40, .legFrontX = 16,
         .legFrontLift = 6, .legBackX = 4, .legBackLift = 2, .face = BearFace::Dizzy, .mouthOpen = 0.2}},
};

void ClawTrail(cairo_t* cr, const BearPlacement& at, double strength) {
    if (strength <= 0) return;
    for (int k = 0; k < 3; ++k) {
        double x, y;
        RigPoint(at, 52, -84 + k * 10, x, y);
        cairo_move_to(cr, x, y);
        double ex, ey;
        RigPoint(at, 64, -50 + k * 10, ex, ey);
        cairo_curve_to(cr, x - 12, y + 4, ex - 6, ey - 10, ex, ey);
    }
    art::SetColour(cr, art::palette::kIcePale, 0.85 * strength);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    art::SetColour(cr, art::palette::kIce, 0.9 * strength);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void SpeedLines(cairo_t* cr, const BearPlacement& at, int frame) {
    for (int k = 0; k < 3; ++k) {
        double x, y;
        RigPoint(at, -46 - (frame + k) % 3 * 4, -70 + k * 16, x, y);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, std::min(x + 18.0, double(kFrameW) - 2), y);
    }
    art::SetColour(cr, art::palette::kIce, 0.8);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DizzyStars(cairo_t* cr, const BearPlacement& at, double phaseDeg, double size) {
    double cx, cy;
    RigPoint(at, 18, -122, cx, cy);
    for (int k = 0; k < 3; ++k) {
        double a = (phaseDeg + k * 120) * M_PI / 180.0;
        double x = cx + 26 * std::cos(a), y = cy + 6 * std::sin(a);
        double r = size * (0.8 + 0.2 * std::sin(a));
        art::StarPath(cr, x, y, r, r * 0.45, 5, phaseDeg + k * 40);
        // A warm, thin rim: a dark outline on a star this small reads as a
        // black speck once the strip is scaled down.
        art::SetColour(cr, art::palette::kGold);
        cairo_fill_preserve(cr);
        art::StrokeInk(cr, std::min(1.0, r * 0.16), art::Hex(0xC77A12));
    }
}

AssetJob BearStrip(int index, int frames, std::function<void(cairo_t*, int)> draw) {
    return StripJob(names::BearStrip(index), kFrameW, kFrameH, frames, std::move(draw));
}

}  // namespace

std::vector<AssetJob> BearStripJobs() {
    std::vector<AssetJob> jobs;
    std::vector<BearPose> start = art::SampleBear(kStart, 10, false);
    jobs.push_back(BearStrip(0, 10, [start](cairo_t* cr, int f) { DrawBearAt(cr, PlaceBear(0), start[f]); }));
    std::vector<BearPose> walk = art::SampleBear(kWalk, 8, true);
    jobs.push_back(BearStrip(1, 8, [walk](cairo_t* cr, int f) { DrawBearAt(cr, PlaceBear(0), walk[f]); }));
    jobs.push_back(BearStrip(2, 5, [](cairo_t* cr, int f) {
        BearPlacement at = PlaceBear(0);
        DrawBearAt(cr, at, kSwipe[f].pose);
        ClawTrail(cr, at, kSwipe[f].trail);
    }));
    std::vector<BearPose> charge = art::SampleBear(kCharge, 9, false);
    jobs.push_back(BearStrip(3, 9, [charge](cairo_t* cr, int f) {
        BearPlacement at = PlaceBear(0);
        if (f >= 3) SpeedLines(cr, at, f);
        DrawBearAt(cr, at, charge[f]);
    }));
    std::vector<BearPose> dizzy = art::SampleBear(kDizzy, 8, false);
    jobs.push_back(BearStrip(4, 8, [dizzy](cairo_t* cr, int f) {
        BearPlacement at = PlaceBear(20);
        DrawBearAt(cr, at, dizzy[f]);
        // frames 4..7 loop: the three stars turn 120 degrees over them
        double size = f < 2 ? 0 : (f < 4 ? 5.0 + 0.8 * (f - 2) : 7.0);
        if (size > 0) DizzyStars(cr, at, (f - 4) * 30.0, size);
    }));
    return jobs;
}

}  // namespace assetgen
