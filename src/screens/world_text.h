// The world map's and the shop's text helpers (FitTextSize is common's).
#pragma once

#include <string>

#include "common/text_fit.h"

#include <cstdint>

// The hero's sideways offset on the map this many ticks after forward was
// refused: a short shake, drawn only (his position does not change).
float MapShakeOffset(int64_t ticksSinceRefusal);

struct MenuBox;
// The shop's card on the counter: the upgrade, its price, the player's
// points, and a button that does what Enter does.
void DrawShopCard(int world, int points, bool hovered);
MenuBox ShopButtonBox();
