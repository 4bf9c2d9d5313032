// The picture story's slides, each a drawing of one full 1024 x 768 picture.
#pragma once

#include <cairo.h>

#include <vector>

namespace story {

using SlideDraw = void (*)(cairo_t*);

std::vector<SlideDraw> IntroSlides();          // intro0 .. intro19
std::vector<SlideDraw> EndingSlides();         // ending1 .. ending5
std::vector<SlideDraw> SpecialEndingSlides();  // specialend1 .. specialend9

}  // namespace story
