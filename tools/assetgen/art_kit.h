// Shared drawing helpers for all of the game's art: the palette, clean
// outlined cartoon shapes and soft shading with the light from the upper left.
// content/README.md describes the art direction these encode.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "art_rgb.h"

namespace art {

// Mixes toward white (amount > 0) or toward the outline ink (amount < 0).
Rgb Shade(Rgb c, double amount);
Rgb Mix(Rgb a, Rgb b, double t);

namespace palette {
// Ice and sky
inline constexpr Rgb kIceDeep = Hex(0x1B4F7A);
inline constexpr Rgb kIce = Hex(0x4A90C2);
inline constexpr Rgb kIceLight = Hex(0x9FD3F0);
inline constexpr Rgb kIcePale = Hex(0xD6F0FB);
inline constexpr Rgb kSkyTop = Hex(0x2E6DA4);
inline constexpr Rgb kSkyLow = Hex(0xBDE4F7);
inline constexpr Rgb kNight = Hex(0x14213D);
// Snow
inline constexpr Rgb kSnow = Hex(0xF7FBFF);
inline constexpr Rgb kSnowShade = Hex(0xC9DCEB);
// Ink: the outline colour, a deep blue-black rather than pure black
inline constexpr Rgb kInk = Hex(0x141A2B);
// Penguin
inline constexpr Rgb kPenguinBack = Hex(0x1F2433);
inline constexpr Rgb kBelly = Hex(0xFAFAF5);
inline constexpr Rgb kBeak = Hex(0xF5A623);
inline constexpr Rgb kFeet = Hex(0xF08A1C);
inline constexpr Rgb kScarf = Hex(0xD7263D);
inline constexpr Rgb kUmbrella = Hex(0x2F7DE1);
inline constexpr Rgb kUmbrellaDark = Hex(0x1C56A8);
// Polar bear
inline constexpr Rgb kBearFur = Hex(0xF2EEE3);
inline constexpr Rgb kBearShade = Hex(0xCFC6B3);
inline constexpr Rgb kBearNose = Hex(0x2A2A2E);
// Warm accents
inline constexpr Rgb kGold = Hex(0xF7C531);
inline constexpr Rgb kWarmOrange = Hex(0xF07F2E);
inline constexpr Rgb kWarmRed = Hex(0xC8372D);
inline constexpr Rgb kWood = Hex(0x8A5A34);
inline constexpr Rgb kFish = Hex(0xF29E4C);
inline constexpr Rgb kLeafGreen = Hex(0x4FA35B);
}  // namespace palette

// Outline widths at the scale of a 128-pixel character cell; scale with the art.
inline constexpr double kOutlineBold = 4.0;    // silhouettes
inline constexpr double kOutlineMedium = 2.5;  // inner parts (belly, beak, scarf)
inline constexpr double kOutlineFine = 1.5;    // details (eyes, fingers, stitching)

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path builders (they add to the current path; nothing is drawn).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double rotationDeg = 0);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = 0);

// Fills the current path with soft shading, lit from the upper left of its
// extents, and strokes it with the ink outline. The path is consumed.
void FillOutlined(cairo_t* cr, Rgb base, double outline = kOutlineBold);
// The same shading without an outline.
void FillShaded(cairo_t* cr, Rgb base);
// A flat fill, then the outline.
void FillFlatOutlined(cairo_t* cr, Rgb base, double outline = kOutlineBold);
// Strokes the current path in ink with round ends.
void StrokeInk(cairo_t* cr, double width, Rgb ink = palette::kInk);

// A shiny spot (eyes, ice, metal): a small white ellipse.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.85);

// Scenery
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// A rolling snowbank whose top runs around baseY; seed makes its bumps.
void SnowBank(cairo_t* cr, double x0, double x1, double baseY, double bottom, double bump, unsigned seed,
              Rgb fill = palette::kSnow);
// An ice floe or block with a bright face and a darker side.
void IceBlock(cairo_t* cr, double x, double y, double w, double h);

// A small deterministic random source for scatter (snowflakes, stars).
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double Next();  // 0 .. 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

}  // namespace art
