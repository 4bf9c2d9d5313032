// The options panel, the save-slot screen and the two pause menus.
#include "common/content_names.h"
#include "frost_panel.h"
#include "interface_pictures.h"
#include "picture_spec.h"
#include "text_face.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

void SliderTrack(cairo_t* cr, double knobMin, double knobMax, const std::string& label) {
    double x0 = knobMin + kKnobW / 2.0, x1 = knobMax + kKnobW / 2.0, cy = kKnobY + kKnobH / 2.0;
    double mid = (x0 + x1) / 2;
    UseTextFace(cr, 26);
    cairo_new_path(cr);
    TextPathCentered(cr, label, mid, kKnobY - 14);
    SetColour(cr, palette::kIcePale);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, x0 - 8, cy - 7, x1 - x0 + 16, 14, 7);
    SetColour(cr, palette::kNight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kIceLight);
    cairo_stroke(cr);
    // Ticks at every tenth of the range.
    for (int i = 0; i <= 10; ++i) {
        double x = x0 + (x1 - x0) * i / 10;
        cairo_move_to(cr, x, cy + 12);
        cairo_line_to(cr, x, cy + (i % 5 == 0 ? 24 : 18));
    }
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kIceLight, 0.8);
    cairo_stroke(cr);
}

void DrawOptions(cairo_t* cr) {
    cairo_translate(cr, -kOptionsX, -kOptionsY);
    Box panel{kOptionsX, kOptionsY, double(kOptionsW), double(kOptionsH)};
    // A JPEG has no transparency: the corners take the rim's colour, and the
    // panel's mask (PanelMask) leaves them out.
    SetColour(cr, palette::kIceLight);
    cairo_paint(cr);
    FrostPanel(cr, {panel.x + 2, panel.y + 2, panel.w - 4, panel.h - 4}, 24);
    TitleText(cr, "Options", panel.x + panel.w / 2, 138, 46);

    const char* rows[6] = {"Move left", "Move right", "Jump", "Attack", "Float", "Pogo"};
    for (int i = 0; i < 6; ++i) {
        double y = kKeyRowY[i];
        LabelText(cr, rows[i], 200, y + 20, 23, palette::kSnow);
        // Dotted leader from the name of the control to its key box.
        for (double x = 360; x < kKeyBoxX - 14; x += 12) {
            cairo_arc(cr, x, y + 13, 1.6, 0, 2 * M_PI);
            SetColour(cr, palette::kIceLight, 0.6);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        RoundedRectPath(cr, kKeyBoxX, y + 3, kKeyBoxW, 22, 4);
        FillOutlined(cr, palette::kIceLight, 2);
    }
    UseTextFace(cr, 18);
    LabelText(cr, "click a box, then press the new key", 200, 382, 18, palette::kIceLight);

    SliderTrack(cr, kEffectsKnobMin, kEffectsKnobMax, "Sound effects");
    SliderTrack(cr, kMusicKnobMin, kMusicKnobMax, "Music");
    IceButton(cr, kOptionsButtons[0], "Cancel", 30);
    IceButton(cr, kOptionsButtons[1], "Keep changes", 30);
}

void DrawSaveBackground(cairo_t* cr, const char* title) {
    WinterBackdrop(cr, 1024, 768, 23);
    TitleText(cr, title, kLoadTitleX + kLoadTitleW / 2.0, 80, 56);
}

void DrawSaveScreen(cairo_t* cr) {
    DrawSaveBackground(cr, "SAVE");
    for (int i = 0; i < 4; ++i) {
        Box b = kSlotBox(i);
        // No inner line: the game prints the slot's percentage just under the panel's top.
        FrostPanel(cr, {b.x - 14, b.y - 5, b.w + 28, b.h + 8}, 14, false);
    }
    IceButton(cr, kSlotButtons[0], "Back", 34);
    IceButton(cr, kSlotButtons[1], "OK", 34);
}

void DrawLoadTitle(cairo_t* cr) {
    // The same pixels as the save screen under it, with the other word.
    cairo_translate(cr, -kLoadTitleX, -kLoadTitleY);
    DrawSaveBackground(cr, "LOAD");
}

void DrawMenu(cairo_t* cr, const char* const labels[5]) {
    SetColour(cr, palette::kIceLight);  // the corners, as on the options panel
    cairo_paint(cr);
    FrostPanel(cr, {2, 2, kMenuSize - 4.0, kMenuSize - 4.0}, 20);
    for (int i = 0; i < 5; ++i) IceButton(cr, kMenuButton(i), labels[i], 28);
}

PictureSpec Screen(const char* name, int w, int h, std::function<void(cairo_t*)> draw) {
    return MakePicture(name, w, h, std::move(draw), true);
}

// White inside the rim's outer edge, black outside: the opacity of a panel
// drawn by FrostPanel(inset 2, radius r - 2) with its 4-pixel rim.
PictureSpec PanelMask(const char* name, int w, int h, double radius) {
    return MakePicture(name, w, h, [w, h, radius](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_new_path(cr);
        RoundedRectPath(cr, 0, 0, w, h, radius);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }, true);
}

}  // namespace

PictureSpec OptionsPanel() { return Screen(names::kOptionsPanel, kOptionsW, kOptionsH, DrawOptions); }
PictureSpec SaveScreen() { return Screen(names::kSaveScreen, 1024, 768, DrawSaveScreen); }
PictureSpec LoadTitle() { return Screen(names::kLoadScreen, kLoadTitleW, kLoadTitleH, DrawLoadTitle); }

PictureSpec LevelMenu() {
    static const char* const labels[5] = {"Resume", "Quit Level", "Restart Level", "Options", "Quit Game"};
    return Screen(names::kLevelMenu, kMenuSize, kMenuSize, [](cairo_t* cr) { DrawMenu(cr, labels); });
}

PictureSpec WorldMenu() {
    static const char* const labels[5] = {"Resume", "Save Game", "Load Game", "Options", "Quit Game"};
    return Screen(names::kWorldMenu, kMenuSize, kMenuSize, [](cairo_t* cr) { DrawMenu(cr, labels); });
}

std::vector<PictureSpec> PanelMasks() {
    return {PanelMask(names::kOptionsPanelAlpha, kOptionsW, kOptionsH, 26),
            PanelMask(names::kLevelMenuAlpha, kMenuSize, kMenuSize, 22),
            PanelMask(names::kWorldMenuAlpha, kMenuSize, kMenuSize, 22)};
}

}  // namespace assetgen
