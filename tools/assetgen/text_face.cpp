/*
 * Measures text and turns it into outlines on a cairo context; UseTextFace must run first, as the
 * other functions rely on the face and size it leaves there, except FitTextSize, which calls it
 * itself and leaves size 100 set, so its result still has to be applied.
 */
#include "text_face.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

namespace {

constexpr const char* kFacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The face lives for the whole run of the generator.
cairo_font_face_t* Face() {
    // Runs once; a failed load is kept as null too, so later calls neither retry nor print again.
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFacePath, 0, &ft) != 0) {
            std::fprintf(stderr, "assetgen: cannot open %s (package fonts-dejavu-core); using the default face\n",
                         kFacePath);
            return static_cast<cairo_font_face_t*>(nullptr);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

}  // namespace

void UseTextFace(cairo_t* cr, double size) {
    if (cairo_font_face_t* face = Face()) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
    // Outlines are taken as they are: hinting would move them by the size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextInkWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.width;
}

void TextPathCentered(cairo_t* cr, const std::string& text, double cx, double baseline) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Subtracting x_bearing centres the ink rather than the pen: cx 100, width 40 and bearing 3
    // start the pen at 77, so the ink spans 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
    cairo_text_path(cr, text.c_str());
}

double FitTextSize(cairo_t* cr, const std::string& text, double width, double maxSize) {
    UseTextFace(cr, 100);
    double w = TextInkWidth(cr, text);
    // Scales in proportion: ink 400 wide at size 100 gives 50 for a width of 200. Text without ink
    // gets maxSize.
    double size = w > 0 ? 100 * width / w : maxSize;
    return size < maxSize ? size : maxSize;
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baseline, double outline,
                  double fr, double fg, double fb, double orr, double og, double ob) {
    cairo_new_path(cr);
    TextPathCentered(cr, text, cx, baseline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill later covers the stroke's inner half, so doubling leaves `outline` showing outside
    // the glyphs.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_source_rgb(cr, orr, og, ob);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fr, fg, fb);
    cairo_fill(cr);
}

}  // namespace assetgen
