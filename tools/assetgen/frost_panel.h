// The look shared by the game's screens: a night sky over snowy hills,
// frosted panels and icy buttons with their labels.
#pragma once

#include "art_kit.h"
#include "interface_layout.h"

#include <string>

namespace assetgen {

// Sky, stars, distant hills and snowbanks over the whole w x h area.
void WinterBackdrop(cairo_t* cr, int w, int h, unsigned seed);

// A frosted panel with a bright rim.
void FrostPanel(cairo_t* cr, Box box, double radius = 18, bool innerLine = true);

// An icy button filling box, its label centred (size fitted to the box).
void IceButton(cairo_t* cr, Box box, const std::string& label, double maxTextSize = 34);

// A glowing outline: a sharp ring over `rings` wider faint ones.
void GlowRing(cairo_t* cr, Box box, double radius, int rings, double width, double widthStep, art::Rgb colour,
              double sharpAlpha, double glowAlpha);

// Large light text with a dark outline, centred on cx.
void TitleText(cairo_t* cr, const std::string& text, double cx, double baseline, double size);

// Plain text in the given colour, left-aligned at x.
void LabelText(cairo_t* cr, const std::string& text, double x, double baseline, double size, art::Rgb colour);

}  // namespace assetgen
