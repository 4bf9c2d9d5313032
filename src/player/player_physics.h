// The penguin's physics in one table: speeds and accelerations in tiles per
// tick (and per tick squared), at 60 ticks a second.
#pragma once

// Umbrella levels: each upgrade adds an ability and keeps the ones before.
constexpr int UMBRELLA_NONE = 0;
constexpr int UMBRELLA_FLOAT = 1;        // hold up to float down
constexpr int UMBRELLA_GRAPPLE = 2;      // jump in the air near a peg to swing from it
constexpr int UMBRELLA_DIAMOND_TIP = 3;  // the swing breaks blocks and knocks bears out
constexpr int UMBRELLA_POGO = 4;         // hold down in the air to bounce

struct PlayerPhysics {
    // Forces of a tick.
    float gravity = 0.02f;
    float runAccel = 0.007f;         // while running, towards his facing
    float turnAccel = 0.02f;         // more of it while still moving the other way
    float groundBrake = 0.0005f;     // on the ground, against a motion along his facing
    float dragX = 0.045f;            // share of each speed lost per tick, except in a slide
    float dragY = 0.03f;
    float jumpStartAccel = 0.15f;    // upwards, on the tick a jump starts
    float jumpHoldAccel = 0.032f;    // upwards, each tick the jump is held
    float pogoBounceAccel = 0.84f;   // upwards, on the tick of a pogo bounce
    float wallJumpMinRise = 0.15f;   // a wall jump rises at least this fast, plus wallJumpRise
    float wallJumpRise = 0.3f;
    float wallJumpPush = 0.15f;      // away from the wall, less the speed towards it
    float floatFall = 0.35f;         // factor on a falling speed while floating
    float floatDrift = 0.95f;        // factor on the sideways speed while floating and falling
    float maxSpeedX = 0.85f;
    float maxSpeedY = 0.84f;

    // Against the grid.
    float pogoBounceSpeed = 0.16f;   // a pogo bounces off the ground above this falling speed
    float hardLandingSpeed = 0.503f; // landing faster than this stuns him for 60 ticks
    float ceilingStunSpeed = 0.4f;   // a knock on the head faster than this stuns him for 45
    float wallStunSpeed = 0.5f;      // into a wall faster than this: stunned for 60
    float wallDazeSpeed = 0.4f;      // faster than this: stunned for 30
    float wallSlip = 0.000125f;      // away from a wall each tick against it, rising
    float wallSlipFalling = 0.005f;  // the same while falling
    float slideMaxFall = 0.35f;      // a slide ends falling faster than this, rising,
    float slideMinSpeed = 0.01f;     // or slower than this sideways
    float slopeAccel = 0.003f;       // down a slope, each tick on it
    float slopeSlideAccel = 0.0065f; // the same in a slide
    float slopeMaxSpeed = 1.2f;      // down a slope
    float slopeMaxClimb = 1.1f;      // up a slope
    float slopePogoKick = 0.3f;      // sideways, down the slope, when a pogo bounces on it
};

inline constexpr PlayerPhysics kPhysics{};
