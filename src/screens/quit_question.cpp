/*
 * Asks before unsaved progress is lost and turns one tick of input into one answer. Open puts the
 * focus on Cancel, Update asks the keys first and then the pointer, and Draw paints the buttons at
 * the same ButtonBox places that are tested for hits.
 */
#include "screens/quit_question.h"

#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "platform/gamex.h"

namespace {
constexpr const char* kLabels[] = {"Save", "Quit", "Cancel"};
// In the order of kLabels and of the boxes, since a button's index picks its answer.
constexpr QuitQuestion::Answer kAnswers[] = {QuitQuestion::Answer::Save, QuitQuestion::Answer::Quit,
                                             QuitQuestion::Answer::Cancel};
constexpr int kLeft = 252, kTop = 274, kRight = 772, kBottom = 494;
}  // namespace

// Buttons are 130 wide and 155 apart: button 1 runs from 447 to 577, 25 after the first ends.
MenuBox QuitQuestion::ButtonBox(int i) { return {292 + 155 * i, 420, 422 + 155 * i, 464}; }

QuitQuestion::QuitQuestion() : focus_({ButtonBox(0), ButtonBox(1), ButtonBox(2)}) {}

void QuitQuestion::Open() {
    // Cancel first, so that a stray Enter never throws anything away.
    focus_.SetFocus(2);
    focus_.Reset();
}

QuitQuestion::Answer QuitQuestion::Update() {
    switch (focus_.Update()) {
        case MenuFocus::Step::Activate:
            return kAnswers[focus_.FocusIndex()];
        case MenuFocus::Step::Back:
            ReportMenuEvent(MenuEvent::Back);
            return Answer::Cancel;
        case MenuFocus::Step::None:
            break;
    }
    // A on the controller with the pointer hidden belongs to the ring, so it must not count as a
    // click where the pointer rests.
    if (!GameX.IsMouseClicked() || (PointerHidden() && GameX.IsPadPressed(PAD_A))) return Answer::None;
    const int hit = focus_.BoxAt(GameX.GetMouseX(), GameX.GetMouseY());
    if (hit < 0) return Answer::None;
    ReportMenuEvent(MenuEvent::Activate);
    return kAnswers[hit];
}

void QuitQuestion::Draw() const {
    GameX.FillScreen(0, 0, 0, 150);
    GameX.FillRect(kLeft, kTop, kRight, kBottom, 170, 215, 245, 255);
    GameX.FillRect(kLeft + 4, kTop + 4, kRight - 4, kBottom - 4, 30, 62, 104, 255);
    GameX.DrawOutlinedTextCentered(512, 298, "Quit the game?", 32, 255, 255, 255);
    GameX.DrawTextCentered(512, 346, "What you did since the last save", 24, 200, 225, 245);
    GameX.DrawTextCentered(512, 374, "is not saved yet.", 24, 200, 225, 245);
    const int hovered = focus_.Hovered(), focused = focus_.Focused();
    for (int i = 0; i < 3; ++i) DrawPlateButton(ButtonBox(i), kLabels[i], hovered == i || focused == i);
    if (focused >= 0) DrawFocusRing(ButtonBox(focused));
    DrawCursor();
}
