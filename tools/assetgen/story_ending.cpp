// The ending's five pictures (the rescue and the walk home) and the special
// ending's nine: a longer celebration with fireworks, a feast and the bears
// made friends.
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

const PenguinPose kHug = {.lean = 14, .flipperFront = 95, .flipperBack = 80, .eyes = Eyes::Happy, .blush = 1};

void CaveFloor(cairo_t* cr) {
    art::VerticalGradient(cr, 0, 0, kWidth, kHeight, art::Hex(0x12213F), art::Hex(0x3B5C8A));
    IceCliff(cr, -20, 1044, 40, 800);
    // the cave's inside: darker ice, lit by a cold glow
    Sun(cr, 512, 300, 120, art::Hex(0x6FC8F0));
    Ground(cr, 600, 201, art::Hex(0xBCD3EA));
}

// ending1: in the cave: Wemble faces the bear; his mother in an ice cage.
void Showdown(cairo_t* cr) {
    CaveFloor(cr);
    Mother(cr, {.flipperFront = 95, .flipperBack = -95, .eyes = Eyes::Wide, .lookX = -1, .beakOpen = 0.5}, 860,
           650, 190, -1);
    IceCage(cr, 860, 660, 220, 260, false);
    Bear(cr, {.lean = -4, .headTilt = -6, .armFront = 140, .armBack = -150, .face = BearFace::Roar,
              .mouthOpen = 0.9},
         590, 680, 440, -1);
    Wemble(cr, {.lean = 6, .flipperFront = 110, .flipperBack = -30, .footFrontX = 6, .footBackX = -8,
                .eyes = Eyes::Determined, .umbrella = UmbrellaHold::InHand, .umbrellaAngle = 40},
           230, 690, 200);
}

// ending2: one swing of the umbrella and the bear sees stars.
void TheBonk(cairo_t* cr) {
    CaveFloor(cr);
    Bear(cr, {.y = 14, .squash = 0.92, .lean = -10, .headTilt = 10, .armFront = 30, .armBack = 40,
              .legFrontX = 16, .legFrontLift = 6, .face = BearFace::Dizzy, .mouthOpen = 0.4},
         640, 690, 400, -1);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2 + 0.3;
        art::StarPath(cr, 560 + 110 * std::cos(a), 270 + 26 * std::sin(a), 24, 10, 5, k * 20);
        art::FillOutlined(cr, pal::kGold, 3);
    }
    Wemble(cr, {.lean = 18, .flipperFront = 90, .flipperBack = -60, .footFrontX = 10, .footBackX = -10,
                .eyes = Eyes::Closed, .beakOpen = 0.4, .scarfTail = 85, .umbrella = UmbrellaHold::InHand,
                .umbrellaAngle = 30},
           300, 690, 210);
    ImpactStar(cr, 492, 468, 56);  // at the umbrella's tip, on the bear's chin
}

// ending3: the cage shattered, his mother runs out.
void Freed(cairo_t* cr) {
    CaveFloor(cr);
    IceCage(cr, 760, 660, 240, 260, true);
    Mother(cr, {.lean = 12, .flipperFront = 150, .flipperBack = 140, .footFrontX = 8, .footBackX = -8,
                .footBackLift = 6, .eyes = Eyes::Happy, .beakOpen = 0.8, .scarfTail = 80},
           640, 670, 250, -1);
    Wemble(cr, {.flipperFront = 160, .flipperBack = 150, .eyes = Eyes::Happy, .beakOpen = 0.8}, 250, 680, 200);
    for (int i = 0; i < 8; ++i) Sparkle(cr, 700 + 120 * std::cos(i * 0.8), 420 + 90 * std::sin(i * 1.3), 16);
}

// ending4: together again.
void Reunion(cairo_t* cr) {
    art::VerticalGradient(cr, 0, 0, kWidth, kHeight, art::Hex(0xF7C98B), art::Hex(0xF29E7A));
    Sun(cr, 512, 360, 160, art::Hex(0xFFE7B0));
    Ground(cr, 610, 211, art::Hex(0xFBEFE6));
    Mother(cr, kHug, 610, 680, 330, -1);
    Wemble(cr, kHug, 420, 680, 250);
    Heart(cr, 512, 200, 70);
    Heart(cr, 420, 150, 36, 0.8);
    Heart(cr, 610, 130, 30, 0.7);
}

