// Hover and keyboard / controller focus for a menu's buttons. The screen
// keeps its own hit boxes and rules; this adds what the player sees (a glow
// under the pointer, a ring on the focused button) and answers the keys the
// screen leaves unused: arrows or Tab move the ring, Enter or A choose the
// focused button, Escape or B go back.
#pragma once

#include <vector>

// A button's box in game pixels, both ends included.
struct MenuBox {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class MenuFocus {
public:
    enum class Step { None, Activate, Back };

    MenuFocus() = default;
    explicit MenuFocus(std::vector<MenuBox> boxes) : boxes_(std::move(boxes)) {}
    // The buttons in focus order (a list that changes keeps the focus in range).
    void SetBoxes(std::vector<MenuBox> boxes);
    const std::vector<MenuBox>& Boxes() const { return boxes_; }

    // One tick of input. Activate: Enter or A while the ring shows (the ring's
    // button is Focused()); the screen then acts as if it were clicked, and
    // ignores this tick's click. The first arrow or Tab only shows the ring.
    Step Update();
    // Puts the ring on `index` (shown only once keys are used).
    void SetFocus(int index);
    // A button chosen with the pointer takes the focus too.
    void FocusFromClick(int index);
    // Shows the ring on the current button (a screen's own key used it).
    void ShowRing();
    // Hides the ring until the keys are used again (a screen that opens).
    void Reset();
    // Left and Right move the ring like Down and Up, unless the screen uses
    // them itself (a list whose rows step their values).
    void SetLeftRightMove(bool moves) { leftRightMove_ = moves; }

    int Hovered() const;   // under the visible pointer, or -1
    int Focused() const;   // the ring's button while keys drive the menu, or -1
    int FocusIndex() const { return focus_; }
    // The glow and the ring, over the screen's own picture.
    void Draw() const;
    // The box under (x, y), or -1.
    int BoxAt(int x, int y) const;

private:
    std::vector<MenuBox> boxes_;
    int focus_ = 0;
    bool ring_ = false;
    int lastHovered_ = -1;
    bool leftRightMove_ = true;
};

// The drawing both the glow and the ring use, for screens that draw their own.
void DrawHoverGlow(const MenuBox& box);
void DrawFocusRing(const MenuBox& box);
// A button drawn by the game itself (for additions on pictures that have none):
// a rounded ice-blue plate with its label centred, lit when hovered or focused.
void DrawPlateButton(const MenuBox& box, const char* label, bool lit);
