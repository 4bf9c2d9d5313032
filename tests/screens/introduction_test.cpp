/*
 * Runs the introduction from its first tick to its end on the headless kit, logs each change of
 * slide or phase with its tick, and holds the log against a timetable in seconds. It also checks
 * the order of loaded pictures and that a key press ends the introduction at once.
 */
#include <vector>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "kit_harness.h"
#include "screens/introduction.h"

namespace {

class IntroductionTest : public KitTest {
protected:
    int Step() {
        return Tick([&] {
            const int code = intro.Update();
            intro.Draw();
            return code;
        });
    }
    // A fresh one for each test, built after the base class has set up the kit.
    Introduction intro;
};

TEST_F(IntroductionTest, AKeyOnTheFirstFrameEndsIt) {
    EXPECT_EQ(Press(KEY_SPACE, [&] { return intro.Update(); }), ACTION_INTRO_DONE);
}

TEST_F(IntroductionTest, PhasesFollowTheTimetableAndEachPictureLoadsOnce) {
    struct Change {
        int64_t tick;
        int slide;
        int phase;
    };
    std::vector<Change> changes;
    int phase = intro.Phase();
    int slide = intro.Slide();
    int code = 0;
    // The limit stops an introduction that never ends; the expected end, 104 * 60 = 6240, lies
    // below it.
    while (code == 0 && GameX.GetTickCount() < 7000) {
        code = Step();
        if (intro.Phase() != phase || intro.Slide() != slide) {
            phase = intro.Phase();
            slide = intro.Slide();
            changes.push_back({GameX.GetTickCount(), slide, phase});
        }
    }
    EXPECT_EQ(code, ACTION_INTRO_DONE);
    EXPECT_EQ(GameX.GetTickCount(), 104 * 60);
    // Makes sure the entries read one by one below exist.
    ASSERT_GE(changes.size(), 4u);
    // Slide 0: shown at 4 s, fading out at 5.5 s, slide 1 from 7.5 s.
    EXPECT_EQ(changes[0].tick, 240);
    EXPECT_EQ(changes[0].phase, 0);
    EXPECT_EQ(changes[1].tick, 330);
    EXPECT_EQ(changes[1].phase, 1);
    EXPECT_EQ(changes[2].tick, 450);
    EXPECT_EQ(changes[2].slide, 1);
    EXPECT_EQ(changes[2].phase, 2);
    EXPECT_EQ(changes.size(), 20u * 3u);
    // Every slide: shown at t0, fading out from t1, the next one fading in from t2.
    const double times[20][3] = {
        {4.0, 5.5, 7.5},     {9.0, 11.0, 13.0},   {15.0, 16.5, 18.5},  {20.5, 22.0, 23.5},  {25.0, 27.0, 28.5},
        {30.0, 32.0, 33.5},  {34.0, 35.5, 37.0},  {39.5, 41.5, 43.75}, {46.0, 48.0, 50.0},  {52.0, 53.75, 55.5},
        {56.75, 58.25, 59.5}, {61.0, 63.0, 64.5}, {66.0, 68.0, 69.5},  {71.0, 73.0, 74.5},  {76.0, 78.0, 79.5},
        {81.0, 83.0, 84.5},  {86.0, 88.0, 89.5},  {90.25, 91.75, 92.5}, {93.25, 94.75, 95.5}, {98.0, 100.0, 104.0},
    };
    // The count check above does not stop the test, so the loop is bounded by both the log and the
    // 60 table entries.
    for (size_t i = 0; i < changes.size() && i < 60; ++i) {
        const int s = static_cast<int>(i / 3), step = static_cast<int>(i % 3);
        SCOPED_TRACE(::testing::Message() << "slide " << s << " step " << step);
        EXPECT_EQ(changes[i].tick, static_cast<int64_t>(times[s][step] * 60));
        // The third step already carries the next slide's number: for slide 0 it is tick 450 with
        // slide 1.
        EXPECT_EQ(changes[i].slide, step == 2 ? s + 1 : s);
        EXPECT_EQ(changes[i].phase, step == 0 ? 0 : step == 1 ? 1 : 2);
    }

    std::vector<std::string> expected;
    // Equal lists mean that all 20 pictures were loaded in order, none of them twice.
    for (int i = 0; i < 20; ++i) expected.push_back(names::IntroSlide(i));
    EXPECT_EQ(intro.LoadedPictures(), expected);
}

}  // namespace
