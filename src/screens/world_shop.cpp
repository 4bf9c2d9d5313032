// The umbrella shop at a world's exit point: the shopkeeper offers the
// world's upgrade to a player with enough medal points.
#include "common/content_names.h"
#include "effects/feedback_sounds.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "screens/menu_focus.h"
#include "screens/world.h"
#include "screens/world_shared.h"
#include "screens/world_tables.h"
#include "screens/world_text.h"

// Any of the three inputs closes the shop; the medal points decide whether that is a purchase or
// just leaving.
int World::UpdateShop(SaveRecord& record) {
    // The card's button does what Enter does.
    const bool button = GameX.IsMouseClicked() && !GameX.IsPadPressed(PAD_A) &&
                        ShopButtonBox().Contains(GameX.GetMouseX(), GameX.GetMouseY());
    if (!GameX.IsKeyPressed(KEY_ENTER) && !GameX.IsPadPressed(PAD_A) && !button) return 0;
    ReportMenuEvent(MenuEvent::Activate);
    // Cleared before the lesson starts, so the player comes back to the map when it ends, not to
    // the shop.
    shopOpen_ = false;
    if (record.MedalPoints() >= world_tables::Shop(number_).price) {
        // Set before StartDemo, which takes it as the lesson's number. If the lesson is quit,
        // UpdateDemo puts progress back to number_ - 1.
        record.progress = number_;
        PlayCue(Cue::ShopBuy);
        StartDemo(record, names::LessonMap(number_), record.progress);
    }
    return 0;
}

void World::DrawShop(const SaveRecord& record) {
    if (WorldShared* shared = SharedWorld()) GameX.DrawImage(&shared->shopBackground, 0, 0);
    GameX.FillRect(10, 10, 1014, 50, 0, 0, 0, 150);
    const world_tables::ShopOffer& shop = world_tables::Shop(number_);
    const bool affordable = record.MedalPoints() >= shop.price;
    const char* text = affordable ? shop.offer : shop.refusal;
    // The text starts at x 30 and stops 10 pixels short of the banner's right edge at 1014, which
    // leaves 974. A smaller size is moved down by half the difference: size 24 is drawn at y 18.
    const int size = FitTextSize(text, 32, 1014 - 30 - 10);
    GameX.DrawText(30, 14 + (32 - size) / 2, text, size, 255, 255, 255);
    const bool hovered = !PointerHidden() && ShopButtonBox().Contains(GameX.GetMouseX(), GameX.GetMouseY());
    DrawShopCard(number_, record.MedalPoints(), hovered);
    DrawCursor();
}
