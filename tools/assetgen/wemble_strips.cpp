// Wemble's 13 animation strips and the world map's walking sheet. Each strip
// is a keyframe table of poses (penguin_rig.h); the frames between keys are
// blended. Cells face right, except strip 12, which the game mirrors the
// other way round and so faces left.
#include "character_art.h"
#include "penguin_rig.h"
#include "strip_job.h"

#include "common/content_names.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

using art::Eyes;
using art::PenguinKey;
using art::PenguinPose;
using art::UmbrellaHold;

namespace {

// Where the penguin goes in a cell. The game stretches a cell over a screen
// rectangle given relative to the player's 64 x 64 box; the penguin must land
// on the box at the same size in every strip: 54 screen pixels tall, its feet
// on the box's bottom, a little left of the box's middle.
struct CellPlacement {
    double cx, ground, sx, sy;  // cell pixels; pixels per pose unit across and down
};

CellPlacement Place(int cw, int ch, double rectW, double rectH, double rectLeft, double rectTop) {
    constexpr double kScreenPerUnit = 0.54, kBoxCentre = 29, kBoxGround = 63;
    return {(kBoxCentre - rectLeft) * cw / rectW, (kBoxGround - rectTop) * ch / rectH, kScreenPerUnit * cw / rectW,
            kScreenPerUnit * ch / rectH};
}

CellPlacement PlaceBox(int cell) { return Place(cell, cell, 64, 64, 0, 0); }
// Strips 2, 5 and 7: (sx - 20, sy - 10) to (sx + 68, sy + 74).
CellPlacement PlaceUmbrellaRect(int cell) { return Place(cell, cell, 88, 84, -20, -10); }

void DrawHero(cairo_t* cr, const CellPlacement& at, const PenguinPose& pose, double size = 1, int facing = 1) {
    cairo_save(cr);
    cairo_translate(cr, at.cx, at.ground);
    cairo_scale(cr, 1, at.sy / at.sx);
    art::DrawPenguin(cr, pose, art::WembleStyle(), 0, 0, at.sx * size, facing);
    cairo_restore(cr);
}

// A hero drawn turned by `degrees` around a point given in pose units.
void DrawHeroTurned(cairo_t* cr, const CellPlacement& at, const PenguinPose& pose, double pivotX, double pivotY,
                    double degrees, double size = 1) {
    cairo_save(cr);
    cairo_translate(cr, at.cx, at.ground);
    cairo_scale(cr, at.sx * size, at.sy * size);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, degrees * M_PI / 180.0);
    cairo_translate(cr, -pivotX, -pivotY);
    art::DrawPenguin(cr, pose, art::WembleStyle(), 0, 0, 1, 1);
    cairo_restore(cr);
}

AssetJob Strip(int index, int cell, int frames, std::function<void(cairo_t*, int)> draw) {
    return StripJob(names::HeroStrip(index), cell, cell, frames, std::move(draw));
}

