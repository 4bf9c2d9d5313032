// The five world maps: land in the world's colours, a trail through the six
// points where the game stops the hero, and a marker at each point.
#include "art_kit.h"
#include "common/content_names.h"
#include "text_face.h"
#include "picture_spec.h"
#include "world_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

using namespace art;

namespace {

// The look of one world's map. The colours are shared by all the drawing steps, while features
// picks the shape in both Feature and Landmark, so a new enum value needs a case in each.
struct MapLook {
    const char* title;
    Rgb land, landShade, trail, feature, featureShade;
    enum { kTrees, kRidges, kCanyon, kPeaks, kCrystals } features;
};

// Indexed by world number minus one. The values in a row follow the order in which MapLook
// declares its fields: five colours, then the feature kind.
const MapLook kLooks[5] = {
    {"World 1: Snowy Plains", Hex(0xEAF3FA), Hex(0xC3D8EA), Hex(0xFFFFFF), Hex(0x3F8F55), Hex(0x2C6B40), MapLook::kTrees},
    // World 2's levels lie out under the night sky of the mountains, aurora overhead: its map is moonlit
    // snow with rocky crags and frozen tarns.
    {"World 2: Aurora Ridge", Hex(0x98B4DA), Hex(0x6683B2), Hex(0xE4F2FF), Hex(0x4E5D80), Hex(0x34405A), MapLook::kRidges},
    {"World 3: Glacier Canyon", Hex(0xD9B89A), Hex(0xB08A6C), Hex(0xF4F9FF), Hex(0x7E4E38), Hex(0x5E3B2C), MapLook::kCanyon},
    {"World 4: Icy Peaks", Hex(0xDCE6F0), Hex(0xAAB8C8), Hex(0xFFFFFF), Hex(0x7C8490), Hex(0x474D58), MapLook::kPeaks},
    {"World 5: Deep Cave", Hex(0x3A3150), Hex(0x2A2236), Hex(0xB8ACE0), Hex(0x9A8CF0), Hex(0x5A48B8), MapLook::kCrystals},
};

struct P {
    double x, y;
};

// The trail as a smooth curve through the points (Catmull-Rom), sampled.
std::vector<P> Trail(int world) {
    // The points must not be empty, because the last one is read back at the end to close the
    // curve.
    std::vector<P> pts;
    for (const MapPoint& m : kMapPoints[world - 1]) pts.push_back({double(m.x), double(m.y)});
    std::vector<P> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // A segment runs from p1 to p2, and p0 and p3 only shape the bend. At either end the
        // missing neighbour is replaced by the end point itself, so the first segment has p0 equal
        // to p1 and the last has p3 equal to p2.
        P p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        // t stops at 23/24 because the next segment begins with the shared point, which avoids
        // duplicates. Six points make 5 segments of 24 samples, plus the final point: 121 in all.
        for (int k = 0; k < 24; ++k) {
            double t = k / 24.0, t2 = t * t, t3 = t2 * t;
            // At t = 0 this gives b and at t = 1 it gives c, so the curve passes exactly through
            // the map points and the markers sit on the trail.
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(pts.back());
    return out;
}

// Measures to the nearest sample and not to the line between samples, so the result can be
// slightly too large. That is close enough for keeping scenery away, as the samples lie densely
// along the curve.
double DistanceToTrail(const std::vector<P>& trail, double x, double y) {
    double best = 1e9;
    for (const P& p : trail) best = std::fmin(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// The point (x, y) is the foot of the feature and the shape rises from it, which is what lets
// DrawMap sort features by y.
void Feature(cairo_t* cr, const MapLook& look, double x, double y, double size) {
    switch (look.features) {
        case MapLook::kTrees:
            // The upper triangle is painted first and the lower one overlaps it. With size 20 the
            // first runs from y - 20 to y - 4, the second from y - 12 to y + 3.
            for (int tier = 0; tier < 2; ++tier) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, y - size + tier * size * 0.4);
                cairo_line_to(cr, x + size * 0.45, y + tier * size * 0.35 - size * 0.2);
                cairo_line_to(cr, x - size * 0.45, y + tier * size * 0.35 - size * 0.2);
                cairo_close_path(cr);
                FillOutlined(cr, look.feature, 1.5);
            }
            break;
        case MapLook::kRidges: {
            // A crag of two rocky peaks, snow on their tops.
            const double w = size * 0.9, h = size * 0.85;
            cairo_new_path(cr);
            cairo_move_to(cr, x - w, y);
            cairo_line_to(cr, x - w * 0.35, y - h);
            cairo_line_to(cr, x - w * 0.05, y - h * 0.55);
            cairo_line_to(cr, x + w * 0.35, y - h * 0.8);
            cairo_line_to(cr, x + w, y);
            cairo_close_path(cr);
            FillOutlined(cr, look.feature, 1.5);
            // Both snow caps go into one path and are filled together. Their outer corners lie on
            // or just inside the slopes of the crag, so snow doesn't spill past the rock.
            cairo_new_path(cr);
            cairo_move_to(cr, x - w * 0.6, y - h * 0.62);
            cairo_line_to(cr, x - w * 0.35, y - h);
            cairo_line_to(cr, x - w * 0.15, y - h * 0.7);
            cairo_close_path(cr);
            cairo_move_to(cr, x + w * 0.15, y - h * 0.6);
            cairo_line_to(cr, x + w * 0.35, y - h * 0.8);
            cairo_line_to(cr, x + w * 0.55, y - h * 0.52);
            cairo_close_path(cr);
            SetColour(cr, palette::kSnow);
            cairo_fill(cr);
            break;
        }
        case MapLook::kCrystals: {
            cairo_new_path(cr);
            cairo_move_to(cr, x - size * 0.3, y);
            cairo_line_to(cr, x - size * 0.3, y - size * 0.6);
            cairo_line_to(cr, x, y - size);
            cairo_line_to(cr, x + size * 0.3, y - size * 0.6);
            cairo_line_to(cr, x + size * 0.3, y);
            cairo_close_path(cr);
            FillOutlined(cr, look.feature, 1.5);
            break;
        }
        case MapLook::kCanyon:
            EllipsePath(cr, x, y - size * 0.3, size * 0.6, size * 0.35);
            FillOutlined(cr, look.feature, 1.5);
            break;
        case MapLook::kPeaks:
            cairo_new_path(cr);
            cairo_move_to(cr, x - size * 0.8, y);
            cairo_line_to(cr, x, y - size * 1.1);
            cairo_line_to(cr, x + size * 0.8, y);
            cairo_close_path(cr);
            FillOutlined(cr, look.feature, 1.5);
            cairo_new_path(cr);
            // The cap's lower corners follow the slopes: 0.28 of the size out from the middle, the
            // mountain side is about 0.72 of the size high.
            cairo_move_to(cr, x - size * 0.28, y - size * 0.72);
            cairo_line_to(cr, x, y - size * 1.1);
            cairo_line_to(cr, x + size * 0.28, y - size * 0.72);
            cairo_close_path(cr);
            SetColour(cr, palette::kSnow);
            cairo_fill(cr);
            break;
    }
}

// One large landmark of the world, where there is room beside the trail.
void Landmark(cairo_t* cr, const MapLook& look, double x, double y) {
    switch (look.features) {
        case MapLook::kTrees:  // a frozen lake
        case MapLook::kCrystals:  // a glowing pool
            EllipsePath(cr, x, y, 80, 38);
            // The lake and the pool share one shape, and only the fill colour tells them apart.
            // The pale ellipse that follows is a half transparent sheen near the upper left.
            FillOutlined(cr, look.features == MapLook::kTrees ? Hex(0xA8DCF5) : Hex(0x7A5FD0), 3);
            EllipsePath(cr, x - 25, y - 10, 30, 8);
            SetColour(cr, palette::kSnow, 0.5);
            cairo_fill(cr);
            break;
        case MapLook::kRidges:  // a frozen tarn with the aurora in it
            EllipsePath(cr, x, y, 84, 36);
            FillOutlined(cr, Hex(0x2B4F7E), 3);
            // The two translucent streaks are tilted in opposite directions and stay inside the
            // tarn's ellipse, so they read as reflections on its surface.
            EllipsePath(cr, x - 8, y - 6, 58, 14, -4);
            SetColour(cr, Hex(0x5FE3B0), 0.45);
            cairo_fill(cr);
            EllipsePath(cr, x + 20, y + 8, 34, 7, 6);
            SetColour(cr, Hex(0xB48CF0), 0.35);
            cairo_fill(cr);
            break;
        case MapLook::kCanyon:  // a cave mouth in a snowy hill
        case MapLook::kPeaks:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 90, y + 30);
            // The control points pull the curve up but it doesn't reach them: the hill tops out at
            // y - 37.5, not y - 60. The mouth below works the same way and peaks at y - 1.5.
            cairo_curve_to(cr, x - 70, y - 60, x + 70, y - 60, x + 90, y + 30);
            cairo_close_path(cr);
            FillOutlined(cr, look.featureShade, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 30, y + 30);
            cairo_curve_to(cr, x - 28, y - 12, x + 28, y - 12, x + 30, y + 30);
            cairo_close_path(cr);
            SetColour(cr, palette::kInk, 0.85);
            cairo_fill(cr);
            break;
    }
}

void LevelPad(cairo_t* cr, const MapLook& look, double x, double y, int number) {
    // The shadow goes down first, 4 pixels lower than the pad, so that only its lower rim shows
    // beneath the disc.
    EllipsePath(cr, x, y + 4, 26, 14);
    SetColour(cr, palette::kInk, 0.3);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 23, 0, 2 * M_PI);
    FillOutlined(cr, palette::kIce, 3);
    // The inner disc of radius 16 covers the middle of the 23 one and leaves a ring 7 pixels wide
    // around the number.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 16, 0, 2 * M_PI);
    SetColour(cr, palette::kIceDeep);
    cairo_fill(cr);
    UseTextFace(cr, 22);
    cairo_text_extents_t e;
    std::string text = std::to_string(number);
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink of the digit, not its advance width. With a width of 10 and a bearing of 2
    // the text starts at x - 7, so the ink spans x - 5 to x + 5. The y given is the baseline,
    // hence half the height below the centre.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y + e.height / 2);
    SetColour(cr, palette::kSnow);
    cairo_show_text(cr, text.c_str());
    (void)look;
}

