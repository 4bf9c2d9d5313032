#include "shell/title_screen.h"

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/shared_resources.h"

namespace {
struct Row {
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
}  // namespace

TitleScreen::TitleScreen() { picture_.Load(names::kTitleScreen, 0); }

int TitleScreen::CodeAt(int x, int y) {
    if (x <= 580) return 0;
    for (const Row& r : kRows) {
        if (x < r.xBelow && y >= r.top && y <= r.bottom) return r.code;
    }
    return 0;
}

int TitleScreen::Update() {
    if (!GameX.IsMouseClicked()) return 0;
    return CodeAt(GameX.GetMouseX(), GameX.GetMouseY());
}

void TitleScreen::Draw() {
    GameX.DrawImage(&picture_, 0, 0);
    DrawCursor();
}
