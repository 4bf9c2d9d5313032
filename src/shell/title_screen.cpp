/*
 * Turns clicks and keyboard or controller focus into action codes for the title's five buttons.
 * Update asks the focus first and looks at the mouse only if nothing was activated there. One
 * table of rows feeds both the focus boxes and the click test, so the two agree on where the
 * picture's buttons lie.
 */
#include "shell/title_screen.h"

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"

namespace {
struct Row {
    // Exclusive, unlike top and bottom: 940 accepts x up to 939.
    int xBelow;
    int top;  // both bounds included
    int bottom;
    int code;
};
constexpr Row kRows[] = {
    {940, 381, 429, ACTION_NEW_GAME},
    {794, 451, 524, ACTION_LOAD_GAME},
    {860, 546, 604, ACTION_OPTIONS},
    {770, 606, 674, ACTION_QUIT},
};
constexpr int kPictureButtonsLeft = 581;
// Below the panel, on the snow, clear of the four rows.
constexpr MenuBox kExtrasBox = {818, 708, 958, 750};
// Indexed by focus position, so the order must match Boxes(): the four rows, then Extras at 4.
constexpr int kCodes[] = {ACTION_NEW_GAME, ACTION_LOAD_GAME, ACTION_OPTIONS, ACTION_QUIT, ACTION_EXTRAS};

std::vector<MenuBox> Boxes() {
    std::vector<MenuBox> boxes;
    for (const Row& r : kRows) boxes.push_back({kPictureButtonsLeft, r.top, r.xBelow - 1, r.bottom});
    boxes.push_back(kExtrasBox);
    return boxes;
}
}  // namespace

TitleScreen::TitleScreen() : focus_(Boxes()) { picture_.Load(names::kTitleScreen, 0); }

int TitleScreen::CodeAt(int x, int y) {
    if (kExtrasBox.Contains(x, y)) return ACTION_EXTRAS;
    // One less than kPictureButtonsLeft; the two must change together.
    if (x <= 580) return 0;
    for (const Row& r : kRows) {
        if (x < r.xBelow && y >= r.top && y <= r.bottom) return r.code;
    }
    return 0;
}

int TitleScreen::Update() {
    if (focus_.Update() == MenuFocus::Step::Activate) return kCodes[focus_.FocusIndex()];
    if (!GameX.IsMouseClicked()) return 0;
    const int code = CodeAt(GameX.GetMouseX(), GameX.GetMouseY());
    if (code != 0) {
        focus_.FocusFromClick(focus_.BoxAt(GameX.GetMouseX(), GameX.GetMouseY()));
        ReportMenuEvent(MenuEvent::Activate);
    }
    return code;
}

void TitleScreen::Draw() {
    GameX.DrawImage(&picture_, 0, 0);
    const int hovered = focus_.Hovered(), focused = focus_.Focused();
    // 4 is the place of Extras in Boxes(). The other buttons are part of the picture and need no
    // plate.
    DrawPlateButton(kExtrasBox, "Extras", hovered == 4 || focused == 4);
    focus_.Draw();
    DrawCursor();
}
