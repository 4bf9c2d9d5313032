// The typeface of every picture that carries text: DejaVu Sans Bold, loaded
// from its file through FreeType so the glyph shapes never depend on the
// machine's font configuration.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Selects the face at the given pixel size on cr.
void UseTextFace(cairo_t* cr, double size);

// Width of the text's ink at the current face and size.
double TextInkWidth(cairo_t* cr, const std::string& text);

// Text centred on cx with its baseline at y, as a path (not yet filled).
void TextPathCentered(cairo_t* cr, const std::string& text, double cx, double baseline);

// Largest size (at most maxSize) at which the text's ink fits in width.
double FitTextSize(cairo_t* cr, const std::string& text, double width, double maxSize);

// Fills text centred on cx with an outline of the given width drawn under it.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baseline, double outline,
                  double fr, double fg, double fb, double orr, double og, double ob);

}  // namespace assetgen
