// Where the screens' buttons sit, in the coordinates of each picture. The
// game's click areas are fixed by its screen code; these rectangles are drawn
// so that every visible button lies inside its click area.
#pragma once

namespace assetgen {

struct Box {
    double x, y, w, h;
};

// Title screen (full screen): New Game, Load Game, Options, Quit.
inline constexpr Box kTitleButtons[4] = {
    {584, 384, 352, 43}, {584, 454, 207, 68}, {584, 549, 273, 53}, {584, 609, 183, 63}};

// Options panel, drawn with its top-left corner at this screen point.
inline constexpr double kOptionsX = 112, kOptionsY = 84;
inline constexpr int kOptionsW = 880, kOptionsH = 600;
// Screen y of each key row (left, right, jump, attack, float, pogo).
inline constexpr double kKeyRowY[6] = {156, 191, 228, 264, 299, 335};
inline constexpr double kKeyBoxX = 789, kKeyBoxW = 17;  // screen x of the small boxes
// Slider tracks: the knob's left edge runs over these screen x ranges.
inline constexpr double kEffectsKnobMin = 165, kEffectsKnobMax = 400;
inline constexpr double kMusicKnobMin = 615, kMusicKnobMax = 848;
inline constexpr double kKnobY = 516;
inline constexpr int kKnobW = 24, kKnobH = 56;
// The two buttons in screen coordinates (leave, keep).
inline constexpr Box kOptionsButtons[2] = {{148, 623, 271, 44}, {603, 623, 270, 44}};
inline constexpr double kButtonHighlightX[2] = {145, 600};
inline constexpr double kButtonHighlightY = 620;
inline constexpr int kButtonHighlightW = 278, kButtonHighlightH = 50;
inline constexpr int kRowHighlightW = 190, kRowHighlightH = 28;

// Save-slot screen (full screen).
inline constexpr Box kSlotBox(int i) { return {86, 121.0 + 100 * i, 798, 88}; }
inline constexpr Box kSlotButtons[2] = {{253, 673, 145, 75}, {553, 673, 145, 75}};  // back, confirm
inline constexpr double kLoadTitleX = 410, kLoadTitleY = 30;
inline constexpr int kLoadTitleW = 204, kLoadTitleH = 64;
inline constexpr double kSlotHighlightX = 79, kSlotHighlightY = 112;
inline constexpr int kSlotHighlightW = 812, kSlotHighlightH = 106;

// In-game menus: a square picture drawn centred on (512, 384); its buttons in
// picture coordinates, from the top.
inline constexpr int kMenuSize = 320;
inline constexpr Box kMenuButton(int i) { return {23, 23.0 + 59 * i, 274, 39}; }

// The start-up kit logo, drawn with its top-left corner at (120, 290).
inline constexpr int kKitLogoW = 784, kKitLogoH = 188;

}  // namespace assetgen
