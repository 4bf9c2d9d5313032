// What the world map and the shop tell the player beyond their pictures:
// what Enter does where the hero stands, why forward is refused, and the
// shop's offer as a card. Drawing only, in the pictures' free space.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "screens/menu_focus.h"
#include "screens/world.h"
#include "screens/world_tables.h"
#include "screens/world_text.h"

namespace {

constexpr int kShakeTicks = 24;
constexpr int kRefusalTicks = 150;
constexpr int kPromptY = 736;

void DrawPromptLine(const std::string& text, int r, int g, int b) {
    const int size = FitTextSize(text, 24, 700);
    const int w = GameX.TextWidth(text, size);
    GameX.FillRect(0, kPromptY - 6, w + 24, 768, 0, 0, 0, 140);
    GameX.DrawOutlinedText(12, kPromptY + (24 - size) / 2, text, size, r, g, b);
}

// The shop's offer by world: the upgrade's name and its icon (float, diamond
// tip, grapple, pogo in the shared icons), or -1 for the final stage.
struct Upgrade {
    const char* name;
    int icon;
};
constexpr Upgrade kUpgrades[] = {
    {"Floating umbrella", 0}, {"Grappling hook", 2}, {"Diamond tip", 1}, {"Pogo umbrella", 3}, {"The final stage", -1}};

}  // namespace

float MapShakeOffset(int64_t ticks) {
    if (ticks < 0 || ticks >= kShakeTicks) return 0.0f;
    const float fade = 1.0f - static_cast<float>(ticks) / kShakeTicks;
    return 6.0f * fade * std::sin(static_cast<float>(ticks) * 1.3f);
}

void World::RefuseForward(int position) {
    refusedAtTick_ = GameX.GetTickCount();
    refusedPosition_ = position;
    ReportMenuEvent(MenuEvent::Refused);
}

void World::DrawMapPrompts(const SaveRecord& record) {
    const int position = record.mapPosition;
    if (menuOpen_) return;
    // The end points have no level name: say what they are.
    if (position == 5 && number_ != 5) {
        GameX.DrawText(10, 10, record.progress < number_ ? "The umbrella shop" : "On to the next world", 24, 255, 255, 255);
    } else if (position == 0 && number_ > 1) {
        GameX.DrawText(10, 10, "Back to the previous world", 24, 255, 255, 255);
    }
    if (GameX.GetTickCount() - refusedAtTick_ < kRefusalTicks && position == refusedPosition_) {
        char text[128];
        std::snprintf(text, sizeof text, "Win a medal in %d-%d to go on", number_, position);
        DrawPromptLine(text, 255, 200, 120);
        return;
    }
    const world_tables::Point p = world_tables::MapPoint(number_, position);
    if (walking_ || heroX_ != p.x || heroY_ != p.y) return;
    char text[128];
    text[0] = '\0';
    if (position >= 1 && position <= 4) {
        std::snprintf(text, sizeof text, "Enter: play %d-%d %s", number_, position,
                      world_tables::LevelName(number_, position));
    } else if (position == 5) {
        std::snprintf(text, sizeof text, "%s",
                      record.progress < number_ ? "Enter: shop"
                      : number_ == 5            ? "Enter: play the final stage"
                                                : "Enter: next world");
    } else if (number_ > 1) {
        std::snprintf(text, sizeof text, "Enter: previous world");
    }
    if (text[0] != '\0') DrawPromptLine(text, 255, 255, 255);
}

MenuBox ShopButtonBox() { return {744, 664, 944, 712}; }

void DrawShopCard(int world, int points, bool hovered) {
    const world_tables::ShopOffer& shop = world_tables::Shop(world);
    const Upgrade& upgrade = kUpgrades[world >= 1 && world <= 5 ? world - 1 : 0];
    const bool affordable = points >= shop.price;
    // On the counter, below the shopkeeper.
    GameX.FillRect(60, 636, 964, 740, 0, 0, 0, 150);
    SharedResources* shared = Shared();
    if (shared != nullptr && upgrade.icon >= 0) {
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.SetDrawScale(0.8f, 0.8f);
        GameX.DrawImage(&shared->abilityIcons[upgrade.icon], 120, 688);
    } else if (shared != nullptr) {
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.DrawImage(&shared->medals[3], 120, 688);
    }
    GameX.DrawOutlinedText(180, 648, upgrade.name, 32, 255, 255, 255);
    char text[96];
    std::snprintf(text, sizeof text, "Price: %d medal points   You have: %d", shop.price, points);
    GameX.DrawText(180, 694, text, 24, affordable ? 200 : 255, affordable ? 240 : 190, affordable ? 200 : 150);
    const MenuBox box = ShopButtonBox();
    DrawPlateButton(box, affordable ? "Enter: buy" : "Enter: leave", hovered);
}
