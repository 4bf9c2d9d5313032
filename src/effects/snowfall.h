// The falling snow of a level: flakes in level coordinates (tiles) that fall,
// drift under small random gusts and are forgotten well outside the view.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gamex.h"


struct Flake {
    float x;
    float y;
    float vx;
    float vy;
    uint8_t fast;  // drawn with the second picture; made with 1.5 x the speeds
    bool operator==(const Flake&) const = default;
};

class Snowfall {
public:
    static constexpr int kMaxFlakes = 256;

    // Loads both flake pictures.
    Snowfall();
    ~Snowfall();
    Snowfall(const Snowfall&) = delete;
    Snowfall& operator=(const Snowfall&) = delete;

    // Does nothing (and draws no random value) when all 256 are in use.
    void AddFlake(float x, float y, float vx, float vy);
    // One play tick; the camera is the view's top-left corner in tiles.
    void Update(float cameraX, float cameraY);
    void Draw(float cameraX, float cameraY);

    int32_t count = 0;
    Flake flakes[kMaxFlakes];
    std::unique_ptr<ImageX> flakeImage;
    std::unique_ptr<ImageX> flakeImage2;
};
