#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "kit_harness.h"
#include "platform/draw_context.h"
#include "screens/credits.h"
#include "screens/ending.h"

namespace {

class EndingTest : public KitTest {
protected:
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
        for (int i = 0; i < 3000 && !ending.CreditsRolling(); ++i) {
            ASSERT_EQ(Step(ending, i % 2 == 0 ? KEY_ENTER : KEY_ESCAPE), 0);
        }
        ASSERT_TRUE(ending.CreditsRolling());
    }
};

TEST_F(EndingTest, BothVersionsEndTheirPicturesAfter23Seconds) {
    for (bool special : {false, true}) {
        Ending ending(special);
        const int64_t start = GameX.GetTickCount();
        RunPictures(ending);
        EXPECT_EQ(GameX.GetTickCount() - start, 23 * 60) << special;
        EXPECT_EQ(ending.Slide(), special ? 11 : 5);
        const auto& loaded = ending.LoadedPictures();
        EXPECT_EQ(loaded.size(), special ? 11u : 5u);
        EXPECT_EQ(loaded.back(), special ? names::SpecialEndingSlide(9) : names::EndingSlide(5));
    }
}

TEST_F(EndingTest, CreditsStartBlackAndEndBelowTheLastLine) {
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
    for (int i = 0; i < count; ++i) lit += screen->Pixels()[i] != 0xFF000000u;
    EXPECT_EQ(lit, 0);
    for (int i = 0; i < 30; ++i) Step(ending);
    lit = 0;
    for (int i = 0; i < count; ++i) lit += screen->Pixels()[i] != 0xFF000000u;
    EXPECT_GT(lit, 0);  // the first line comes up from the bottom edge

    backend_.SetDrawsPixels(false);
    InitDrawing(GameX.GetWidth(), GameX.GetHeight(), false);
    long previous = std::lround(ending.Scroll());
    int code = 0;
    for (int i = 0; i < 20000 && code == 0; ++i) {
        previous = std::lround(ending.Scroll());
        code = Step(ending, KEY_ENTER);
        if (code == 0) {
            ASSERT_GE(std::lround(ending.Scroll()), -4992);
        }
    }
    EXPECT_EQ(code, ACTION_TITLE);
    EXPECT_LT(std::lround(ending.Scroll()), -4992);
    EXPECT_GE(previous, -4992);
    GameX.SetFontImage(nullptr, 16);
}

TEST(Credits, MatchTheExpectedFileByteForByte) {
    std::ifstream in(std::string(SKIVVLE_TEST_FIXTURES) + "/credits.txt", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string actual;
    for (const std::string& line : CreditsLines()) actual += line + "\n";
    EXPECT_EQ(CreditsLines().size(), 96u);
    EXPECT_EQ(actual, expected);
}

}  // namespace
