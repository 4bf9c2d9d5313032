// The penguin character rig: Wemble (and his mother, a larger penguin with her
// own accessories) drawn from a pose of a few joint angles and offsets.
//
// Pose units: the standing penguin is 100 units tall, its feet centred on
// (0, 0), facing right; y grows downward as in Cairo.
#pragma once

#include "art_kit.h"

#include <cairo.h>

#include <vector>

namespace art {

enum class Eyes { Open, Closed, Happy, Dizzy, Wide, Determined };

enum class UmbrellaHold {
    None,
    OnBack,     // closed, slung across the back
    InHand,     // closed, held by the handle in the front flipper at umbrellaAngle
    Overhead,   // held up by the front flipper, canopy open by umbrellaOpen
    Pogo,       // closed, tip down between the feet, handle at the chest
    Hanging,    // closed and upside down: its hook above the head, flippers up
};

struct PenguinPose {
    double x = 0, y = 0;        // root offset
    double squash = 1;          // body height factor; width grows to keep the volume
    double lean = 0;            // whole body rotation about the feet, degrees (+ = forward)
    double breath = 0;          // belly swell, 0..1
    double headY = 0;           // head offset along the body (negative = stretched up)
    double headTilt = 0;        // degrees
    double flipperFront = 10;   // degrees: 0 down, 90 forward, 180 up, negative back
    double flipperBack = -10;
    // feet: offsets from the rest position, lift off the ground, toes up positive
    double footFrontX = 0, footFrontLift = 0, footFrontAngle = 0;
    double footBackX = 0, footBackLift = 0, footBackAngle = 0;
    Eyes eyes = Eyes::Open;
    double lookX = 1, lookY = 0;  // pupil direction, -1..1
    double beakOpen = 0;          // 0..1
    double scarfTail = 20;        // degrees from hanging down, toward the back
    double scarfWave = 0;         // flutter phase, radians
    UmbrellaHold umbrella = UmbrellaHold::OnBack;
    double umbrellaAngle = 0;     // degrees, 0 = tip up, for InHand and Overhead
    double umbrellaOpen = 1;      // Overhead: 0 closed .. 1 fully open
    double umbrellaLength = 70;   // Overhead: hand to tip; shorter where the canopy must stay low
    double blush = 0.6;           // cheek colour strength
};

struct PenguinStyle {
    Rgb scarf = palette::kScarf;
    bool tuft = true;       // Wemble's little head tuft
    bool lashes = false;    // his mother's eyelashes
    bool bonnet = false;    // his mother's knitted bonnet
    Rgb bonnetColour = Hex(0x8E5BC8);
    double bellyWidth = 1;  // his mother is rounder
};

PenguinStyle WembleStyle();
PenguinStyle MotherStyle();

// Draws the penguin with its feet centre at (x, groundY), `scale` pixels per
// unit, mirrored when facing is -1. Outlines keep a sensible pixel width at
// every scale.
void DrawPenguin(cairo_t* cr, const PenguinPose& pose, const PenguinStyle& style, double x, double groundY,
                 double scale, int facing = 1);

// The umbrella alone, handle end at the origin, shaft toward -y (tip up),
// `length` units long, canopy opened by `open` (0..1). Line widths in the
// current user space. A length of 0 draws the crook alone. `ribs` is the
// canopy's rib length, 0 for six tenths of the length.
void DrawUmbrella(cairo_t* cr, double length, double open, double line, double ribs = 0);

}  // namespace art

namespace art {

// Keyframed pose tables: `at` is a frame position; frames between keys are
// blended, enums (eyes, umbrella hold) come from the key at or before.
struct PenguinKey {
    double at;
    PenguinPose pose;
};

PenguinPose BlendPose(const PenguinPose& a, const PenguinPose& b, double t);
// frames poses from keys sorted by `at`. Looping tables blend the last key
// back into the first (keys may start after frame 0); others hold the ends.
std::vector<PenguinPose> SamplePoses(const std::vector<PenguinKey>& keys, int frames, bool loop);

}  // namespace art