void EntrySign(cairo_t* cr, double x, double y, bool home) {
    if (home) {  // world 1 starts at home: a small igloo
        cairo_new_path(cr);
        // Cairo's y axis points down, so the arc from pi to 2 pi is the upper half of the circle.
        // Closing the path draws the flat floor.
        cairo_arc(cr, x, y + 8, 26, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        FillOutlined(cr, palette::kSnow, 2.5);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 8, 9, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        SetColour(cr, palette::kIceDeep);
        cairo_fill(cr);
        // Two rows of snow blocks, with radii between the door's 9 and the dome's 26. The arcs
        // stop a little short of the floor at both ends.
        for (double r : {12.0, 19.0}) {
            cairo_arc(cr, x, y + 8, r, M_PI * 1.05, M_PI * 1.95);
            StrokeInk(cr, 1, palette::kSnowShade);
        }
        return;
    }
    // A post with an arrow back to the previous world.
    cairo_move_to(cr, x, y + 16);
    // The post is drawn before the board, which then covers its upper part.
    cairo_line_to(cr, x, y - 18);
    StrokeInk(cr, 4, palette::kWood);
    cairo_new_path(cr);
    // The board's tip is at the left, so the arrow points left.
    cairo_move_to(cr, x - 22, y - 14);
    cairo_line_to(cr, x - 10, y - 24);
    cairo_line_to(cr, x + 16, y - 24);
    cairo_line_to(cr, x + 16, y - 4);
    cairo_line_to(cr, x - 10, y - 4);
    cairo_close_path(cr);
    FillOutlined(cr, Shade(palette::kWood, 0.2), 2);
}

void ExitHut(cairo_t* cr, double x, double y, bool last) {
    // The shop at the end of each world; the last one flies a gold flag.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 24, y - 20, 48, 30);
    FillOutlined(cr, palette::kWood, 2.5);
    cairo_new_path(cr);
    // The eaves sit at y - 18, 2 pixels below the top of the wall, so the roof overlaps it and no
    // gap appears.
    cairo_move_to(cr, x - 30, y - 18);
    cairo_line_to(cr, x, y - 40);
    cairo_line_to(cr, x + 30, y - 18);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kSnow, 2.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 7, y - 6, 14, 16);
    SetColour(cr, palette::kGold);
    cairo_fill(cr);
    cairo_move_to(cr, x + 20, y - 28);
    cairo_line_to(cr, x + 20, y - 54);
    StrokeInk(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 21, y - 54);
    cairo_line_to(cr, x + 38, y - 48);
    cairo_line_to(cr, x + 21, y - 42);
    cairo_close_path(cr);
    FillOutlined(cr, last ? palette::kGold : palette::kScarf, 1.5);
}

