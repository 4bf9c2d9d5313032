/*
 * Turns key, pad and mouse input on five fixed button strips into an action code. The constructor
 * hands the strips to focus_ as boxes once; each tick Update asks focus_ first, then tests a click
 * against the same strips, then looks at Escape. The table's order ties the two paths together,
 * because the focus index is also the index into it.
 */
#include "screens/in_game_menu.h"

#include "common/action_codes.h"
#include "common/menu_events.h"

namespace {
struct Button {
    int top;  // offsets from the screen centre, both bounds excluded
    int bottom;
    int levelCode;
    int worldCode;
};
constexpr Button kButtons[] = {
    {-140, -96, ACTION_BACK, ACTION_BACK},
    {-81, -37, ACTION_RETURN_TO_MAP, ACTION_SAVE_GAME},
    {-22, 22, ACTION_RESTART_LEVEL, ACTION_LOAD_GAME},
    {37, 81, ACTION_OPTIONS, ACTION_OPTIONS},
    {96, 140, ACTION_QUIT, ACTION_QUIT},
};
constexpr int kHalfWidth = 140;
}  // namespace

InGameMenu::InGameMenu(const char* pictureFile, const char* maskFile, bool onWorldMap) : onWorldMap_(onWorldMap) {
    picture_.LoadWithAlpha(pictureFile, maskFile);
    const int cx = GameX.GetWidth() / 2, cy = GameX.GetHeight() / 2;
    std::vector<MenuBox> boxes;
    // The strips exclude their bounds while a MenuBox includes its edges, hence the one pixel on
    // each side: with cy = 384 the first strip accepts y from 245 to 287.
    for (const Button& b : kButtons)
        boxes.push_back({cx - kHalfWidth + 1, cy + b.top + 1, cx + kHalfWidth - 1, cy + b.bottom - 1});
    focus_.SetBoxes(std::move(boxes));
}

int InGameMenu::CodeOf(int button) const {
    return onWorldMap_ ? kButtons[button].worldCode : kButtons[button].levelCode;
}

int InGameMenu::Update() {
    // Escape stays with the menu's own rule below.
    if (focus_.Update() == MenuFocus::Step::Activate) return CodeOf(focus_.FocusIndex());
    // With the pointer hidden, a click in the same tick as pad A is ignored, so A cannot press a
    // button under the unseen pointer.
    if (GameX.IsMouseClicked() && !(PointerHidden() && GameX.IsPadPressed(PAD_A))) {
        const int cx = GameX.GetWidth() / 2;
        const int cy = GameX.GetHeight() / 2;
        const int x = GameX.GetMouseX();
        const int y = GameX.GetMouseY();
        if (x > cx - kHalfWidth && x < cx + kHalfWidth) {
            for (const Button& b : kButtons) {
                if (y > cy + b.top && y < cy + b.bottom) {
                    ReportMenuEvent(MenuEvent::Activate);
                    return onWorldMap_ ? b.worldCode : b.levelCode;
                }
            }
        }
    }
    return GameX.IsKeyPressed(KEY_ESCAPE) ? ACTION_BACK : 0;
}

void InGameMenu::Draw() {
    GameX.SetDrawFlags(DRAW_CENTERED);
    GameX.DrawImage(&picture_, GameX.GetWidth() / 2.0f, GameX.GetHeight() / 2.0f);
    focus_.Draw();
}
