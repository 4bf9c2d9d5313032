// Lines of the world map, the shop and the tutorial bar are drawn at fixed
// sizes; a line wider than its room is drawn smaller, so it is never cut.
#pragma once

#include <string>

// The largest size up to `size` at which `text` is at most `maxWidth` wide (at least 12).
int FitTextSize(const std::string& text, int size, int maxWidth);

#include <cstdint>

// The hero's sideways offset on the map this many ticks after forward was
// refused: a short shake, drawn only (his position does not change).
float MapShakeOffset(int64_t ticksSinceRefusal);

struct MenuBox;
// The shop's card on the counter: the upgrade, its price, the player's
// points, and a button that does what Enter does.
void DrawShopCard(int world, int points, bool hovered);
MenuBox ShopButtonBox();