// Small puffs of snow kicked up behind a slide or a landing.
void SnowPuffs(cairo_t* cr, double x, double y, double size, int count, unsigned seed) {
    art::Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        double px = x - s.Range(0, size * 2.2), py = y - s.Range(0, size * 0.9), r = s.Range(size * 0.18, size * 0.4);
        art::EllipsePath(cr, px, py, r, r * 0.85);
        art::SetColour(cr, art::palette::kSnow, 0.9);
        cairo_fill_preserve(cr);
        art::SetColour(cr, art::palette::kIceLight, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// ---- Pose tables --------------------------------------------------------

// 0: standing, breathing; a blink near the end of the breath.
const std::vector<PenguinKey> kStand = {
    {0, {}},
    {3, {.squash = 0.985, .breath = 1, .headY = -1.2, .flipperFront = 15, .flipperBack = -15, .scarfTail = 24}},
    {5, {.squash = 0.99, .breath = 0.7, .headY = -0.8, .flipperFront = 13, .flipperBack = -13, .eyes = Eyes::Closed,
         .scarfTail = 22}},
    {6, {.squash = 0.995, .breath = 0.4, .headY = -0.4, .flipperFront = 11, .flipperBack = -11, .scarfTail = 21}},
};

// 1: the run, a fast waddle: two contacts (0 and 5) and two passing frames.
const std::vector<PenguinKey> kRun = {
    {0, {.lean = 14, .flipperFront = -45, .flipperBack = 0, .footFrontX = 16, .footFrontAngle = 20, .footBackX = -15,
         .footBackLift = 2, .footBackAngle = -25, .scarfTail = 78, .scarfWave = 0}},
    {2.5, {.y = -6, .lean = 16, .headTilt = -3, .flipperFront = -20, .flipperBack = -25, .footFrontX = -2,
           .footBackX = 4, .footBackLift = 11, .footBackAngle = 10, .scarfTail = 88, .scarfWave = 1.6}},
    {5, {.lean = 14, .flipperFront = 0, .flipperBack = -45, .footFrontX = -15, .footFrontLift = 2,
         .footFrontAngle = -25, .footBackX = 16, .footBackAngle = 20, .scarfTail = 80, .scarfWave = 3.2}},
    {7.5, {.y = -6, .lean = 16, .headTilt = 3, .flipperFront = -25, .flipperBack = -20, .footFrontX = 4,
           .footFrontLift = 11, .footFrontAngle = 10, .footBackX = -2, .scarfTail = 90, .scarfWave = 4.8}},
};

// The game's stretch rectangle for strips 2 and 5 leaves only 10 pixels above
// the box: a shorter shaft keeps the canopy inside it with the penguin at full size.
constexpr double kOverheadReach = 42;

// 2: opening the umbrella above the head: it swings up closed, then spreads.
const std::vector<PenguinKey> kUmbrellaOpen = {
    {0, {.flipperFront = 70, .flipperBack = -20, .footFrontLift = 2, .footBackLift = 2, .lookY = -0.3,
         .scarfTail = 60, .umbrella = UmbrellaHold::Overhead, .umbrellaAngle = 55, .umbrellaOpen = 0, .umbrellaLength = kOverheadReach}},
    {3, {.headY = -1, .flipperFront = 150, .flipperBack = -35, .footFrontLift = 4, .footFrontAngle = -15,
         .footBackLift = 3, .lookY = -0.8, .scarfTail = 90, .scarfWave = 1.5, .umbrella = UmbrellaHold::Overhead,
         .umbrellaAngle = 12, .umbrellaOpen = 0.15, .umbrellaLength = kOverheadReach}},
    {5, {.headY = -2, .flipperFront = 168, .flipperBack = -40, .footFrontLift = 5, .footFrontAngle = -20,
         .footBackLift = 4, .footBackAngle = -15, .eyes = Eyes::Wide, .lookY = -1, .beakOpen = 0.6,
         .scarfTail = 120, .scarfWave = 3, .umbrella = UmbrellaHold::Overhead, .umbrellaAngle = 2,
         .umbrellaOpen = 0.75, .umbrellaLength = kOverheadReach}},
    {7, {.headY = -2, .flipperFront = 172, .flipperBack = -45, .footFrontLift = 6, .footFrontAngle = -25,
         .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy, .beakOpen = 0.4, .scarfTail = 140,
         .scarfWave = 4, .umbrella = UmbrellaHold::Overhead, .umbrellaAngle = 0, .umbrellaOpen = 1, .umbrellaLength = kOverheadReach}},
};

// 5: floating under the open umbrella; frame 0 hangs straight, frame 4 is the
// widest sway (the game picks the frame from |sin| of its sway angle).
const std::vector<PenguinKey> kFloat = {
    {0, {.headY = -2, .flipperFront = 172, .flipperBack = -45, .footFrontLift = 6, .footFrontAngle = -25,
         .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy, .scarfTail = 150, .scarfWave = 0,
         .umbrella = UmbrellaHold::Overhead, .umbrellaAngle = 0, .umbrellaOpen = 1, .umbrellaLength = kOverheadReach}},
    {4, {.x = -3, .lean = -12, .headY = -2, .headTilt = -6, .flipperFront = 178, .flipperBack = -70,
         .footFrontX = 4, .footFrontLift = 9, .footFrontAngle = -10, .footBackLift = 4, .footBackAngle = -35,
         .eyes = Eyes::Happy, .scarfTail = 125, .scarfWave = 3, .umbrella = UmbrellaHold::Overhead,
         .umbrellaAngle = 14, .umbrellaOpen = 1, .umbrellaLength = kOverheadReach}},
};

// 3: rising. A jump shows frames 0 and 1; a pogo rise runs on to frame 10
// and holds it: the flippers rise until they spread wide at the top.
const std::vector<PenguinKey> kRise = {
    {0, {.squash = 1.08, .headY = -2, .flipperFront = -45, .flipperBack = -55, .footFrontLift = 2,
         .footFrontAngle = -20, .footBackLift = 1, .footBackAngle = -25, .lookY = -0.7, .scarfTail = 8}},
    {1, {.squash = 1.1, .headY = -3, .flipperFront = -60, .flipperBack = -70, .footFrontLift = 4,
         .footFrontAngle = -30, .footBackLift = 3, .footBackAngle = -35, .lookY = -0.9, .scarfTail = 4}},
    {6, {.squash = 1.04, .headY = -2, .flipperFront = 60, .flipperBack = 40, .footFrontLift = 5,
         .footFrontAngle = -25, .footBackLift = 4, .footBackAngle = -30, .lookY = -0.6, .beakOpen = 0.3,
         .scarfTail = 10, .scarfWave = 2}},
    {10, {.squash = 1.0, .headY = -1, .flipperFront = 125, .flipperBack = 135, .footFrontLift = 6,
          .footFrontAngle = -15, .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy, .beakOpen = 0.5,
          .scarfTail = 30, .scarfWave = 4}},
};

// 4: in the air, falling: flippers flap above the shoulders.
const std::vector<PenguinKey> kFall = {
    {0, {.flipperFront = 140, .flipperBack = 150, .footFrontLift = 5, .footFrontAngle = -30, .footBackLift = 3,
         .footBackAngle = -35, .eyes = Eyes::Wide, .lookY = 0.7, .beakOpen = 0.3, .scarfTail = 165}},
    {1, {.squash = 1.02, .flipperFront = 110, .flipperBack = 120, .footFrontLift = 7, .footFrontAngle = -20,
         .footBackLift = 5, .footBackAngle = -30, .eyes = Eyes::Wide, .lookY = 0.7, .beakOpen = 0.5,
         .scarfTail = 160, .scarfWave = 2.5}},
};

// 6: pogo on the closed umbrella, tip down; frame 6 is the compressed bounce.
const std::vector<PenguinKey> kPogo = {
    {0, {.y = -8, .squash = 1.03, .flipperFront = 75, .flipperBack = 60, .footFrontX = -2, .footFrontLift = 6,
         .footFrontAngle = -20, .footBackX = 2, .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy,
         .scarfTail = 150, .umbrella = UmbrellaHold::Pogo}},
    {3, {.y = -8, .squash = 1.0, .flipperFront = 70, .flipperBack = 55, .footFrontX = -2, .footFrontLift = 4,
         .footFrontAngle = -10, .footBackX = 2, .footBackLift = 3, .footBackAngle = -10, .lookY = 0.5,
         .scarfTail = 120, .scarfWave = 2, .umbrella = UmbrellaHold::Pogo}},
    {5, {.y = -7, .squash = 0.93, .flipperFront = 62, .flipperBack = 48, .footFrontX = -2, .footFrontLift = 2,
         .footBackX = 2, .footBackLift = 2, .lookY = 0.6, .scarfTail = 60, .scarfWave = 3,
         .umbrella = UmbrellaHold::Pogo}},
    {6, {.y = -6, .squash = 0.74, .flipperFront = 50, .flipperBack = 35, .footFrontX = -1, .footBackX = 1,
         .eyes = Eyes::Closed, .scarfTail = 30, .scarfWave = 4, .umbrella = UmbrellaHold::Pogo}},
};

// 7: hanging from a peg by the umbrella's crook. Frames 0 and 1 reach up and
// hook on; frames 2 to 5 follow the swing from far back to far forward.
struct HangFrame {
    double swing;  // degrees around the crook; + swings back
    PenguinPose pose;
};
const PenguinPose kHangPose = {.flipperFront = -172, .flipperBack = 174, .footFrontLift = 5, .footFrontAngle = -35,
                               .footBackLift = 3, .footBackAngle = -40, .lookY = -0.3, .scarfTail = 10,
                               .umbrella = UmbrellaHold::Hanging};
const HangFrame kHang[6] = {
    {0, {.headY = 2, .flipperFront = -160, .flipperBack = 150, .footFrontLift = 3, .footFrontAngle = -20,
         .footBackLift = 2, .footBackAngle = -25, .lookY = -1, .scarfTail = 5, .umbrella = UmbrellaHold::Hanging}},
    {0, kHangPose},
    {26, {.flipperFront = -172, .flipperBack = 174, .footFrontX = -6, .footFrontLift = 5, .footFrontAngle = -10,
          .footBackX = -6, .footBackLift = 3, .footBackAngle = -15, .eyes = Eyes::Wide, .scarfTail = 40,
          .umbrella = UmbrellaHold::Hanging}},
    {9, {.flipperFront = -172, .flipperBack = 174, .footFrontX = -3, .footFrontLift = 5, .footFrontAngle = -25,
          .footBackX = -3, .footBackLift = 3, .footBackAngle = -30, .scarfTail = 25, .scarfWave = 1.5,
          .umbrella = UmbrellaHold::Hanging}},
    {-8, {.flipperFront = -172, .flipperBack = 174, .footFrontX = 3, .footFrontLift = 6, .footFrontAngle = -40,
           .footBackX = 3, .footBackLift = 4, .footBackAngle = -45, .eyes = Eyes::Happy, .scarfTail = 5,
           .scarfWave = 3, .umbrella = UmbrellaHold::Hanging}},
    {-22, {.flipperFront = -172, .flipperBack = 174, .footFrontX = 7, .footFrontLift = 8, .footFrontAngle = -55,
           .footBackX = 7, .footBackLift = 6, .footBackAngle = -60, .eyes = Eyes::Happy, .beakOpen = 0.6,
           .scarfTail = -20, .scarfWave = 4.5, .umbrella = UmbrellaHold::Hanging}},
};

// 8: belly slide: the penguin tips forward onto its belly (frames 0 to 3),
// then slides with flippers swept back; the last frame is held.
struct SlideFrame {
    double tip;    // degrees tipped forward
    double spray;  // 0..1, snow thrown up ahead
    PenguinPose pose;
};
const PenguinPose kSlidePose = {.headTilt = -55, .flipperFront = -150, .flipperBack = -160, .footFrontX = -4,
                                .footFrontLift = 4, .footFrontAngle = 60, .footBackX = -6, .footBackLift = 2,
                                .footBackAngle = 55, .eyes = Eyes::Happy, .lookX = 1, .lookY = -0.5,
                                .scarfTail = 175};
const SlideFrame kSlide[9] = {
    {25, 0, {.headTilt = -15, .flipperFront = -60, .flipperBack = -70, .footBackLift = 4, .lookY = 0.3,
             .scarfTail = 100}},
    {48, 0, {.headTilt = -30, .flipperFront = -100, .flipperBack = -110, .footFrontLift = 2, .footBackLift = 5,
             .footBackAngle = 30, .eyes = Eyes::Wide, .scarfTail = 130}},
    {68, 0.2, {.headTilt = -45, .flipperFront = -130, .flipperBack = -140, .footFrontLift = 3, .footFrontAngle = 40,
               .footBackLift = 3, .footBackAngle = 45, .eyes = Eyes::Wide, .lookY = -0.3, .scarfTail = 160}},
    {80, 0.5, kSlidePose},
    {80, 0.7, kSlidePose},
    {79, 0.8, kSlidePose},
    {80, 0.9, kSlidePose},
    {81, 1.0, kSlidePose},
    {80, 1.0, kSlidePose},
};

// 9: the wall-jump flip: push off (0), a tucked somersault (1 to 10), open (11).
struct FlipFrame {
    double turn;  // degrees of the somersault
    PenguinPose pose;
};
const PenguinPose kTuck = {.squash = 0.86, .flipperFront = 40, .flipperBack = 30, .footFrontX = 4,
                           .footFrontLift = 8, .footFrontAngle = 30, .footBackX = 2, .footBackLift = 7,
                           .footBackAngle = 30, .eyes = Eyes::Closed, .scarfTail = 60};
const FlipFrame kFlip[12] = {
    {-10, {.lean = -15, .flipperFront = -70, .flipperBack = -80, .footFrontX = -4, .footFrontAngle = 20,
           .footBackX = -8, .footBackAngle = 20, .eyes = Eyes::Determined, .scarfTail = 30}},
    {20, kTuck},  {55, kTuck},  {90, kTuck},  {125, kTuck}, {160, kTuck},
    {195, kTuck}, {230, kTuck}, {265, kTuck}, {300, kTuck}, {335, kTuck},
    {360, {.flipperFront = 110, .flipperBack = 120, .footFrontLift = 4, .footFrontAngle = -20, .footBackLift = 3,
           .footBackAngle = -25, .eyes = Eyes::Happy, .beakOpen = 0.4, .scarfTail = 120}},
};

// 10: stunned: knocked onto its bottom (0 to 5), then wobbling with stars
// circling its head (6 to 11, the loop).
struct DizzyFrame {
    double stars;  // 0 none .. 1 full size
    PenguinPose pose;
};
const DizzyFrame kDizzy[12] = {
    {0, {.squash = 0.82, .lean = -10, .flipperFront = 60, .flipperBack = 70, .eyes = Eyes::Wide, .beakOpen = 0.8,
         .scarfTail = 60}},
    {0, {.lean = -22, .flipperFront = 110, .flipperBack = 120, .footFrontX = 6, .footFrontLift = 6,
         .footFrontAngle = 35, .eyes = Eyes::Wide, .beakOpen = 0.6, .scarfTail = 40}},
    {0.3, {.y = 4, .squash = 0.9, .lean = -18, .flipperFront = 80, .flipperBack = 90, .footFrontX = 10,
           .footFrontLift = 4, .footFrontAngle = 40, .footBackX = 4, .footBackLift = 2, .footBackAngle = 30,
           .eyes = Eyes::Dizzy, .beakOpen = 0.3, .scarfTail = 25}},
    {0.6, {.y = 6, .squash = 0.86, .lean = -8, .headTilt = 8, .flipperFront = 40, .flipperBack = 50,
           .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
           .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 20}},
    {0.8, {.y = 6, .squash = 0.86, .lean = -4, .headTilt = -6, .flipperFront = 30, .flipperBack = 40,
           .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
           .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 20}},
    {1, {.y = 6, .squash = 0.86, .lean = -6, .headTilt = 4, .flipperFront = 35, .flipperBack = 45, .footFrontX = 10,
         .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2, .footBackAngle = 40,
         .eyes = Eyes::Dizzy, .scarfTail = 20}},
    {1, {.y = 6, .squash = 0.86, .lean = -8, .headTilt = 10, .flipperFront = 40, .flipperBack = 50,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 18, .scarfWave = 1}},
    {1, {.y = 6, .squash = 0.86, .lean = -4, .headTilt = 5, .flipperFront = 30, .flipperBack = 42,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 20, .scarfWave = 2}},
    {1, {.y = 6, .squash = 0.86, .lean = 0, .headTilt = -4, .flipperFront = 24, .flipperBack = 36,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 22, .scarfWave = 3}},
    {1, {.y = 6, .squash = 0.86, .lean = 2, .headTilt = -10, .flipperFront = 20, .flipperBack = 32,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 24, .scarfWave = 4}},
    {1, {.y = 6, .squash = 0.86, .lean = 0, .headTilt = -5, .flipperFront = 24, .flipperBack = 36,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 22, .scarfWave = 5}},
    {1, {.y = 6, .squash = 0.86, .lean = -4, .headTilt = 4, .flipperFront = 32, .flipperBack = 44,
         .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 45, .footBackX = 6, .footBackLift = 2,
         .footBackAngle = 40, .eyes = Eyes::Dizzy, .scarfTail = 20, .scarfWave = 6}},
};

// 11: the umbrella swing: wind up behind, strike down in front, recover.
struct SwingFrame {
    double trail;  // 0..1, the whoosh behind the umbrella's tip
    bool spark;    // the moment of the hit
    PenguinPose pose;
};
const SwingFrame kSwing[9] = {
    {0, false, {.lean = -10, .flipperFront = 175, .flipperBack = -30, .footFrontX = 4, .footBackX = -6,
                .eyes = Eyes::Determined, .scarfTail = 30, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = -75}},
    {0, false, {.lean = -12, .flipperFront = 180, .flipperBack = -35, .footFrontX = 4, .footBackX = -6,
                .eyes = Eyes::Determined, .scarfTail = 34, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = -45}},
    {0.4, false, {.lean = -4, .flipperFront = 165, .flipperBack = -40, .footFrontX = 6, .footBackX = -6,
                  .eyes = Eyes::Determined, .scarfTail = 45, .umbrella = UmbrellaHold::InHand,
                  .umbrellaAngle = 5}},
    {0.9, false, {.lean = 6, .flipperFront = 140, .flipperBack = -50, .footFrontX = 8, .footBackX = -8,
                  .eyes = Eyes::Determined, .beakOpen = 0.5, .scarfTail = 60, .scarfWave = 1,
                  .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 45}},
    {1, false, {.lean = 14, .flipperFront = 110, .flipperBack = -60, .footFrontX = 10, .footBackX = -10,
                .eyes = Eyes::Determined, .beakOpen = 0.7, .scarfTail = 75, .scarfWave = 2,
                .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 80}},
    {0.6, true, {.lean = 18, .flipperFront = 90, .flipperBack = -65, .footFrontX = 10, .footBackX = -10,
                 .eyes = Eyes::Closed, .beakOpen = 0.4, .scarfTail = 85, .scarfWave = 3,
                 .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 105}},
    {0.2, false, {.lean = 16, .flipperFront = 85, .flipperBack = -55, .footFrontX = 10, .footBackX = -10,
                  .eyes = Eyes::Determined, .scarfTail = 75, .scarfWave = 4, .umbrella = UmbrellaHold::InHand,
                  .umbrellaAngle = 112}},
    {0, false, {.lean = 8, .flipperFront = 70, .flipperBack = -35, .footFrontX = 7, .footBackX = -8,
                .scarfTail = 55, .scarfWave = 5, .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 95}},
    {0, false, {.lean = 2, .flipperFront = 45, .flipperBack = -20, .footFrontX = 4, .footBackX = -5,
                .scarfTail = 35, .scarfWave = 6, .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 60}},
};

// 12: a small cheering Wemble, facing left (never chosen during play).
const std::vector<PenguinKey> kCheer = {
    {0, {.flipperFront = 20, .flipperBack = -20}},
    {3, {.y = -6, .squash = 1.04, .flipperFront = 160, .flipperBack = 150, .footFrontLift = 4, .footBackLift = 3,
         .eyes = Eyes::Happy, .beakOpen = 0.7, .scarfTail = 60}},
    {6, {.squash = 0.94, .flipperFront = 120, .flipperBack = 110, .eyes = Eyes::Happy, .beakOpen = 0.3,
         .scarfTail = 20}},
    {9, {.y = -6, .squash = 1.04, .flipperFront = 165, .flipperBack = 155, .footFrontLift = 4, .footBackLift = 3,
         .eyes = Eyes::Happy, .beakOpen = 0.7, .scarfTail = 60, .scarfWave = 3}},
    {12, {.flipperFront = 40, .flipperBack = -10, .eyes = Eyes::Happy, .scarfTail = 20}},
};

// World map walk: frame 1 (shown while standing) is the upright passing pose.
const std::vector<PenguinKey> kMapWalk = {
    {1, {.flipperFront = 5, .flipperBack = -5, .scarfTail = 40}},
    {3.5, {.y = 1, .lean = 6, .flipperFront = -25, .flipperBack = 10, .footFrontX = 8, .footFrontAngle = 10,
           .footBackX = -8, .scarfTail = 50, .scarfWave = 1.5}},
    {6, {.y = -3, .lean = 4, .flipperFront = 5, .flipperBack = -5, .footBackLift = 6, .scarfTail = 45,
         .scarfWave = 3}},
    {8.5, {.y = 1, .lean = 6, .flipperFront = 10, .flipperBack = -25, .footFrontX = -8, .footBackX = 8,
           .footBackAngle = 10, .scarfTail = 50, .scarfWave = 4.5}},
};

// Where the umbrella's tip is in a swing pose, in pose units: the hand at the
// end of the front flipper, the closed umbrella turned around it, all leaning
// around the hips as the rig draws it.
void SwingTip(const PenguinPose& p, double& x, double& y) {
    constexpr double kDeg = M_PI / 180.0, kReach = 25, kLength = 60;  // a little short of the tip
    double hx = 5 + std::sin(p.flipperFront * kDeg) * kReach;
    double hy = -57 * p.squash + std::cos(p.flipperFront * kDeg) * kReach;
    double tx = hx + std::sin(p.umbrellaAngle * kDeg) * kLength;
    double ty = hy - std::cos(p.umbrellaAngle * kDeg) * kLength;
    double c = std::cos(p.lean * kDeg), s = std::sin(p.lean * kDeg);
    ty += 8;
    x = tx * c - ty * s;
    y = tx * s + ty * c - 8;
}

void DrawStars(cairo_t* cr, double cx, double cy, double rx, double ry, double phaseDeg, double size) {
    if (size <= 0) return;
    // behind-the-head stars first would need depth; the ring is flat enough to draw at once
    for (int k = 0; k < 3; ++k) {
        double a = (phaseDeg + k * 120) * M_PI / 180.0;
        double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
        double r = size * (0.8 + 0.2 * std::sin(a));
        art::StarPath(cr, x, y, r, r * 0.45, 5, phaseDeg + k * 40);
        art::FillOutlined(cr, art::palette::kGold, std::max(1.2, r * 0.18));
    }
}

}  // namespace

std::vector<AssetJob> WembleStripJobs() {
    std::vector<AssetJob> jobs;
    auto keyed = [&](int index, int cell, int frames, const std::vector<PenguinKey>& keys, bool loop,
                     CellPlacement at, double size = 1) {
        std::vector<PenguinPose> poses = art::SamplePoses(keys, frames, loop);
        jobs.push_back(Strip(index, cell, frames,
                             [poses, at, size](cairo_t* cr, int f) { DrawHero(cr, at, poses[f], size); }));
    };
    keyed(0, 128, 8, kStand, true, PlaceBox(128));
    keyed(1, 128, 10, kRun, true, PlaceBox(128));
    keyed(2, 128, 8, kUmbrellaOpen, false, PlaceUmbrellaRect(128));
    keyed(3, 128, 11, kRise, false, PlaceBox(128));
    keyed(4, 128, 2, kFall, false, PlaceBox(128));
    keyed(5, 192, 5, kFloat, false, PlaceUmbrellaRect(192));
    keyed(6, 128, 7, kPogo, false, PlaceBox(128));

    jobs.push_back(Strip(7, 192, 6, [](cairo_t* cr, int f) {
        CellPlacement at = PlaceUmbrellaRect(192);
        // The crook's top, in pose units: the game hangs the player's box so the
        // hook point sits at (32, 11) screen pixels of it.
        double pivotX = 6.5, pivotY = -103.5;
        CellPlacement hung = at;
        double hookX = (32 + 20) * 192 / 88.0, hookY = (11 + 10) * 192 / 84.0;
        hung.cx = hookX - pivotX * at.sx;
        hung.ground = hookY - pivotY * at.sy;
        DrawHeroTurned(cr, hung, kHang[f].pose, pivotX, pivotY, kHang[f].swing);
    }));

    jobs.push_back(StripJob(names::HeroStrip(8), 154, 128, 9, [](cairo_t* cr, int f) {
        // (sx - 10, sy) to (sx + 68, sy + 64)
        CellPlacement at = Place(154, 128, 78, 64, -10, 0);
        const SlideFrame& s = kSlide[f];
        // Tip over around a point low on the belly so the belly ends on the ground.
        double lift = 31 * s.tip / 80.0;
        cairo_save(cr);
        cairo_translate(cr, -s.tip * 0.35 * at.sx, 0);
        DrawHeroTurned(cr, at, s.pose, 6, -lift, s.tip);
        cairo_restore(cr);
        if (s.spray > 0) SnowPuffs(cr, 150, at.ground, 10 * s.spray + 4, 3 + int(4 * s.spray), 80 + f);
    }));

    jobs.push_back(Strip(9, 128, 12, [](cairo_t* cr, int f) {
        CellPlacement at = PlaceBox(128);
        DrawHeroTurned(cr, at, kFlip[f].pose, 0, -46, kFlip[f].turn);
    }));

    jobs.push_back(Strip(10, 150, 12, [](cairo_t* cr, int f) {
        CellPlacement at = PlaceBox(150);
        DrawHero(cr, at, kDizzy[f].pose);
        double phase = (f - 6) * 20.0;  // 120 degrees over the six looping frames: a seamless loop
        DrawStars(cr, at.cx + 4 * at.sx, at.ground - 92 * at.sy, 24 * at.sx, 6 * at.sy, phase,
                  kDizzy[f].stars * 6.5 * at.sx);
    }));

    jobs.push_back(Strip(11, 250, 9, [](cairo_t* cr, int f) {
        CellPlacement at = PlaceBox(250);
        const SwingFrame& s = kSwing[f];
        constexpr double kSize = 0.9;  // a little smaller, so the swung umbrella stays nearly all on the box
        at.cx -= 6 * at.sx;
        auto toCell = [&](double ux, double uy, double& x, double& y) {
            x = at.cx + ux * at.sx * kSize;
            y = at.ground + uy * at.sy * kSize;
        };
        if (s.trail > 0 && f > 0) {
            // the whoosh: along the path the tip took since the frame before last
            cairo_new_path(cr);
            int from = std::max(0, f - 2);
            for (int k = from; k <= f; ++k) {
                for (int step = 0; step < 4; ++step) {
                    if (k == f && step > 0) break;
                    double ux, uy, x, y;
                    const PenguinPose& a = kSwing[k].pose;
                    const PenguinPose& b = kSwing[std::min(k + 1, 8)].pose;
                    SwingTip(art::BlendPose(a, b, step / 4.0), ux, uy);
                    toCell(ux, uy, x, y);
                    if (k == from && step == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
            }
            art::SetColour(cr, art::palette::kIcePale, 0.8);
            cairo_set_line_width(cr, 16 * s.trail);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        DrawHero(cr, at, s.pose, kSize);
        if (s.spark) {
            double ux, uy, x, y;
            SwingTip(s.pose, ux, uy);
            toCell(ux, uy, x, y);
            art::StarPath(cr, x, y, 24, 9, 8);
            art::FillOutlined(cr, art::palette::kGold, 2.5);
        }
    }));

    std::vector<PenguinPose> cheer = art::SamplePoses(kCheer, 13, true);
    jobs.push_back(Strip(12, 64, 13, [cheer](cairo_t* cr, int f) {
        CellPlacement at = PlaceBox(64);
        at.cx = 64 - at.cx;  // facing left, so the box lies on the mirrored side
        DrawHero(cr, at, cheer[f], 1, -1);
    }));
    return jobs;
}

AssetJob MapHeroSheetJob() {
    std::vector<PenguinPose> poses = art::SamplePoses(kMapWalk, 10, true);
    // Drawn centred on the hero, so the penguin stands in the cell's middle.
    return StripJob(
        names::kMapHeroSheet, 128, 128, 10,
        [poses](cairo_t* cr, int f) {
            CellPlacement at{64, 118, 1.0, 1.0};
            DrawHero(cr, at, poses[f]);
        },
        4);
}

}  // namespace assetgen
