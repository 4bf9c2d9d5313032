// The introduction's twenty pictures: Wemble's home, his mother carried off
// by a polar bear, and Wemble setting off over the ice to bring her back.
#include "story_pictures.h"
#include "story_scenery.h"

#include <cmath>

namespace story {

using art::BearFace;
using art::BearPose;
using art::Eyes;
using art::PenguinPose;
using art::UmbrellaHold;
namespace pal = art::palette;

namespace {

// 0: dawn over the valley; the igloo home, two small figures at the door.
void HomeAtDawn(cairo_t* cr) {
    DrawSky(cr, Sky::Dawn);
    Sun(cr, 760, 330, 46, art::Hex(0xFFD58A));
    Mountains(cr, 460, 230, 11, art::Hex(0x8FA9D6));
    Mountains(cr, 520, 150, 12, art::Hex(0xA9C3E6));
    Ground(cr, 520, 3);
    Igloo(cr, 430, 590, 150);
    Mother(cr, {.flipperFront = 150, .eyes = Eyes::Happy}, 640, 600, 120);
    Wemble(cr, {.flipperFront = 160, .flipperBack = 150, .eyes = Eyes::Happy, .beakOpen = 0.5}, 710, 600, 90);
    Snowfall(cr, 5, 50, 1.5, 3.5);
}

// 1: supper inside: fish on the ice table, warm lamplight.
void Supper(cairo_t* cr) {
    IglooInterior(cr, false);
    Mother(cr, {.lean = 8, .flipperFront = 70, .eyes = Eyes::Happy, .beakOpen = 0.3}, 330, 640, 300);
    Wemble(cr, {.lean = -6, .flipperFront = 100, .flipperBack = 80, .eyes = Eyes::Happy, .beakOpen = 0.7,
                .umbrella = UmbrellaHold::None},
           700, 640, 220, -1);
    Table(cr, 400, 540, 240, 120);
    Fish(cr, 470, 535, 70, -8);
    Fish(cr, 560, 532, 60, 12, art::Hex(0x8EC3E6));
}

// 2: his mother gives Wemble the blue umbrella.
void TheGift(cairo_t* cr) {
    IglooInterior(cr, false);
    Mother(cr, {.lean = 10, .flipperFront = 95, .eyes = Eyes::Happy, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = 70},
           360, 650, 320);
    Wemble(cr, {.squash = 1.03, .flipperFront = 140, .flipperBack = 130, .eyes = Eyes::Wide, .lookX = -1,
                .beakOpen = 0.8, .umbrella = UmbrellaHold::None},
           700, 650, 230, -1);
    for (int i = 0; i < 6; ++i) Sparkle(cr, 520 + 50 * std::cos(i * 1.1), 300 + 60 * std::sin(i * 1.7), 14);
    Heart(cr, 520, 200, 36);
}

// 3: playing outside: floating down off a snowdrift under the open umbrella.
void FirstFloat(cairo_t* cr) {
    DrawSky(cr, Sky::Day);
    Mountains(cr, 470, 200, 21, art::Hex(0x9DB8DE));
    Ground(cr, 560, 8);
    art::SnowBank(cr, -10, 380, 380, 800, 20, 4);
    Igloo(cr, 820, 620, 130);
    Mother(cr, {.flipperFront = 120, .flipperBack = 100, .eyes = Eyes::Happy, .beakOpen = 0.6}, 650, 640, 150,
           -1);
    Wemble(cr, {.headY = -2, .flipperFront = 172, .flipperBack = -45, .footFrontLift = 6, .footFrontAngle = -25,
                .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy, .beakOpen = 0.6, .scarfTail = 150,
                .umbrella = UmbrellaHold::Overhead, .umbrellaOpen = 1},
           470, 420, 190);
    Snowfall(cr, 9, 40, 1.5, 3);
}

// 4: evening; fish drying by the igloo while a bear watches from the ridge.
void Watched(cairo_t* cr) {
    DrawSky(cr, Sky::Sunset);
    Sun(cr, 200, 420, 60, art::Hex(0xFFB46B));
    Mountains(cr, 430, 160, 31, art::Hex(0x6C5C8E));
    // the ridge and the watcher
    art::SnowBank(cr, -10, 1034, 410, 800, 25, 12, art::Hex(0xD8D2E8));
    BearSilhouette(cr, {.lean = 6, .armFront = 30, .face = BearFace::Angry}, 860, 420, 150, -1,
                   art::Hex(0x2B2544));
    Ground(cr, 580, 13);
    Igloo(cr, 300, 640, 140);
    // drying line
    cairo_move_to(cr, 520, 470);
    cairo_curve_to(cr, 600, 500, 680, 500, 760, 470);
    art::StrokeInk(cr, 3);
    for (int i = 0; i < 4; ++i) Fish(cr, 560 + i * 55, 505 - (i == 1 || i == 2 ? 5 : 0), 40, 90);
    art::RoundedRectPath(cr, 514, 460, 12, 190, 4);
    art::FillOutlined(cr, pal::kWood, 3);
    art::RoundedRectPath(cr, 754, 460, 12, 190, 4);
    art::FillOutlined(cr, pal::kWood, 3);
    Mother(cr, {.flipperFront = 160, .lookY = -0.5}, 640, 660, 170);
}

// 5: close by: the bear peers from behind an ice block.
void ThePeek(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Stars(cr, 41, 60, 300);
    Ground(cr, 640, 17);
    Bear(cr, {.lean = 12, .headTilt = -6, .armFront = 60, .face = BearFace::Angry, .lookX = -1}, 560, 880, 760,
         -1);
    art::IceBlock(cr, 80, 420, 460, 360);
    Vignette(cr, 0.55);
}

// 6: the bear bursts out; his mother is startled.
void TheAttack(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Ground(cr, 600, 19);
    Igloo(cr, 200, 640, 150);
    Bear(cr, {.lean = -6, .headTilt = -10, .armFront = 150, .armBack = -150, .face = BearFace::Roar,
              .mouthOpen = 1},
         730, 700, 520, -1);
    Mother(cr, {.lean = -12, .flipperFront = 100, .flipperBack = -100, .eyes = Eyes::Wide, .beakOpen = 0.9,
                .scarfTail = 60},
           420, 680, 230);
    Exclaim(cr, 380, 380, 70);
    Exclaim(cr, 450, 360, 55);
}

// 7: carried off into the night over the bear's shoulder.
void CarriedOff(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Stars(cr, 71, 140, 420);
    Moon(cr, 820, 140, 50);
    Mountains(cr, 520, 200, 73, art::Hex(0x34476E));
    Ground(cr, 560, 23, art::Hex(0xC9D6EA));
    Footprints(cr, 160, 640, 470, 590, 7, 14);
    Bear(cr, {.y = -3, .lean = 8, .armFront = 160, .armBack = -20, .legFrontX = 9, .legBackX = -9,
              .face = BearFace::Calm},
         640, 640, 380, 1);
    // slung over the bear's shoulder, reaching back toward home
    cairo_save(cr);
    cairo_translate(cr, 600, 300);
    cairo_rotate(cr, -75 * M_PI / 180.0);
    Mother(cr, {.flipperFront = 175, .flipperBack = 165, .footFrontLift = 4, .footBackLift = 6,
                .eyes = Eyes::Wide, .lookX = -1, .beakOpen = 0.8, .scarfTail = 100},
           0, 40, 150, -1);
    cairo_restore(cr);
    // the bear's paw holding her on
    art::EllipsePath(cr, 628, 318, 26, 20, -20);
    art::FillOutlined(cr, pal::kBearFur, 4);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 612 + k * 10, 300 - k * 3);
        cairo_line_to(cr, 608 + k * 10, 290 - k * 3);
    }
    art::StrokeInk(cr, 3);
}