// ending5: walking home at sunset, the igloo ahead.
void HomeAgain(cairo_t* cr) {
    DrawSky(cr, Sky::Sunset);
    Sun(cr, 860, 470, 70, art::Hex(0xFFB46B));
    Mountains(cr, 470, 170, 221, art::Hex(0x6C5C8E));
    Ground(cr, 540, 223, art::Hex(0xF4E2E6));
    Igloo(cr, 840, 580, 90);
    Footprints(cr, 80, 720, 380, 660, 6, 14);
    Mother(cr, {.lean = 6, .flipperFront = 40, .flipperBack = -20, .footFrontX = 7, .footBackX = -7,
                .eyes = Eyes::Happy},
           560, 690, 220);
    Wemble(cr, {.lean = 6, .flipperFront = -20, .flipperBack = 50, .footFrontX = -7, .footBackX = 7,
                .eyes = Eyes::Happy},
           430, 690, 170);
}

// --- the special ending ---

// 1: the hug under the aurora.
void AuroraHug(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Stars(cr, 301, 180, 500);
    Aurora(cr, 303, 40, 0.8);
    Ground(cr, 600, 305, art::Hex(0xC3D3EC));
    Mother(cr, kHug, 600, 680, 300, -1);
    Wemble(cr, kHug, 425, 680, 230);
    Heart(cr, 512, 230, 56);
}

// 2 (a flash): fireworks over the igloo.
void Fireworks1(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Stars(cr, 311, 120, 500);
    Firework(cr, 300, 220, 150, pal::kGold, 1);
    Firework(cr, 700, 170, 120, art::Hex(0xFF6B8A), 2);
    Ground(cr, 620, 313, art::Hex(0xB8C8E4));
    Igloo(cr, 512, 680, 150);
}

// 3: the feast at home.
void Feast(cairo_t* cr) {
    IglooInterior(cr, true);
    Table(cr, 250, 520, 520, 140);
    for (int i = 0; i < 7; ++i) Fish(cr, 320 + i * 62, 512 - (i % 2) * 10, 56, (i % 2 ? 15 : -12));
    Mother(cr, {.flipperFront = 150, .flipperBack = 140, .eyes = Eyes::Happy, .beakOpen = 0.6}, 170, 660, 300);
    Wemble(cr, {.y = -20, .flipperFront = 170, .flipperBack = 160, .footFrontLift = 6, .footBackLift = 4,
                .eyes = Eyes::Happy, .beakOpen = 0.9, .umbrella = UmbrellaHold::None},
           860, 660, 230, -1);
}

// 4: the bears come too, with a basket of fish.
void BearsBringFish(cairo_t* cr) {
    DrawSky(cr, Sky::Dusk);
    Stars(cr, 341, 60, 250);
    Ground(cr, 580, 343);
    Igloo(cr, 170, 640, 140);
    Bear(cr, {.lean = 4, .armFront = 85, .armBack = 80, .face = BearFace::Happy}, 640, 690, 380, -1);
    art::RoundedRectPath(cr, 480, 480, 130, 80, 16);
    art::FillOutlined(cr, pal::kWood, 4);
    for (int i = 0; i < 3; ++i) Fish(cr, 510 + i * 36, 478, 44, -60 + i * 50);
    Bear(cr, {.lean = 2, .armFront = 150, .face = BearFace::Happy, .mouthOpen = 0.5}, 900, 680, 320, -1);
    Wemble(cr, {.flipperFront = 120, .flipperBack = 100, .eyes = Eyes::Wide, .beakOpen = 0.7}, 330, 680, 170);
    Mother(cr, {.flipperFront = 60, .eyes = Eyes::Happy}, 230, 680, 200);
}

// 5 (a flash): more fireworks, closer.
void Fireworks2(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Firework(cr, 512, 330, 280, art::Hex(0x6BD6FF), 3);
    Firework(cr, 200, 160, 110, pal::kGold, 4);
    Firework(cr, 850, 220, 130, art::Hex(0x9EF07A), 5);
}

