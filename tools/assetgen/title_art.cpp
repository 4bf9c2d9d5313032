// The title screen and the two start-up logos.
#include "common/content_names.h"
#include "frost_panel.h"
#include "penguin_rig.h"
#include "interface_pictures.h"
#include "picture_spec.h"
#include "text_face.h"

#include <cmath>

namespace assetgen {

using namespace art;

namespace {

// Wemble from the game's own rig, umbrella up, standing on the snow.
void TitlePenguin(cairo_t* cr, double cx, double feetY, double scale) {
    // Fields left out keep PenguinPose's defaults; the named ones must follow the struct's
    // declaration order.
    PenguinPose pose{.lean = 4, .breath = 0.5, .headY = -1, .headTilt = -4, .flipperFront = 128,
                     .flipperBack = -25, .eyes = Eyes::Happy, .scarfTail = 70, .scarfWave = 1.2,
                     .umbrella = UmbrellaHold::Overhead, .umbrellaAngle = -18, .umbrellaOpen = 1};
    DrawPenguin(cr, pose, WembleStyle(), cx, feetY, scale);
}

// Painted back to front: backdrop, lettering, penguin, panel, buttons, then snow, so flakes can
// cross the title and the penguin.
void DrawTitle(cairo_t* cr) {
    WinterBackdrop(cr, 1024, 768, 11);
    TitleText(cr, "Skivvle", 330, 215, 150);
    UseTextFace(cr, 26);
    LabelText(cr, "a penguin's icy journey", 180, 268, 28, palette::kIcePale);
    TitlePenguin(cr, 240, 700, 2.2);
    // A frosted backing under the four buttons.
    FrostPanel(cr, {560, 360, 400, 335}, 22);
    const char* labels[4] = {"New Game", "Load Game", "Options", "Quit"};
    for (int i = 0; i < 4; ++i) IceButton(cr, kTitleButtons[i], labels[i], 34);
    // Snow falling in front, kept off the buttons so their labels stay clean.
    Scatter flakes(17);
    for (int i = 0; i < 90; ++i) {
        // Position and size are drawn before the skip test, but opacity only for flakes that are
        // kept. Changing the skipped area therefore also moves the flakes that come after it.
        double x = flakes.Range(0, 1024), y = flakes.Range(0, 768), r = flakes.Range(1.2, 3.2);
        // The panel spans 560 to 960 across and 360 to 695 down; this area is 10 pixels inside it,
        // so flakes may still touch the panel's rim. The test uses a flake's centre.
        if (x > 570 && x < 950 && y > 370 && y < 685) continue;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, palette::kSnow, flakes.Range(0.5, 0.9));
        cairo_fill(cr);
    }
}

void DrawStudioLogo(cairo_t* cr) {
    VerticalGradient(cr, 0, 0, 1024, 768, palette::kNight, Hex(0x0A1224));
    // The team's mark: a six-armed snow crystal in a ring.
    double cx = 512, cy = 330;
    cairo_new_path(cr);
    // With its 8-pixel line the ring's inner edge is at 114. The arms reach 95 plus a 5-pixel
    // round cap, leaving a gap of 14.
    cairo_arc(cr, cx, cy, 118, 0, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    SetColour(cr, palette::kIceLight);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 6; ++arm) {
        // Arms are 60 degrees apart; y grows downwards, so the quarter turn back points arm 0
        // straight up.
        double a = arm * M_PI / 3 - M_PI / 2;
        double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * 95, cy + dy * 95);
        for (double t : {45.0, 70.0}) {
            double px = cx + dx * t, py = cy + dy * t, side = t == 45.0 ? 28 : 18;
            for (int sgn : {-1, 1}) {
                // Each barb leaves its arm at 45 degrees and points outwards: 28 long at distance
                // 45, 18 long at distance 70. All arms gather in one path for a single stroke.
                double b = a + sgn * M_PI / 4;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + std::cos(b) * side, py + std::sin(b) * side);
            }
        }
    }
    cairo_set_line_width(cr, 10);
    SetColour(cr, palette::kSnow);
    cairo_stroke(cr);
    TitleText(cr, "SKIVVLE TEAM", 512, 560, 72);
    LabelText(cr, "presents", 512 - 60, 610, 30, palette::kIceLight);
}

void DrawKitLogo(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_new_path(cr);
    // The inset leaves room for the 5-pixel line, whose outer edge lies 3.5 pixels inside the
    // picture.
    RoundedRectPath(cr, 6, 6, kKitLogoW - 12, kKitLogoH - 12, 24);
    cairo_set_line_width(cr, 5);
    SetColour(cr, palette::kIce);
    cairo_stroke(cr);
    // A cog of square teeth: the engine.
    double cx = 110, cy = kKitLogoH / 2.0;
    cairo_new_path(cr);
    for (int t = 0; t < 10; ++t) {
        double a = t * 2 * M_PI / 10;
        // Restoring undoes the turn but keeps the path, so ten teeth, 36 degrees apart, collect
        // for one fill.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // A tooth runs from 66 to 46 out from the centre, sinking into the disc of radius 50 so no
        // gap shows at its root.
        cairo_rectangle(cr, -11, -66, 22, 20);
        cairo_restore(cr);
    }
    cairo_arc(cr, cx, cy, 50, 0, 2 * M_PI);
    SetColour(cr, palette::kIceLight);
    cairo_fill(cr);
    // The hub is painted in the background's black, not cut out, so the two colours must change
    // together.
    cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    TitleText(cr, "GameX kit", 470, 112, 84);
    LabelText(cr, "Skivvle's own engine layer on SDL2", 262, 156, 22, palette::kIceLight);  // inside the rim
}

}  // namespace

// DrawTitle and DrawStudioLogo have 1024 x 768 written into their layouts, so a new size here
// needs matching changes there.
PictureSpec TitleScreen() { return MakePicture(names::kTitleScreen, 1024, 768, DrawTitle, true); }
PictureSpec StudioLogo() { return MakePicture(names::kStudioLogo, 1024, 768, DrawStudioLogo, true); }
PictureSpec KitLogo() { return MakePicture(names::kGameXLogo, kKitLogoW, kKitLogoH, DrawKitLogo, true); }

}  // namespace assetgen
