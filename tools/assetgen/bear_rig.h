// The polar bear rig: a big cartoon bear that walks on its hind legs, drops
// to all fours to charge, and swipes with its paws.
//
// Pose units: the standing bear is about 110 units tall to the ears, its feet
// centred on (0, 0), facing right (the game's strips face left: draw with
// facing -1); y grows downward.
#pragma once

#include "art_kit.h"

#include <cairo.h>

#include <vector>

namespace art {

enum class BearFace { Calm, Angry, Roar, Dizzy, Happy, Sleepy };

struct BearPose {
    double x = 0, y = 0;
    double squash = 1;
    double lean = 0;            // degrees around the hips, + = forward
    double headY = 0;
    double headTilt = 0;
    double armFront = 15;       // degrees in the body's frame: 0 down, 90 forward, 180 up
    double armBack = -10;
    double legFrontX = 0, legFrontLift = 0;
    double legBackX = 0, legBackLift = 0;
    BearFace face = BearFace::Calm;
    double mouthOpen = 0;       // 0..1
    double lookX = 1, lookY = 0;
};

struct BearKey {
    double at;
    BearPose pose;
};

BearPose BlendBear(const BearPose& a, const BearPose& b, double t);
std::vector<BearPose> SampleBear(const std::vector<BearKey>& keys, int frames, bool loop);

// Feet centre at (x, groundY), `scale` pixels per unit.
void DrawBear(cairo_t* cr, const BearPose& pose, double x, double groundY, double scale, int facing = 1);

}  // namespace art
