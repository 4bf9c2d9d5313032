// Which animation and frame the penguin shows, tick by tick.
#include <gtest/gtest.h>

#include "player_world.h"
#include "platform/draw_context.h"

namespace {

// The field packs two numbers: the animation in the thousands and the tick within it below that,
// so 11024 is animation 11 at tick 24.
int Anim(const Player& p) { return p.animation / 1000; }
// At 15 ticks a frame, tick 104 is frame 6 and tick 105 is frame 7.
int Frame(const Player& p) { return (p.animation % 1000) / p.ticksPerFrame[Anim(p)]; }

const std::vector<std::string> kRoom = {std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                                        std::string(40, '.'), std::string(40, '#')};

}  // namespace

TEST(PlayerAnimation, StandingCycle) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    std::vector<int> frames;
    // Each step advances the animation before the sample is taken, so frames[i] belongs to tick i
    // + 1. The sample at index 105 is back at tick 0.
    for (int i = 0; i < 122; ++i) {
        StepAnimation(*w.player);
        frames.push_back(Frame(*w.player));
    }
    // frames 0..6 for 15 ticks each, frame 7 for one tick, then again
    EXPECT_EQ(frames[0], 0);  // t 1
    EXPECT_EQ(frames[13], 0);  // t 14
    EXPECT_EQ(frames[14], 1);  // t 15
    EXPECT_EQ(frames[104], 7);  // t 105
    EXPECT_EQ(frames[105], 0) << "restarts after one tick of frame 7";
}

TEST(PlayerAnimation, JumpShowsRisingThenInTheAir) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = 0;
    std::vector<int> anims;
    // Space is held for all 30 ticks. The change from animation 3 to 4 must fall after index 12
    // and by index 15; the exact tick is left open.
    for (int i = 0; i < 30; ++i) {
        w.Tick({KEY_SPACE});
        anims.push_back(Anim(*w.player));
    }
    EXPECT_EQ(anims[0], 3);
    EXPECT_EQ(anims[12], 3);
    EXPECT_EQ(anims[15], 4) << "after the lift the in-the-air animation shows";
}

TEST(PlayerAnimation, SwingLocksTwentyFiveTicks) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = 0;
    w.Tick({KEY_Z});
    ASSERT_EQ(Anim(*w.player), 11);
    // Starts at 1 for the tick that began the swing and also counts the tick that ends the loop:
    // 25 + 1 + 1 = 27. Right is held to show that running has to wait. The limit of 60 ends the
    // loop should the swing never finish.
    int locked = 1;
    while (Anim(*w.player) == 11 && locked < 60) {
        w.Tick({KEY_RIGHT});
        ++locked;
    }
    EXPECT_EQ(locked, 27) << "t 0..24 locked, one restart tick, then the running choice";
    EXPECT_EQ(Anim(*w.player), 1);
}

TEST(PlayerAnimation, WallJumpFlipRunsThirtyFourTicks) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = ST_AIRBORNE | ST_WALL_JUMP;
    StepAnimation(*w.player);
    ASSERT_EQ(w.player->animation, 9000);
    w.player->stateFlags = 0;  // landed at once: the flip still plays out
    // Starts at 1 for the step above and counts the step that leaves the flip: 34 + 1 + 1 = 36.
    int ticks = 1;
    while (Anim(*w.player) == 9 && ticks < 100) {
        StepAnimation(*w.player);
        ++ticks;
    }
    EXPECT_EQ(ticks, 36) << "t 0..33 of the flip, one restart tick, then the next choice";
}

TEST(PlayerAnimation, UmbrellaOpensThenSways) {
    PlayerWorld w(kRoom, 1);
    w.Place(5, 0);
    w.player->stateFlags = ST_AIRBORNE | ST_FLOATING;
    int opening = 0;
    while (Anim(*w.player) != 5 && opening < 100) {
        StepAnimation(*w.player);
        ++opening;
    }
    EXPECT_EQ(opening, 37) << "36 ticks of opening, then the sway";
    EXPECT_FLOAT_EQ(w.player->angle, 0);
    // The angle grows by 3 degrees a tick, and the frame follows its sine instead of the elapsed
    // ticks; 57.29578 turns degrees into radians. At 9 degrees 0.156 x 12.9 = 2.02, so t is 2 and
    // the frame is 0. The largest t is 12, which gives frame 4.
    for (float angle : {3.0f, 6.0f, 9.0f}) {
        StepAnimation(*w.player);
        EXPECT_FLOAT_EQ(w.player->angle, angle);
        const int t = static_cast<int>(std::trunc(std::fabs(std::sin(angle / 57.29578f)) * 12.9f));
        EXPECT_EQ(Frame(*w.player), t / 3);
    }
}