// Paints from back to front: land, river, landmarks, features, trail, markers, then the caption
// band and title. Later steps cover earlier ones, so the order matters. The world must be 1 to 5,
// as it indexes the tables unchecked.
void DrawMap(cairo_t* cr, int world) {
    const MapLook& look = kLooks[world - 1];
    VerticalGradient(cr, 0, 0, 1024, 768, look.land, look.landShade);
    std::vector<P> trail = Trail(world);
    // Soft patches of shade give the land some relief.
    Scatter r(unsigned(world) * 77);
    for (int i = 0; i < 40; ++i) {
        EllipsePath(cr, r.Range(0, 1024), r.Range(0, 768), r.Range(40, 140), r.Range(20, 60));
        SetColour(cr, look.landShade, 0.35);
        cairo_fill(cr);
    }
    if (look.features == MapLook::kCanyon) {
        // A frozen river winding across the canyon floor.
        cairo_new_path(cr);
        // Steps of 8 pixels make the joined lines look like a curve. The two waves add up to at
        // most 90, so the river's centre stays between y = 470 and y = 650.
        for (int x = 0; x <= 1024; x += 8) {
            double y = 560 + 60 * std::sin(x / 150.0) + 30 * std::sin(x / 47.0);
            if (x == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 26);
        SetColour(cr, Hex(0x8FE3EA));
        cairo_stroke(cr);
    }
    // Landmarks first, well clear of the trail and the caption band.
    std::vector<P> placed;
    // Random spots are tried until two fit or 400 tries are used up, so a map may end up with
    // fewer landmarks. The limit guarantees that the loop ends.
    for (int tries = 0; tries < 400 && placed.size() < 2; ++tries) {
        double x = r.Range(110, 914), y = r.Range(150, 700);
        // The distance is taken from the landmark's centre, so 120 must also cover its own half
        // width of up to 90 pixels.
        if (DistanceToTrail(trail, x, y) < 120) continue;
        if (!placed.empty() && std::hypot(placed[0].x - x, placed[0].y - y) < 260) continue;
        placed.push_back({x, y});
        Landmark(cr, look, x, y);
    }
    // Landmarks fill the front of the list and features follow, so this count marks where one kind
    // ends and the other begins. The spacing test, the sort and the drawing loop below rely on it.
    const size_t landmarks = placed.size();
    // Features scattered where the trail and the landmarks are not.
    for (int tries = 0; tries < 900 && placed.size() < landmarks + 70; ++tries) {
        double x = r.Range(20, 1004), y = r.Range(70, 750);
        if (DistanceToTrail(trail, x, y) < 48) continue;
        bool crowded = false;
        for (size_t i = 0; i < placed.size(); ++i)
            crowded |= std::hypot(placed[i].x - x, placed[i].y - y) < (i < landmarks ? 100 : 34);
        if (crowded) continue;
        placed.push_back({x, y});
    }
    // Sorted from top to bottom so that features lower on the map, which look nearer, overlap
    // those behind them. The sort starts after the landmarks, which are already painted.
    std::sort(placed.begin() + landmarks, placed.end(), [](const P& a, const P& b) { return a.y < b.y; });
    // Sizes are drawn after the sort, so they are handed out in painting order and not in the
    // order of placement.
    for (size_t i = landmarks; i < placed.size(); ++i) Feature(cr, look, placed[i].x, placed[i].y, r.Range(18, 32));

    // The trail: a dark edge, the trail itself, then footprints.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (size_t i = 0; i < trail.size(); ++i) {
            if (i == 0) cairo_move_to(cr, trail[i].x, trail[i].y); else cairo_line_to(cr, trail[i].x, trail[i].y);
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, pass == 0 ? 22 : 16);
        SetColour(cr, pass == 0 ? Shade(look.landShade, -0.3) : look.trail);
        cairo_stroke(cr);
    }
    double walked = 0;
    for (size_t i = 1; i < trail.size(); ++i) {
        double d = std::hypot(trail[i].x - trail[i - 1].x, trail[i].y - trail[i - 1].y);
        walked += d;
        // A footprint is due when this step crossed a multiple of 18. Going from 34 to 39, d is 5
        // and the remainder 3, so one is drawn. On the next step to 44 the remainder is 8 and it
        // is skipped.
        if (std::fmod(walked, 18.0) >= d) continue;
        EllipsePath(cr, trail[i].x, trail[i].y, 2.5, 2);
        SetColour(cr, look.landShade, 0.9);
        cairo_fill(cr);
    }

    // Point 0 is the entry, points 1 to 4 are the levels and point 5 is the exit. Markers come
    // after the trail so that it runs beneath them.
    const MapPoint* pts = kMapPoints[world - 1];
    EntrySign(cr, pts[0].x, pts[0].y, world == 1);
    for (int i = 1; i <= 4; ++i) LevelPad(cr, look, pts[i].x, pts[i].y, i);
    ExitHut(cr, pts[5].x, pts[5].y, world == 5);

    // The top strip carries the game's captions; a band keeps them readable.
    cairo_rectangle(cr, 0, 0, 1024, 58);
    SetColour(cr, palette::kNight, 0.72);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 58, 1024, 3);
    SetColour(cr, palette::kIceLight);
    cairo_fill(cr);
    UseTextFace(cr, 18);
    cairo_text_extents_t e;
    cairo_text_extents(cr, look.title, &e);
    // Right aligned: after allowing for the bearing, the ink of the title ends at x = 1014
    // whatever its length.
    cairo_move_to(cr, 1014 - e.width - e.x_bearing, 758);
    // World 5's land is dark, so its title is light, while the other worlds use ink.
    SetColour(cr, world == 5 ? palette::kSnow : palette::kInk, 0.8);
    cairo_show_text(cr, look.title);
}

}  // namespace

// The world number is captured by value, since the drawing function is kept in the picture and may
// run after this call has returned.
PictureSpec WorldMapPicture(int world) {
    return MakePicture(names::WorldMap(world), 1024, 768, [world](cairo_t* cr) { DrawMap(cr, world); }, true);
}

}  // namespace assetgen
