// Scenery and props for the picture story: skies, icy landscapes, the igloo
// home, the bears' cave, and the little things the story needs (fish,
// hearts, fireworks). All sizes in pixels of the 1024 x 768 picture.
#pragma once

#include "art_kit.h"
#include "bear_rig.h"
#include "penguin_rig.h"

#include <cairo.h>

namespace story {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

// Skies
enum class Sky { Day, Dawn, Sunset, Dusk, Night, Storm };
void DrawSky(cairo_t* cr, Sky sky);
void Stars(cairo_t* cr, unsigned seed, int count, double maxY);
void Aurora(cairo_t* cr, unsigned seed, double y, double alpha = 0.55);
void Sun(cairo_t* cr, double x, double y, double r, art::Rgb colour);
void Moon(cairo_t* cr, double x, double y, double r);

// Landscape
void Mountains(cairo_t* cr, double baseY, double height, unsigned seed, art::Rgb colour, bool snowCaps = true);
void Ground(cairo_t* cr, double y, unsigned seed, art::Rgb fill = art::palette::kSnow);
void Sea(cairo_t* cr, double y0, double y1);
void Floe(cairo_t* cr, double x, double y, double w, double h);
void Crevasse(cairo_t* cr, double x0, double x1, double topY);
void Snowfall(cairo_t* cr, unsigned seed, int count, double minR, double maxR, double slant = 0);
void WindStreaks(cairo_t* cr, unsigned seed, int count);
void Footprints(cairo_t* cr, double x0, double y0, double x1, double y1, int steps, double size);
void Vignette(cairo_t* cr, double strength);

// The home and the bears' lair
void Igloo(cairo_t* cr, double x, double groundY, double r, bool brokenDoor = false);
void IglooInterior(cairo_t* cr, bool party = false);
void IceCave(cairo_t* cr, double x, double groundY, double w, double h);
void IceCage(cairo_t* cr, double x, double groundY, double w, double h, bool broken);
void IceCliff(cairo_t* cr, double x0, double x1, double topY, double groundY);

// Props
void Fish(cairo_t* cr, double x, double y, double size, double angleDeg = 0, art::Rgb colour = art::palette::kFish);
void Heart(cairo_t* cr, double x, double y, double size, double alpha = 1);
void Firework(cairo_t* cr, double x, double y, double r, art::Rgb colour, unsigned seed);
void Confetti(cairo_t* cr, unsigned seed, int count);
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha = 1);
void Exclaim(cairo_t* cr, double x, double y, double size);
void ImpactStar(cairo_t* cr, double x, double y, double r);
void Table(cairo_t* cr, double x, double y, double w, double h);
void Banner(cairo_t* cr, double x0, double x1, double y, unsigned seed);

// Characters at story size: the height in pixels of the standing figure.
void Wemble(cairo_t* cr, const art::PenguinPose& pose, double x, double groundY, double height, int facing = 1);
void Mother(cairo_t* cr, const art::PenguinPose& pose, double x, double groundY, double height, int facing = 1);
void Bear(cairo_t* cr, const art::BearPose& pose, double x, double groundY, double height, int facing = 1);
// A bear as a dark shape against the sky, with glowing eyes.
void BearSilhouette(cairo_t* cr, const art::BearPose& pose, double x, double groundY, double height, int facing,
                    art::Rgb colour);

}  // namespace story