TEST(PlayerAnimation, DizzyLoopsFromFrameSix) {
    PlayerWorld w(kRoom);
    w.Place(5, 3);
    w.player->stateFlags = ST_STUNNED;
    std::vector<int> frames;
    for (int i = 0; i < 100; ++i) {
        StepAnimation(*w.player);
        frames.push_back(Frame(*w.player));
    }
    EXPECT_EQ(Anim(*w.player), 10);
    EXPECT_EQ(frames[0], 0);
    // The first 50 samples leave room for frames 0 to 5, which play once. After that a minimum of
    // 6 shows that the loop does not go back to the start.
    EXPECT_EQ(*std::min_element(frames.begin() + 50, frames.end()), 6);
    EXPECT_EQ(*std::max_element(frames.begin() + 50, frames.end()), 11);
}

TEST(PlayerAnimation, HangingFramesFollowTheSwing) {
    PlayerWorld w(kRoom, 2);
    w.Place(5, 1);
    w.player->stateFlags = ST_AIRBORNE | ST_GRAPPLING;
    // The frame depends on the swing angle, and the step moves the angle before it picks the
    // frame. Setting the angle directly therefore reaches a given frame in one step, without
    // swinging there.
    w.player->angle = -91;  // the next step reaches -85
    w.player->swingForward = true;
    StepAnimation(*w.player);
    EXPECT_EQ(Anim(*w.player), 7);
    EXPECT_EQ(Frame(*w.player), 2);
    w.player->angle = 84;
    StepAnimation(*w.player);
    EXPECT_EQ(Frame(*w.player), 5);
}

TEST(PlayerAnimation, DrawingAStripThatFailedToLoadDrawsNothing) {
    PlayerWorld w(kRoom);
    // Default pictures have no size, like a strip that did not load. The test passes if DrawPlayer
    // returns without dividing by that size.
    ImageX empty[kPlayerAnimations];
    w.player->images = empty;
    DrawPlayer(w.player, 100, 100);  // a 0 x 0 picture: no division, no draw
    SUCCEED();
}