// 6: Wemble sails over the village under his umbrella; everyone waves.
void OverTheVillage(cairo_t* cr) {
    DrawSky(cr, Sky::Day);
    Mountains(cr, 520, 160, 361, art::Hex(0xA4BCE0));
    Ground(cr, 580, 363);
    Igloo(cr, 150, 650, 90);
    Igloo(cr, 420, 620, 70);
    Igloo(cr, 860, 660, 100);
    Bear(cr, {.armFront = 160, .face = BearFace::Happy, .mouthOpen = 0.4}, 640, 700, 170, -1);
    Mother(cr, {.flipperFront = 165, .eyes = Eyes::Happy}, 300, 700, 110);
    Wemble(cr, {.headY = -2, .flipperFront = 172, .flipperBack = 150, .footFrontLift = 6, .footFrontAngle = -25,
                .footBackLift = 5, .footBackAngle = -20, .eyes = Eyes::Happy, .beakOpen = 0.7, .scarfTail = 120,
                .umbrella = UmbrellaHold::Overhead, .umbrellaOpen = 1},
           560, 360, 190);
    Snowfall(cr, 367, 30, 1.5, 3);
}

// 7 (a flash): a burst of confetti and sparkles.
void ConfettiBurst(cairo_t* cr) {
    art::VerticalGradient(cr, 0, 0, kWidth, kHeight, art::Hex(0x2E6DA4), art::Hex(0x9FD3F0));
    Confetti(cr, 371, 260);
    for (int i = 0; i < 14; ++i) Sparkle(cr, 80 + i * 70, 120 + (i * 137) % 520, 22);
}

// 8: the picture for the album: everyone together.
void GroupPicture(cairo_t* cr) {
    DrawSky(cr, Sky::Sunset);
    Ground(cr, 600, 381, art::Hex(0xF6E6EA));
    Bear(cr, {.armFront = 40, .armBack = -30, .face = BearFace::Happy}, 250, 690, 380, 1);
    Bear(cr, {.armFront = 150, .face = BearFace::Happy, .mouthOpen = 0.5}, 790, 690, 400, -1);
    Mother(cr, {.flipperFront = 30, .eyes = Eyes::Happy}, 450, 700, 250);
    Wemble(cr, {.y = -40, .flipperFront = 175, .flipperBack = 165, .footFrontLift = 4, .footBackLift = 4,
                .eyes = Eyes::Happy, .beakOpen = 0.8, .umbrella = UmbrellaHold::None},
           600, 700, 190, -1);
    // the photo frame
    cairo_rectangle(cr, 14, 14, kWidth - 28, kHeight - 28);
    art::StrokeInk(cr, 18, pal::kSnow);
    cairo_rectangle(cr, 24, 24, kWidth - 48, kHeight - 48);
    art::StrokeInk(cr, 3);
}

// 9: the last picture: Wemble holds up the golden fish under the stars.
void GoldenFish(cairo_t* cr) {
    DrawSky(cr, Sky::Night);
    Stars(cr, 391, 220, 560);
    Aurora(cr, 393, 60, 0.75);
    Ground(cr, 620, 395, art::Hex(0xC3D3EC));
    Wemble(cr, {.squash = 1.04, .flipperFront = 178, .flipperBack = 30, .eyes = Eyes::Happy, .beakOpen = 0.6,
                .scarfTail = 60, .scarfWave = 2},
           512, 700, 320);
    double fx = 560, fy = 300;
    Sun(cr, fx, fy, 30, pal::kGold);
    Fish(cr, fx, fy, 120, -70, pal::kGold);
    for (int i = 0; i < 6; ++i) Sparkle(cr, fx + 90 * std::cos(i * 1.05), fy + 90 * std::sin(i * 1.05), 18);
}

}  // namespace

std::vector<SlideDraw> EndingSlides() { return {Showdown, TheBonk, Freed, Reunion, HomeAgain}; }

std::vector<SlideDraw> SpecialEndingSlides() {
    return {AuroraHug, Fireworks1, Feast, BearsBringFish, Fireworks2, OverTheVillage, ConfettiBurst, GroupPicture,
            GoldenFish};
}

}  // namespace story
