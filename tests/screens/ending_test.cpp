/*
 * Plays the ending on the headless kit one tick at a time and compares its slides, phases, loaded
 * pictures and credits scroll with fixed expectations. The fixture's helpers carry the work: one
 * performs a single tick, the other repeats it until the credits roll, which is where the credits
 * test takes over. Time is the kit's tick count, 60 to the second, so the tests don't wait in real
 * time. The credits text itself is compared with a fixture file.
 */
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "kit_harness.h"
#include "platform/draw_context.h"
#include "screens/credits.h"
#include "screens/ending.h"

namespace {

class EndingTest : public KitTest {
protected:
    // Updates and then draws within one kit tick, and returns the code from Update. Key 0 means no
    // key; any other key is down for this tick only.
    int Step(Ending& ending, int key = 0) {
        auto update = [&] {
            const int code = ending.Update();
            ending.Draw();
            return code;
        };
        return key != 0 ? Press(key, update) : Tick(update);
    }
    // Runs the pictures; keys are pressed all along and change nothing.
    void RunPictures(Ending& ending) {
        // The limit keeps an ending that never reaches its credits from hanging the test; 23
        // seconds are 1380 ticks, well below 3000.
        for (int i = 0; i < 3000 && !ending.CreditsRolling(); ++i) {
            ASSERT_EQ(Step(ending, i % 2 == 0 ? KEY_ENTER : KEY_ESCAPE), 0);
        }
        ASSERT_TRUE(ending.CreditsRolling());
    }
};

TEST_F(EndingTest, BothVersionsEndTheirPicturesAfter23Seconds) {
    for (bool special : {false, true}) {
        Ending ending(special);
        // The kit's clock runs on from the first version to the second, so each length is measured
        // from its own start.
        const int64_t start = GameX.GetTickCount();
        RunPictures(ending);
        EXPECT_EQ(GameX.GetTickCount() - start, 23 * 60) << special;
        // Slides count from 0, so after the last picture the number equals the count of slides: 5
        // or 11.
        EXPECT_EQ(ending.Slide(), special ? 11 : 5);
        const auto& loaded = ending.LoadedPictures();
        EXPECT_EQ(loaded.size(), special ? 11u : 5u);
        EXPECT_EQ(loaded.back(), special ? names::SpecialEndingSlide(9) : names::EndingSlide(5));
    }
}

TEST_F(EndingTest, PicturesFollowTheirTimetableInOrder) {
    struct Version {
        bool special;
        // One row per slide: the seconds at which phases 0, 1 and 2 begin.
        std::vector<std::array<double, 3>> times;
        std::vector<std::string> pictures;
    };
    const Version versions[] = {
        {false,
         {{1.5, 3.0, 4.5}, {6.0, 7.5, 9.5}, {11.0, 12.5, 13.5}, {15.0, 16.5, 18.5}, {20.0, 21.5, 23.0}},
         {names::EndingSlide(1), names::EndingSlide(2), names::EndingSlide(3), names::EndingSlide(4),
          names::EndingSlide(5)}},
        {true,
         {{0.5, 1.5, 2.0}, {2.5, 3.5, 4.0}, {4.5, 5.5, 6.0}, {6.25, 6.75, 7.0}, {7.5, 8.75, 10.0},
          {10.5, 11.75, 13.0}, {13.25, 13.75, 14.0}, {14.5, 15.75, 16.0}, {16.25, 16.75, 17.0},
          {17.5, 18.75, 19.0}, {19.5, 21.25, 23.0}},
         {names::EndingSlide(1), names::EndingSlide(2), names::SpecialEndingSlide(1), names::SpecialEndingSlide(2),
          names::SpecialEndingSlide(3), names::SpecialEndingSlide(4), names::SpecialEndingSlide(5),
          names::SpecialEndingSlide(6), names::SpecialEndingSlide(7), names::SpecialEndingSlide(8),
          names::SpecialEndingSlide(9)}},
    };
    for (const Version& v : versions) {
        SCOPED_TRACE(v.special ? "special" : "normal");
        Ending ending(v.special);
        const int64_t start = GameX.GetTickCount();
        std::vector<std::array<int64_t, 3>> changes;  // tick, slide, phase
        // Taken before the first step, so that the starting state is not logged as a change.
        int slide = ending.Slide(), phase = ending.Phase();
        for (int i = 0; i < 3000 && !ending.CreditsRolling(); ++i) {
            Step(ending);
            if (ending.Slide() != slide || ending.Phase() != phase) {
                slide = ending.Slide();
                phase = ending.Phase();
                changes.push_back({GameX.GetTickCount() - start, slide, phase});
            }
        }
        // Three changes per slide, 15 or 33 in all. The assert also keeps the indexing of v.times
        // below in range.
        ASSERT_EQ(changes.size(), v.times.size() * 3);
        for (size_t i = 0; i < changes.size(); ++i) {
            const size_t s = i / 3, step = i % 3;
            SCOPED_TRACE(::testing::Message() << "slide " << s << " step " << step);
            // The times are whole quarter seconds, so the product is exact: 13.25 * 60 is 795.
            EXPECT_EQ(changes[i][0], static_cast<int64_t>(v.times[s][step] * 60));
            // Phase 2 comes together with the next slide's number. The third change of the normal
            // ending is tick 270, slide 1, phase 2.
            EXPECT_EQ(changes[i][1], static_cast<int64_t>(step == 2 ? s + 1 : s));
            EXPECT_EQ(changes[i][2], static_cast<int64_t>(step));
        }
        EXPECT_EQ(ending.LoadedPictures(), v.pictures);
    }
}

TEST_F(EndingTest, CreditsStartBlackAndEndBelowTheLastLine) {
    // The black check reads real pixels, so drawing must be on before the font is loaded and the
    // pictures run.
    backend_.SetDrawsPixels(true);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), true);
    ImageX font;
    font.Load(names::kFont, 1);
    GameX.SetFontImage(&font, 16);
    Ending ending(false);
    RunPictures(ending);
    const ImageX* screen = GameX.Screen();
    const int count = screen->GetWidth() * screen->GetHeight();
    int lit = 0;
    // 0xFF000000 is opaque black; each pixel that differs adds one.
    for (int i = 0; i < count; ++i) lit += screen->Pixels()[i] != 0xFF000000u;
    EXPECT_EQ(lit, 0);
    for (int i = 0; i < 30; ++i) Step(ending);
    lit = 0;
    for (int i = 0; i < count; ++i) lit += screen->Pixels()[i] != 0xFF000000u;
    EXPECT_GT(lit, 0);  // the first line comes up from the bottom edge

    // From here only the scroll and the returned code are checked, which needs no pixels.
    backend_.SetDrawsPixels(false);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), false);
    long previous = std::lround(ending.Scroll());
    int code = 0;
    for (int i = 0; i < 20000 && code == 0; ++i) {
        // Saved before the step, so when the loop ends it holds the last position at which the
        // credits were still running. The checks below thus pin the end to the first tick whose
        // rounded scroll is under -4992, even with Enter pressed on each tick.
        previous = std::lround(ending.Scroll());
        code = Step(ending, KEY_ENTER);
        if (code == 0) {
            ASSERT_GE(std::lround(ending.Scroll()), -4992);
        }
    }
    EXPECT_EQ(code, ACTION_TITLE);
    EXPECT_LT(std::lround(ending.Scroll()), -4992);
    EXPECT_GE(previous, -4992);
    // The font is a local image, so the kit must let go of its address before the test returns.
    GameX.SetFontImage(nullptr, 16);
}

TEST(Credits, MatchTheExpectedFileByteForByte) {
    // Binary mode keeps line endings as they are in the file, which must have a newline after
    // every line, the last included.
    std::ifstream in(std::string(SKIVVLE_TEST_FIXTURES) + "/credits.txt", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string actual;
    for (const std::string& line : CreditsLines()) actual += line + "\n";
    EXPECT_EQ(CreditsLines().size(), 96u);
    EXPECT_EQ(actual, expected);
}

}  // namespace
