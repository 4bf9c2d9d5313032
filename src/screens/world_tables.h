// The fixed facts of the five world maps: where the six stopping points lie,
// what the levels are called, and what the umbrella shop offers.
#pragma once

#include <cstdint>
#include <string>

namespace world_tables {

constexpr int kWorldCount = 5;
constexpr int kPointCount = 6;  // entry point, four levels, exit point

struct Point {
    int16_t x;
    int16_t y;
};
// world 1..5, position 0..5 (clamped into range)
Point MapPoint(int world, int position);

// Index position + 4 x world: world w's levels at 4w+1 .. 4w+4, the final stage at 25.
const char* LevelName(int world, int position);

// "Best Time: m:ss"
std::string BestTimeText(int seconds);

struct ShopOffer {
    int price;  // medal points needed; compared, never spent
    const char* offer;
    const char* refusal;
};
const ShopOffer& Shop(int world);

}  // namespace world_tables
