/*
 * Lets keys, pad and mouse share one list of boxes, and draws the highlights. Update first settles
 * whether the pointer or the ring leads, then reports hovering, then handles movement, activation
 * and Escape, returning one step per tick. A box glows only while the pointer is visible and the
 * ring shows only while it is hidden, so Draw paints at most one of the two. focus_ outlives the
 * ring and marks where the keys resume.
 */
#include "screens/menu_focus.h"

#include <algorithm>

#include "common/menu_events.h"
#include "platform/gamex.h"

namespace {

bool Pressed(int key, int pad) { return GameX.IsKeyPressed(key) || (pad >= 0 && GameX.IsPadPressed(pad)); }

bool ShiftHeld() { return GameX.IsKeyDown(KEY_LSHIFT) || GameX.IsKeyDown(KEY_RSHIFT); }

}  // namespace

// The focus keeps its index if that still fits, else it moves to the last box: 6 becomes 2 when
// three boxes remain. With no boxes it becomes 0.
void MenuFocus::SetBoxes(std::vector<MenuBox> boxes) {
    boxes_ = std::move(boxes);
    if (focus_ >= static_cast<int>(boxes_.size())) focus_ = std::max(0, static_cast<int>(boxes_.size()) - 1);
}

void MenuFocus::SetFocus(int index) {
    if (index >= 0 && index < static_cast<int>(boxes_.size())) focus_ = index;
}

void MenuFocus::FocusFromClick(int index) {
    SetFocus(index);
    ring_ = false;
}

void MenuFocus::ShowRing() {
    ring_ = true;
    HidePointerForKeys();
    // Forgetting the hovered box lets the next hover be reported even if it is the same box.
    lastHovered_ = -1;
}

void MenuFocus::Reset() {
    ring_ = false;
    lastHovered_ = -1;
}

int MenuFocus::BoxAt(int x, int y) const {
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
}

int MenuFocus::Hovered() const {
    if (PointerHidden()) return -1;
    return BoxAt(GameX.GetMouseX(), GameX.GetMouseY());
}

int MenuFocus::Focused() const { return ring_ && PointerHidden() ? focus_ : -1; }

MenuFocus::Step MenuFocus::Update() {
    // The D-pad nudges the kit's pointer too; that is not the mouse taking the lead back.
    const bool dpad = GameX.IsPadDown(PAD_DPAD_UP) || GameX.IsPadDown(PAD_DPAD_DOWN) ||
                      GameX.IsPadDown(PAD_DPAD_LEFT) || GameX.IsPadDown(PAD_DPAD_RIGHT);
    // Must come before the next test, which would otherwise drop the ring when the D-pad shifts
    // the pointer.
    if (ring_ && dpad) HidePointerForKeys();
    if (ring_ && !PointerHidden()) ring_ = false;  // the mouse moved: the pointer leads again
    const int count = static_cast<int>(boxes_.size());
    const int hovered = Hovered();
    if (hovered != lastHovered_ && hovered >= 0) ReportMenuEvent(MenuEvent::Hover);
    lastHovered_ = hovered;
    // Leaves before the % count below; with no boxes Escape is not reported either.
    if (count == 0) return Step::None;

    int move = 0;
    if (Pressed(KEY_DOWN, PAD_DPAD_DOWN) || (leftRightMove_ && Pressed(KEY_RIGHT, PAD_DPAD_RIGHT))) move = 1;
    else if (Pressed(KEY_UP, PAD_DPAD_UP) || (leftRightMove_ && Pressed(KEY_LEFT, PAD_DPAD_LEFT))) move = -1;
    else if (GameX.IsKeyPressed(KEY_TAB)) move = ShiftHeld() ? -1 : 1;
    if (move != 0) {
        // The first key shows the ring where the pointer was, or where it last stood.
        if (!ring_) {
            if (hovered >= 0) focus_ = hovered;
        } else {
            // Adding count keeps the sum from going negative: from box 0 of 5, up gives (0 - 1 +
            // 5) % 5 = 4.
            focus_ = (focus_ + move + count) % count;
        }
        ring_ = true;
        HidePointerForKeys();
        lastHovered_ = -1;
        ReportMenuEvent(MenuEvent::Focus);
        return Step::None;
    }
    // Without the ring, Enter and A are left to the caller, so no unmarked box is activated.
    if (ring_ && Pressed(KEY_ENTER, PAD_A)) {
        ReportMenuEvent(MenuEvent::Activate);
        return Step::Activate;
    }
    if (GameX.IsKeyPressed(KEY_ESCAPE)) return Step::Back;  // B counts as Escape
    return Step::None;
}

// A MenuBox includes its right and bottom edges while FillRect stops before them, hence the + 1.
void DrawHoverGlow(const MenuBox& box) {
    GameX.FillRect(box.left, box.top, box.right + 1, box.bottom + 1, 255, 255, 255, 48);
}

void DrawFocusRing(const MenuBox& box) {
    constexpr int kThick = 3;
    // One pixel stays free between box and ring: for left = 100 the ring takes columns 96 to 98.
    const int l = box.left - kThick - 1, t = box.top - kThick - 1, r = box.right + kThick + 2,
              b = box.bottom + kThick + 2;
    GameX.FillRect(l, t, r, t + kThick, 255, 214, 90, 255);
    GameX.FillRect(l, b - kThick, r, b, 255, 214, 90, 255);
    GameX.FillRect(l, t + kThick, l + kThick, b - kThick, 255, 214, 90, 255);
    GameX.FillRect(r - kThick, t + kThick, r, b - kThick, 255, 214, 90, 255);
}

void MenuFocus::Draw() const {
    const int hovered = Hovered();
    if (hovered >= 0) DrawHoverGlow(boxes_[hovered]);
    const int focused = Focused();
    if (focused >= 0) DrawFocusRing(boxes_[focused]);
}

void DrawPlateButton(const MenuBox& box, const char* label, bool lit) {
    const int l = box.left, t = box.top, r = box.right + 1, b = box.bottom + 1;
    // Corners cut by one pixel stand in for rounding at this size.
    GameX.FillRect(l + 2, t, r - 2, t + 1, 170, 215, 245, 255);
    GameX.FillRect(l + 1, t + 1, r - 1, t + 2, 170, 215, 245, 255);
    GameX.FillRect(l, t + 2, r, b - 2, 170, 215, 245, 255);
    GameX.FillRect(l + 1, b - 2, r - 1, b - 1, 170, 215, 245, 255);
    GameX.FillRect(l + 2, b - 1, r - 2, b, 170, 215, 245, 255);
    const int shade = lit ? 40 : 0;
    GameX.FillRect(l + 2, t + 2, r - 2, b - 2, 58 + shade, 118 + shade, 178 + shade, 255);
    // Blue stays at 220 when lit, since adding 40 would pass 255.
    GameX.FillRect(l + 3, t + 3, r - 3, t + (b - t) / 3, 120 + shade, 175 + shade, 220, 255);
    const int size = 24;
    const int y = t + (b - t - size) / 2;
    GameX.DrawOutlinedTextCentered((l + r) / 2, y, label, size, 255, 255, 255);
}