namespace {

// Picture a holds two cells one above the other: frame 0 red on its left
// half and blue on its right, frame 1 green.
void MakeStrip(ImageX& image, int cw, int ch) {
    // The two halves of frame 0 tell a mirrored picture from a plain one: red at the left edge
    // means drawn as stored, blue means mirrored. Green means that the second cell was picked.
    std::vector<uint32_t> px(size_t(cw) * ch * 2);
    for (int y = 0; y < 2 * ch; ++y)
        for (int x = 0; x < cw; ++x)
            px[size_t(y) * cw + x] = y >= ch ? 0xFF00FF00u : x < cw / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    image.SetPixels(cw, 2 * ch, std::move(px));
}

struct Drawn {
    // The minimums start beyond any frame size used here and the maximums below 0, so the first
    // drawn pixel replaces all four. If nothing was drawn, right stays -1.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
    uint32_t leftColour = 0;                                       // at the left edge, mid-height
};

Drawn Extent(const ImageX& frame) {
    Drawn d;
    // The comparison below masks off alpha, because the black background is opaque. A pixel counts
    // as drawn if it has any colour, so a black part of a picture would not be found.
    const uint32_t* px = frame.Pixels();
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
            if ((px[y * frame.GetWidth() + x] & 0xFFFFFFu) != 0) {
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    // With nothing drawn, left and top still hold their huge starting values and must not be used
    // as an index.
    if (d.right >= 0) d.leftColour = px[((d.top + d.bottom) / 2) * frame.GetWidth() + d.left];
    return d;
}

}  // namespace

TEST(PlayerAnimation, DrawnCellMirrorAndStretchRectangle) {
    // The stretched pictures are not centred on the 64-pixel square at 60. Animation 5 runs from
    // 40 to 128 facing right and from 57 to 145 facing left, 88 wide both times, so facing changes
    // the place as well as the mirroring. Animation 8 keeps its place.
    constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
    struct Case {
        int animation, frame, facing;
        int left, top, right, bottom;  // the rectangle drawn into, right and bottom exclusive
        uint32_t leftColour;
    };
    // Drawn at (60, 40); cell sizes: 2, 5 and 7 stretch to 88 x 84, 8 to 78 x 64.
    const Case cases[] = {
        {0, 0, 1, 60, 40, 124, 104, kRed},
        {0, 0, -1, 60, 40, 124, 104, kBlue},
        {6, 0, -1, 60, 40, 124, 104, kBlue},  // the pogo is mirrored facing left
        {6, 1, 1, 60, 40, 124, 104, kGreen},  // the next cell lies below when the picture is one cell wide
        {12, 0, 1, 60, 40, 124, 104, kBlue},  // the one animation drawn the other way round
        {12, 0, -1, 60, 40, 124, 104, kRed},
        {5, 0, 1, 40, 30, 128, 114, kRed},
        {5, 0, -1, 57, 30, 145, 114, kBlue},
        {7, 0, -1, 57, 30, 145, 114, kBlue},
        {2, 0, 1, 40, 30, 128, 114, kRed},
        {8, 0, 1, 50, 40, 128, 104, kRed},
        {8, 0, -1, 50, 40, 128, 104, kBlue},
    };
    // Sizes of the source cells, while the rectangles above are the targets: animation 0 goes from
    // 128 to 64, animation 5 from 192 x 192 to 88 x 84, and animation 12 keeps its 64.
    constexpr int kCell[kPlayerAnimations][2] = {{128, 128}, {128, 128}, {128, 128}, {128, 128}, {128, 128},
                                                 {192, 192}, {128, 128}, {192, 192}, {154, 128}, {128, 128},
                                                 {150, 150}, {250, 250}, {64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "animation " << c.animation << " frame " << c.frame << " facing "
                                          << c.facing);
        PlayerWorld w(kRoom);
        w.backend_.SetDrawsPixels(true);
        // Large enough that no rectangle is clipped, since they reach 145 across and 114 down.
        // Each case starts a new black frame, so nothing from the previous one is measured.
        InitDrawing(200, 140, true);
        ImageX strips[kPlayerAnimations];
        MakeStrip(strips[c.animation], kCell[c.animation][0], kCell[c.animation][1]);
        w.player->images = strips;
        w.player->facing = static_cast<int16_t>(c.facing);
        // The reverse of Frame(): the first tick at which the wanted frame shows.
        w.player->animation = c.animation * 1000 + c.frame * w.player->ticksPerFrame[c.animation];
        DrawPlayer(w.player, 60, 40);
        const Drawn d = Extent(*GameX.Screen());
        // These are EXPECT checks because a failing ASSERT would leave the test before
        // ShutdownDrawing. Extent gives inclusive edges, hence the - 1 for right and bottom.
        EXPECT_EQ(d.left, c.left);
        EXPECT_EQ(d.top, c.top);
        EXPECT_EQ(d.right, c.right - 1);
        EXPECT_EQ(d.bottom, c.bottom - 1);
        EXPECT_EQ(d.leftColour, c.leftColour);
        ShutdownDrawing();
    }
}

TEST(PlayerAnimation, LeaningOnASlopeShiftsTheDrawing) {
    // Turned by tilt x 45 degrees about the centre; past a quarter the picture
    // moves 7 pixels up and toward the slope's low side.
    struct Case {
        float tilt;
        int dx, dy;
    };
    // -0.25 is still unshifted and -0.26 is not, so the limit itself belongs to the unshifted
    // side. At -1.0 the shift is the same 7 pixels, so it does not grow with the tilt.
    for (Case c : {Case{-0.25f, 0, 0}, Case{-0.26f, 7, -7}, Case{0.26f, -7, -7}, Case{-1.0f, 7, -7}}) {
        SCOPED_TRACE(c.tilt);
        // Each call draws into its own frame and shuts it down before returning, so the two
        // measurements cannot mix.
        auto centre = [](float tilt) {
            PlayerWorld w(kRoom);
            w.backend_.SetDrawsPixels(true);
            InitDrawing(200, 140, true);
            ImageX strips[kPlayerAnimations];
            MakeStrip(strips[0], 128, 128);
            w.player->images = strips;
            w.player->tilt = tilt;
            w.player->animation = 0;
            DrawPlayer(w.player, 60, 40);
            const Drawn d = Extent(*GameX.Screen());
            ShutdownDrawing();
            return std::pair{(d.left + d.right) / 2, (d.top + d.bottom) / 2};
        };
        const auto [x0, y0] = centre(0.0f);
        const auto [x, y] = centre(c.tilt);
        // Turning a square about its centre leaves the middle of its extent in place, so the
        // difference is the shift alone. Upright the centre is (91, 71); a tilt of -0.26 should
        // give about (98, 64), with one pixel allowed for rounding.
        EXPECT_NEAR(x - x0, c.dx, 1);
        EXPECT_NEAR(y - y0, c.dy, 1);
    }
}
