// Each screen's buttons must sit inside the click areas the screens use; the
// areas below are the game's, written out here independently of the art.
#include "interface_pictures.h"
#include "picture_probe.h"
#include "world_pictures.h"

#include <gtest/gtest.h>

using namespace assetgen;
using Rect = Probe::Rect;

namespace {

bool ButtonFace(Rgba c) { return c.a > 200 && c.g >= 125 && c.b >= 170 && c.r < 200; }

bool Inside(const Rect& r, int x, int y, int margin = 0) {
    return x >= r.x0 - margin && x <= r.x1 + margin && y >= r.y0 - margin && y <= r.y1 + margin;
}

// Every click area shows button face just inside its left and right ends, and
// no button face just outside it (unless that point is another button's).
void ExpectButtonsOnAreas(const Probe& screen, const std::vector<Rect>& areas, const std::string& name) {
    for (const Rect& a : areas) {
        int y = a.y0 + (a.y1 - a.y0) * 7 / 10;
        EXPECT_TRUE(ButtonFace(screen.At(a.x0 + 7, y))) << name << " area at " << a.x0 << "," << a.y0 << " left";
        EXPECT_TRUE(ButtonFace(screen.At(a.x1 - 7, y))) << name << " area at " << a.x0 << "," << a.y0 << " right";
        int cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
        const int outside[4][2] = {{a.x0 - 4, cy}, {a.x1 + 4, cy}, {cx, a.y0 - 4}, {cx, a.y1 + 4}};
        for (const auto& p : outside) {
            bool other = false;
            for (const Rect& b : areas) other |= Inside(b, p[0], p[1], 1);
            if (other) continue;
            EXPECT_FALSE(ButtonFace(screen.At(p[0], p[1])))
                << name << ": button face outside its area at " << p[0] << "," << p[1];
        }
    }
    screen.Review(name, areas);
}

}  // namespace

TEST(ScreenLayout, TitleButtonsFillTheTitleClickAreas) {
    Probe screen(TitleScreen());
    ExpectButtonsOnAreas(screen, {{581, 381, 939, 429}, {581, 451, 793, 524}, {581, 546, 859, 604}, {581, 606, 769, 674}},
                         "title");
    // A click at x 580 or less does nothing: nothing there may look like a button.
    for (int y = 381; y <= 674; y += 7) EXPECT_FALSE(ButtonFace(screen.At(575, y))) << y;
}

TEST(ScreenLayout, PauseMenusShowFiveButtonsAtTheirRanges) {
    // Drawn centred on (512, 384); the menu's bounds are strict.
    std::vector<Rect> areas;
    const int ranges[5][2] = {{-140, -96}, {-81, -37}, {-22, 22}, {37, 81}, {96, 140}};
    for (const auto& r : ranges) areas.push_back({373, 384 + r[0] + 1, 651, 384 + r[1] - 1});
    for (const PictureSpec& menu : {LevelMenu(), WorldMenu()}) {
        Probe screen(1024, 768);
        screen.Place(menu, 512 - menu.width / 2, 384 - menu.height / 2);
        ExpectButtonsOnAreas(screen, areas, menu.name == LevelMenu().name ? "level_menu" : "world_menu");
    }
}

TEST(ScreenLayout, OptionsPanelButtonsAndKeyBoxesAtTheirClickAreas) {
    Probe screen(1024, 768);
    screen.Place(OptionsPanel(), 112, 84);
    ExpectButtonsOnAreas(screen, {{146, 621, 421, 668}, {601, 621, 875, 668}}, "options");
    // The small key boxes: clickable for y strictly between the row's y and y + 27.
    std::vector<Rect> boxes;
    for (int rowY : {156, 191, 228, 264, 299, 335}) {
        boxes.push_back({788, rowY + 1, 806, rowY + 26});
        EXPECT_TRUE(ButtonFace(screen.At(797, rowY + 14))) << "key box of row " << rowY;
        EXPECT_FALSE(ButtonFace(screen.At(797, rowY - 4))) << "above the key box of row " << rowY;
    }
    // The key names are written from x 811: the panel must reach past the longest ones.
    EXPECT_GE(112 + OptionsPanel().width, 811 + 150);
    screen.Review("options_keys", boxes);
}

TEST(ScreenLayout, SaveScreenSlotsAndButtons) {
    Probe screen(SaveScreen());
    ExpectButtonsOnAreas(screen, {{251, 671, 399, 749}, {551, 671, 699, 749}}, "save");
    // Each slot's click area lies on its panel, corners included.
    for (int i = 0; i < 4; ++i) {
        int y0 = 121 + 100 * i, y1 = 209 + 100 * i;
        for (int x : {88, 882})
            for (int y : {y0 + 2, y1 - 2}) {
                Rgba c = screen.At(x, y);
                EXPECT_TRUE(c.b > c.r + 40 && c.g < 120) << "slot " << i << " at " << x << "," << y;
            }
    }
}

TEST(ScreenLayout, LoadTitleBlendsIntoTheSaveScreen) {
    // Drawn at (410, 30) over the save screen: its border must match what it covers.
    Probe save(SaveScreen()), load(LoadTitle());
    int worst = 0;
    for (int x = 0; x < load.Width(); ++x)
        for (int y : {0, load.Height() - 1}) {
            Rgba a = load.At(x, y), b = save.At(410 + x, 30 + y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2);
}

TEST(WorldMaps, EveryLevelPointHasItsMarkerAtTheGameCoordinates) {
    const int points[5][4][2] = {{{339, 265}, {337, 448}, {656, 298}, {775, 614}},
                                 {{245, 160}, {542, 236}, {362, 366}, {691, 489}},
                                 {{177, 223}, {315, 242}, {500, 353}, {837, 397}},
                                 {{466, 591}, {714, 487}, {311, 362}, {779, 300}},
                                 {{447, 588}, {703, 520}, {263, 367}, {381, 266}}};
    for (int w = 1; w <= 5; ++w) {
        Probe map(WorldMapPicture(w));
        std::vector<Rect> marks;
        for (const auto& p : points[w - 1]) {
            // The marker's dark centre disc, below its number.
            Rgba c = map.At(p[0], p[1] + 12);
            EXPECT_TRUE(c.b > 100 && c.r < 60) << "world " << w << " point " << p[0] << "," << p[1];
            marks.push_back({p[0] - 24, p[1] - 24, p[0] + 24, p[1] + 24});
        }
        map.Review("world" + std::to_string(w), marks);
    }
}