// 8: Wemble comes home with a fish and finds the door smashed.
void EmptyHome(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Mountains(cr, 470, 170, 81, art::Hex(0x5B6A9A));
    Ground(cr, 560, 29);
    Igloo(cr, 600, 620, 170, true);
    // her bonnet left in the snow
    cairo_save(cr);
    cairo_translate(cr, 820, 650);
    cairo_rotate(cr, 0.3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    art::FillOutlined(cr, art::Hex(0x8E5BC8), 3);
    cairo_arc(cr, -14, -22, 8, 0, 2 * M_PI);
    art::FillOutlined(cr, art::Hex(0xC7ADE3), 2.5);
    cairo_restore(cr);
    Wemble(cr, {.lean = -8, .flipperFront = 40, .flipperBack = 30, .eyes = Eyes::Wide, .beakOpen = 0.6},
           220, 680, 220);
    Fish(cr, 300, 690, 60, 30);
    Exclaim(cr, 230, 420, 60);
}

// 9: the bear's tracks lead away toward the mountains.
void TheTracks(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Mountains(cr, 420, 220, 91, art::Hex(0x4C5A8C));
    Ground(cr, 430, 31, art::Hex(0xE4E9F5));
    Footprints(cr, 560, 740, 700, 440, 14, 26);
    Wemble(cr, {.lean = 4, .flipperFront = 5, .lookY = -0.3}, 330, 720, 200);
}

// 10: close up: Wemble decides to go after her.
void Resolve(cairo_t* cr) {
    art::VerticalGradient(cr, 0, 0, kWidth, kHeight, art::Hex(0x1F4F86), art::Hex(0x6FB3E0));
    for (int i = 0; i < 36; ++i) {
        double a = i * 10 * M_PI / 180.0;
        cairo_move_to(cr, 512, 420);
        cairo_line_to(cr, 512 + 900 * std::cos(a), 420 + 900 * std::sin(a));
        cairo_line_to(cr, 512 + 900 * std::cos(a + 0.08), 420 + 900 * std::sin(a + 0.08));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    Wemble(cr, {.lean = 4, .flipperFront = 110, .eyes = Eyes::Determined, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = 20},
           470, 1080, 900);
}

// 11: at sunrise he sets out from the door with a bundle of fish.
void SettingOut(cairo_t* cr) {
    DrawSky(cr, Sky::Dawn);
    Sun(cr, 880, 450, 60, art::Hex(0xFFD27A));
    Mountains(cr, 470, 180, 111, art::Hex(0x8DA2CF));
    Ground(cr, 560, 37);
    Igloo(cr, 250, 620, 160, true);
    Wemble(cr, {.lean = 8, .flipperFront = -20, .flipperBack = 20, .footFrontX = 8, .footBackX = -8,
                .eyes = Eyes::Determined, .scarfTail = 60},
           560, 660, 200);
    // bundle on a stick over the shoulder
    cairo_move_to(cr, 520, 560);
    cairo_line_to(cr, 470, 470);
    art::StrokeInk(cr, 6, pal::kWood);
    art::EllipsePath(cr, 462, 462, 30, 24);
    art::FillOutlined(cr, art::Hex(0x6E8FB8), 3);
}

// 12: a tiny penguin on the wide white ice.
void TheWideIce(cairo_t* cr) {
    DrawSky(cr, Sky::Day);
    Mountains(cr, 360, 160, 121, art::Hex(0xA4BCE0));
    Ground(cr, 380, 41, art::Hex(0xEEF5FC));
    Sea(cr, 470, 520);
    Floe(cr, 200, 500, 180, 30);
    Floe(cr, 640, 505, 120, 24);
    Ground(cr, 540, 43);
    Footprints(cr, 80, 720, 470, 600, 9, 14);
    Wemble(cr, {.lean = 10, .flipperFront = -30, .footFrontX = 8, .footBackX = -8, .scarfTail = 70}, 520, 610, 80);
}

// 13: over a crevasse, floating under the umbrella.
void TheCrevasse(cairo_t* cr) {
    DrawSky(cr, Sky::Day);
    Mountains(cr, 400, 180, 131, art::Hex(0x9AB3DA));
    Ground(cr, 470, 47);
    Crevasse(cr, 330, 720, 480);
    Wemble(cr, {.headY = -2, .flipperFront = 172, .flipperBack = -60, .footFrontLift = 8, .footFrontAngle = -25,
                .footBackLift = 6, .footBackAngle = -30, .eyes = Eyes::Wide, .lookY = 0.8, .scarfTail = 150,
                .umbrella = UmbrellaHold::Overhead, .umbrellaOpen = 1},
           530, 420, 200);
    Snowfall(cr, 13, 30, 1.5, 3);
}

// 14: a blizzard; he leans into the wind.
void Blizzard(cairo_t* cr) {
    DrawSky(cr, Sky::Storm);
    Mountains(cr, 440, 160, 141, art::Hex(0xA9B5C4), false);
    Ground(cr, 560, 53, art::Hex(0xE1E7EE));
    Wemble(cr, {.lean = 24, .headTilt = 10, .flipperFront = -40, .flipperBack = -50, .footFrontX = 10,
                .footBackX = -10, .eyes = Eyes::Determined, .scarfTail = 95, .scarfWave = 2},
           480, 640, 240, -1);
    WindStreaks(cr, 17, 40);
    Snowfall(cr, 19, 300, 2, 5, 3);
}

// 15: a night under the aurora, resting on a snowbank.
void NorthernLights(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Stars(cr, 151, 200, 520);
    story::Aurora(cr, 153, 60, 0.7);
    Mountains(cr, 540, 160, 157, art::Hex(0x263A60));
    Ground(cr, 580, 59, art::Hex(0xB9C9E2));
    Wemble(cr, {.y = 6, .squash = 0.9, .headTilt = -14, .flipperFront = 20, .flipperBack = -10,
                .footFrontX = 10, .footFrontLift = 3, .footFrontAngle = 40, .eyes = Eyes::Open, .lookY = -1},
           520, 640, 170);
}

// 16: far off, the bears' cave in an ice cliff.
void TheLair(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Stars(cr, 161, 50, 200);
    Mountains(cr, 420, 200, 163, art::Hex(0x3E4C7E));
    IceCave(cr, 600, 560, 260, 190);
    Ground(cr, 560, 61, art::Hex(0xCFD9EC));
    Wemble(cr, {.lean = 2, .flipperFront = 0, .lookY = -0.2}, 160, 720, 150);
    Vignette(cr, 0.45);
}

// 17: two bears patrol the ridge against the red sky.
void Patrol(cairo_t* cr) {
    DrawSky(cr, Sky::Sunset);
    Sun(cr, 512, 500, 90, art::Hex(0xFF9B5C));
    art::SnowBank(cr, -10, 1034, 500, 800, 18, 171, art::Hex(0x3A2E4F));
    BearSilhouette(cr, {.lean = 5, .armFront = 25, .armBack = -25, .legFrontX = 9, .legBackX = -9}, 360, 505, 220,
                   -1, art::Hex(0x1E1830));
    BearSilhouette(cr, {.y = -3, .lean = 6, .armFront = 0, .legFrontLift = 6}, 660, 508, 240, -1,
                   art::Hex(0x1E1830));
}

// 18: Wemble peeks over a snowbank, watching them.
void Peeking(cairo_t* cr) {
    DrawSky(cr, Sky::Sunset);
    Mountains(cr, 400, 140, 181, art::Hex(0x5A4B7C));
    Wemble(cr, {.lean = 6, .eyes = Eyes::Determined, .lookX = 1}, 500, 900, 700);
    art::SnowBank(cr, -10, 1034, 560, 800, 30, 183);
}

// 19: on the cliff top, umbrella high: the journey begins.
void TheJourney(cairo_t* cr) {
    DrawSky(cr, Sky::Dawn);
    Sun(cr, 780, 400, 80, art::Hex(0xFFD27A));
    Mountains(cr, 500, 260, 191, art::Hex(0x8094C6));
    Mountains(cr, 560, 170, 193, art::Hex(0xA6B8DD));
    IceCliff(cr, -20, 420, 520, 800);
    Wemble(cr, {.squash = 1.04, .flipperFront = 175, .flipperBack = -30, .eyes = Eyes::Determined,
                .beakOpen = 0.4, .scarfTail = 80, .scarfWave = 2, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = 10},
           250, 522, 230);
    Snowfall(cr, 197, 40, 1.5, 3);
}

}  // namespace

std::vector<SlideDraw> IntroSlides() {
    return {HomeAtDawn, Supper,     TheGift,     FirstFloat, Watched, ThePeek,  TheAttack,
            CarriedOff, EmptyHome,  TheTracks,   Resolve,    SettingOut, TheWideIce, TheCrevasse,
            Blizzard,   NorthernLights, TheLair,     Patrol,     Peeking, TheJourney};
}

}  // namespace story
