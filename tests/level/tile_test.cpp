// Tiles: passability by kind and point, and the break and crumble timelines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "common/shared_resources.h"
#include "level/tile.h"
#include "level_harness.h"

namespace {

// The tile stands at 5,7 rather than at 0,0, so a check that confuses world positions with offsets
// inside the tile, or x with y, gives a wrong answer.
Tile tileOf(uint8_t kind, int counter = 0) {
    Tile t;
    t.x = 5;
    t.y = 7;
    t.kind = kind;
    t.counter = counter;
    return t;
}

TEST(Tile, PassabilityByKindPointAndMotion) {
    struct Case {
        uint8_t kind;
        float u, v, dx, dy;
        bool passable;
    };
    // u and v are offsets from the tile's upper left corner. The rows sit in pairs on either side
    // of an edge: kind 16 at u 0.4 is solid at v 0.55 and open at 0.65, around the diagonal v = 1
    // - u = 0.6. Kinds from 132 up also depend on motion: 132 blocks at its top edge when moving
    // down or at rest and lets upward motion through, while 140 and 160 let a point at rest
    // through.
    const Case cases[] = {
        {1, 0.5f, 0.5f, 0, 0, true},       {3, 0.5f, 0.5f, 0, 0, true},
        {0, 0.5f, 0.5f, 0, 0, false},      {2, 0.5f, 0.5f, 0, 0, false},
        {4, 0.5f, 0.5f, 0, 0, false},      {8, 0.5f, 0.5f, 0, 0, false},
        {16, 0.4f, 0.55f, 0, 0, false},    {16, 0.4f, 0.65f, 0, 0, true},
        {20, 0.0f, 0.0f, 0, 0, true},      {24, 0.0f, 0.0f, 0, 0, true},
        {28, 0.6f, 0.55f, 0, 0, false},    {28, 0.6f, 0.65f, 0, 0, true},
        {132, 0.5f, 0.0f, 0, 0.1f, false}, {132, 0.5f, 0.0f, 0, 0, false},
        {132, 0.5f, 0.0f, 0, -0.1f, true}, {132, 0.5f, 0.01f, 0, 0.1f, true},
        {136, 0.5f, 0.95f, 0, -0.1f, false}, {136, 0.5f, 0.94f, 0, -0.1f, true},
        {136, 0.5f, 0.99f, 0, 0.1f, true}, {140, 0.96f, 0.5f, -0.1f, 0, false},
        {140, 0.95f, 0.5f, -0.1f, 0, true}, {140, 0.99f, 0.5f, 0, 0, true},
        {160, -0.01f, 0.5f, 0.1f, 0, false}, {160, 0.0f, 0.5f, 0.1f, 0, true},
        {160, -0.01f, 0.5f, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Tile t = tileOf(c.kind);
        EXPECT_EQ(tilePassable(t, t.x + c.u, t.y + c.v, c.dx, c.dy), c.passable)
            << "kind " << int(c.kind) << " at " << c.u << "," << c.v << " moving " << c.dx << "," << c.dy;
    }
}

TEST(Tile, FrontTilesAreSolidOnesAndSlopes) {
    // 17 is odd like the open kinds 1 and 3, yet still counts as a front tile, so the low bit
    // alone does not decide.
    for (int kind : {0, 16, 20, 24, 28, 17}) EXPECT_TRUE(isFrontTile(tileOf(uint8_t(kind)))) << kind;
    for (int kind : {1, 2, 4, 132, 136, 140, 160}) EXPECT_FALSE(isFrontTile(tileOf(uint8_t(kind)))) << kind;
}

// A short WAV in a data folder of its own, loaded as the shared break and
// crumble sounds, so a test sees on which step each one starts.
class TileSounds : public ::testing::Test {
protected:
    // The order matters: the WAV must be on disk and the session must point at its folder before
    // the two loads can find it. Both sounds use the same file, which is enough because each
    // timeline watches just one of them.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / "skivvle-tile-sounds";
        std::filesystem::create_directories(folder_ / "SFX");
        writeSilentWav(folder_ / "SFX" / "click.wav", 1);
        kit_ = std::make_unique<KitSession>(false, folder_.string());
        Shared()->crumble.Load("SFX\\click.wav");
        Shared()->blockBreak.Load("SFX\\click.wav");
        level = loadedLevel(*kit_, plainMap(3, 3));
    }
    // Taken down in reverse: the level goes before the session it was loaded in, and the folder
    // last, once nothing made from it is left.
    void TearDown() override {
        level.reset();
        kit_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    std::unique_ptr<KitSession> kit_;
    std::unique_ptr<Level> level;  // plays the blocks' sounds
};

// The three timelines in one table: after step n (1 = the hit), the
// counter, the frame drawn, whether the sound started on that step, and
// whether the block is gone (passable, no picture). Numbers worked out by hand.
TEST_F(TileSounds, BreakAndCrumbleTimelines) {
    enum Timeline { CRUMBLE, BREAK_SIDE, BREAK_POGO };
    struct Row {
        Timeline timeline;
        int step, counter, frame;
        bool soundStarts, gone;
    };
    // While the counter is above zero, the crumble frames fit (30 - counter) / 3 rounded down: 27
    // gives 1 and 1 gives 9. The break frames fit (24 - counter) / 4, held at 0 above 24: 20 gives
    // 1 and 1 gives 5. A side hit spends eleven steps before the counter reaches 23 and the sound
    // starts; a pogo hit lands on 23 at once, so it ends eleven steps sooner.
    const Row rows[] = {
        {CRUMBLE, 1, 29, 0, true, false},      {CRUMBLE, 2, 28, 0, false, false},
        {CRUMBLE, 3, 27, 1, false, false},     {CRUMBLE, 5, 25, 1, false, false},
        {CRUMBLE, 6, 24, 2, false, false},     {CRUMBLE, 29, 1, 9, false, false},
        {CRUMBLE, 30, 0, 0, false, true},
        {BREAK_SIDE, 1, 34, 0, false, false},  {BREAK_SIDE, 11, 24, 0, false, false},
        {BREAK_SIDE, 12, 23, 0, true, false},  {BREAK_SIDE, 15, 20, 1, false, false},
        {BREAK_SIDE, 16, 19, 1, false, false}, {BREAK_SIDE, 34, 1, 5, false, false},
        {BREAK_SIDE, 35, 0, 0, false, true},
        {BREAK_POGO, 1, 23, 0, true, false},   {BREAK_POGO, 5, 19, 1, false, false},
        {BREAK_POGO, 23, 1, 5, false, false},  {BREAK_POGO, 24, 0, 0, false, true},
    };
    for (Timeline timeline : {CRUMBLE, BREAK_SIDE, BREAK_POGO}) {
        // Both break timelines use the same sound, and this loop never ticks the session. Without
        // the stop, a sound still playing from the side hit would hide the start of the pogo one.
        Shared()->crumble.Stop();
        Shared()->blockBreak.Stop();
        Tile t = timeline == CRUMBLE ? tileOf(KIND_CRUMBLING, CRUMBLE_TICKS) : tileOf(KIND_BREAKABLE, BREAK_TICKS);
        t.blockImage = &Shared()->cursor;  // any picture: only compared
        SoundX& sound = timeline == CRUMBLE ? Shared()->crumble : Shared()->blockBreak;
        int soundStep = 0;
        int goneStep = 0;
        // The longest timeline takes 35 steps, so 40 leaves room for it and still ends the loop if
        // the block never goes.
        for (int step = 1; step <= 40 && goneStep == 0; ++step) {
            bool starts;
            if (timeline == CRUMBLE) {
                starts = level->crumble(t);
            } else {
                // Only the first step carries a real angle, and -90 picks the short timeline.
                // Later steps pass -1, which must not replace the stored angle, as the hitAngle
                // check after the loop shows.
                starts = level->breakBlock(t, step > 1 ? -1 : timeline == BREAK_POGO ? -90 : 180);
            }
            // This must come before soundStep is updated below, because a zero there is what marks
            // the sound as not heard until now.
            EXPECT_EQ(starts, sound.IsPlaying() && soundStep == 0) << timeline << " step " << step;
            if (soundStep == 0 && sound.IsPlaying()) soundStep = step;
            if (t.kind == KIND_PASSABLE) goneStep = step;
            // Checked on every step, not just those in the table: the picture has to go on the
            // same step as the kind changes.
            EXPECT_EQ(t.blockImage == nullptr, t.kind == KIND_PASSABLE);
            for (const Row& r : rows) {
                if (r.timeline != timeline || r.step != step) continue;
                EXPECT_EQ(t.counter, r.counter) << timeline << " step " << step;
                EXPECT_EQ(t.frame, r.frame) << timeline << " step " << step;
                EXPECT_EQ(soundStep == step, r.soundStarts) << timeline << " step " << step;
                EXPECT_EQ(t.kind == KIND_PASSABLE, r.gone) << timeline << " step " << step;
            }
        }
        EXPECT_NE(soundStep, 0) << timeline;
        EXPECT_TRUE(t.triggered);
        EXPECT_EQ(t.hitAngle, timeline == BREAK_POGO ? -90 : timeline == BREAK_SIDE ? 180 : 0);
    }
}

TEST(Tile, BreakStepIgnoresOtherKinds) {
    // 130 is 2 with the 128 bit added, so a match on the low bits alone would wrongly start a
    // break here.
    for (int kind : {0, 1, 3, 4, 16, 130}) {
        Tile t = tileOf(uint8_t(kind), 35);
        breakStep(t, 0);
        EXPECT_EQ(t.counter, 35) << kind;
        EXPECT_FALSE(t.triggered) << kind;
        EXPECT_EQ(t.kind, kind);
    }
}

}  // namespace
