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

    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(names::IntroSlide(i));
    EXPECT_EQ(intro.LoadedPictures(), expected);
}

}  // namespace
