/*
 * Holds the constant data of the five maps and answers lookups by world and position. Worlds count
 * from 1 while the point and shop tables count from 0, so both go through worldIndex, which also
 * clamps. Level names lie in one flat list with its own range check. The lookups change no state
 * and can be called in any order.
 */
#include "screens/world_tables.h"

#include <algorithm>
#include <cstdio>

namespace world_tables {

namespace {

// One row for each world, one column for each position, in pixels of the map picture, which is
// drawn at 0, 0.
constexpr Point kPoints[kWorldCount][kPointCount] = {
    {{112, 273}, {339, 265}, {337, 448}, {656, 298}, {775, 614}, {959, 514}},
    {{62, 242}, {245, 160}, {542, 236}, {362, 366}, {691, 489}, {963, 397}},
    {{29, 276}, {177, 223}, {315, 242}, {500, 353}, {837, 397}, {961, 613}},
    {{75, 633}, {466, 591}, {714, 487}, {311, 362}, {779, 300}, {608, 118}},
    {{535, 737}, {447, 588}, {703, 520}, {263, 367}, {381, 266}, {556, 249}},
};

// The five blanks fill indexes 0 to 4, so that world 1's first level lands on 5.
constexpr const char* kNames[26] = {
    "", "", "", "", "",
    "Off in a Flurry", "Crumble in the Blocks", "Go with the Floe", "Double-Frost",
    "Skating Ring", "Negative 45 Degrees", "Arroyo Pain", "Flipping the Rift",
    "Low and Be Cold", "Icyclic Redundancy", "A Grapple a Day...", "The Path Less Frozen",
    "Of Ice and Glen", "Blockbuster", "Glacier Racer", "Canyon Fodder",
    "Up Before You Po-Go", "Wemble Hooks", "Stalactight Spot", "Penguin, Lose, or Draw",
    "Oh Mother, Where Art Thou?",
};

// Each price is also written out in its refusal text, so the two must be changed together.
constexpr ShopOffer kShop[kWorldCount] = {
    {6, "Hey, you're doing pretty good! Now you can buy this floating upgrade.",
     "Sorry! You need 6 medal points to buy my awesome floating umbrella upgrade."},
    {16, "All right! Looks like you're skilled enough to buy my grappling hook upgrade for your umbrella!",
     "Sorry, you must have 16 medal points to buy the grappling hook upgrade."},
    {28, "Hey, nice medals! I can let you buy this diamond tip upgrade for the umbrella. Careful, it's sharp!",
     "There is no way I can let someone without 28 medal points buy this dangerous upgrade!"},
    {38, "Wow! Look at all those medals!  Of course you can buy this pogo umbrella upgrade!  Have fun!",
     "Sorry, if I let someone without 38 medal points buy this, they might hurt themselves..."},
    {52, "You show that no good polar bear what being a penguin is all about!",
     "You've come a long way, but I'm not sure you're ready yet. Come back with 52 points!"},
};

// Out-of-range worlds get the nearest row: 0 gives row 0, and 9 gives row 4.
int worldIndex(int world) { return std::clamp(world, 1, kWorldCount) - 1; }

}  // namespace

Point MapPoint(int world, int position) {
    return kPoints[worldIndex(world)][std::clamp(position, 0, kPointCount - 1)];
}

// The check covers the index, not the position: world 1 with position 5 gives 9, the first level
// of world 2. Callers therefore test the position first.
const char* LevelName(int world, int position) {
    const int index = position + 4 * world;
    return index >= 0 && index < 26 ? kNames[index] : "";
}

std::string BestTimeText(int seconds) {
    char text[48];
    // Seconds are padded to two digits: 125 becomes 2:05.
    std::snprintf(text, sizeof text, "Best Time: %i:%02i", seconds / 60, seconds % 60);
    return text;
}

const ShopOffer& Shop(int world) { return kShop[worldIndex(world)]; }

}  // namespace world_tables
