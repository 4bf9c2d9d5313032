#include <gtest/gtest.h>

#include "platform/sdl_backend.h"

namespace {

TEST(Letterbox, WholeScalesWhenTheyFillTheWindowElseSmoothFit) {
    struct Case {
        int w, h;
        SdlBackend::Rect expected;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768, true}},
        {2048, 1536, {0, 0, 2048, 1536, true}},
        {1100, 800, {38, 16, 1024, 768, true}},     // a little larger: crisp, small border
        {1920, 1080, {240, 0, 1440, 1080, false}},  // full screen: fills the height
        {800, 600, {0, 0, 800, 600, false}},        // smaller than the game
        {1024, 1000, {0, 116, 1024, 768, true}},
        {0, 0, {0, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SdlBackend::Rect r = SdlBackend::Letterbox(c.w, c.h, 1024, 768);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_EQ(r.integerScale, c.expected.integerScale);
    }
}

TEST(Letterbox, WindowPointsMapBackToGamePixels) {
    SdlBackend::Rect box = SdlBackend::Letterbox(1920, 1080, 1024, 768);  // 1440 x 1080 at x 240
    const int cases[][4] = {
        {240, 0, 0, 0},        {1679, 1079, 1023, 767}, {960, 540, 512, 384},
        {0, 0, 0, 0},          {1919, 500, 1023, 355},  {-50, 2000, 0, 767},
    };
    for (const auto& c : cases) {
        int gx, gy;
        SdlBackend::WindowToGame(box, 1024, 768, c[0], c[1], gx, gy);
        EXPECT_EQ(gx, c[2]) << c[0] << "," << c[1];
        EXPECT_EQ(gy, c[3]) << c[0] << "," << c[1];
    }
}

}  // namespace
