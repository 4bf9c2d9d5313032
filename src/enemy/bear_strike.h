// The player's umbrella against the bears.
#pragma once

class Level;
struct Player;

// Tests the bears in list order; the first one hit is made dizzy, or knocked
// out for good with the diamond tip.
void StrikeBears(Level& level, Player& player);
