/*
 * Plays the closing story slide by slide to music, then rolls the credits over its pictures. It
 * drives the state inherited from Introduction with its own slide times, taking each slide through
 * fading in, showing and fading out. When the last slide is done, creditsRolling_ switches both
 * Update and Draw to the second part for good. From there Update moves the text and Draw places it
 * from scroll_, until the last line has left the top and Update returns ACTION_TITLE.
 */
#include "screens/ending.h"

#include <algorithm>
#include <cmath>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "screens/credits.h"

namespace {

// Seconds at which a slide is fully in, starts to fade and is gone. They run on one clock through
// the whole story, so each must be later than the one before: the first slide ends at 4.5 and the
// second is fully in at 6.0.
const Introduction::SlideTimes kNormal[5] = {
    {1.5f, 3.0f, 4.5f}, {6.0f, 7.5f, 9.5f}, {11.0f, 12.5f, 13.5f}, {15.0f, 16.5f, 18.5f}, {20.0f, 21.5f, 23.0f},
};

const Introduction::SlideTimes kSpecial[11] = {
    {0.5f, 1.5f, 2.0f},     {2.5f, 3.5f, 4.0f},     {4.5f, 5.5f, 6.0f},     {6.25f, 6.75f, 7.0f},
    {7.5f, 8.75f, 10.0f},   {10.5f, 11.75f, 13.0f}, {13.25f, 13.75f, 14.0f}, {14.5f, 15.75f, 16.0f},
    {16.25f, 16.75f, 17.0f}, {17.5f, 18.75f, 19.0f}, {19.5f, 21.25f, 23.0f},
};

// Pixels an Update: a line of 52 takes about 87 updates to pass a given point.
constexpr float kScrollStep = 0.6f;
constexpr int kLineHeight = 52;
constexpr int kTextSize = 32;
// Each picture of the backdrop: faded in and out through black, drifting.
constexpr int kBackdropSlides = 5;
constexpr int kBackdropTicks = 720;
constexpr int kBackdropFadeTicks = 120;

}  // namespace

Ending::Ending(bool special) : special_(special) {
    music_.Load(names::kEndingMusic);
    music_.Stop(2.0f);
    // It plays at full volume whatever the setting, so the setting must not reach it.
    ForgetMusic(&music_);
    // The base class is constructed first, so its pictures are released here; the pointers are
    // cleared before LoadInto is handed them.
    delete picture_;
    delete nextPicture_;
    picture_ = nullptr;
    nextPicture_ = nullptr;
    loaded_.clear();
    if (special_) slideTimes_.assign(std::begin(kSpecial), std::end(kSpecial));
    else slideTimes_.assign(std::begin(kNormal), std::end(kNormal));
    slideCount_ = static_cast<int>(slideTimes_.size());
    // Both versions open with the same two pictures. They are loaded here, which is why loadNext_
    // starts out false.
    LoadInto(picture_, names::EndingSlide(1));
    LoadInto(nextPicture_, names::EndingSlide(2));
    lineCount_ = static_cast<int>(CreditsLines().size());
    slide_ = 0;
    phase_ = kFadingIn;
    loadNext_ = false;
    creditsRolling_ = false;
    startTick_ = GameX.GetTickCount();
    // The first line starts just below the bottom edge.
    scroll_ = static_cast<float>(GameX.GetHeight());
    firstLine_ = 0;
    music_.Play(1, 1.0f);
}

// The pictures are the Introduction part's to free.
Ending::~Ending() { music_.Stop(2.0f); }

// Fetches the picture after the current slide, and nothing on the last one. slide_ counts from 0
// and the names from 1, so slide 1 asks for EndingSlide(3). The special story has its own
// numbering after the two shared pictures: slide 1 asks for SpecialEndingSlide(1).
void Ending::Preload() {
    if (!loadNext_ || slide_ >= slideCount_ - 1) return;
    LoadInto(nextPicture_, special_ ? names::SpecialEndingSlide(slide_) : names::EndingSlide(slide_ + 2));
    loadNext_ = false;
}

int Ending::Update() {
    if (creditsRolling_) {
        // One picture a call, so that the loading does not hold up a single tick five times over.
        if (backdrop_.size() < static_cast<size_t>(kBackdropSlides)) {
            auto picture = std::make_unique<ImageX>();
            picture->Load(names::EndingSlide(static_cast<int>(backdrop_.size()) + 1), 0);
            backdrop_.push_back(std::move(picture));
        }
        scroll_ -= kScrollStep;
        // The text is over when its full height has passed the top: 96 lines of 52 make 4992
        // pixels.
        if (std::lround(scroll_) < -kLineHeight * lineCount_) {
            music_.Stop(2.0f);
            return ACTION_TITLE;
        }
        return 0;
    }
    Preload();
    const double t = Seconds();
    const SlideTimes& times = slideTimes_[slide_];
    if (phase_ == kFadingIn) {
        if (t >= times.t0) phase_ = kShowing;
    } else if (phase_ == kShowing) {
        if (t >= times.t1) phase_ = kFadingOut;
        Preload();
    } else if (t >= times.t2) {
        NextSlide();
        // slide_ is now one past the last entry of slideTimes_. Setting creditsRolling_ keeps the
        // next Update from indexing with it, and the new startTick_ lets the backdrop count from
        // zero.
        if (slide_ == slideCount_) {
            creditsRolling_ = true;
            startTick_ = GameX.GetTickCount();
        }
    }
    return 0;
}

void Ending::Draw() {
    if (!creditsRolling_) {
        DrawSlides();
        return;
    }
    DrawBackdrop();
    if (!GameX.DrawsPixels()) return;  // the lines are only measured to be drawn
    const std::vector<std::string>& lines = CreditsLines();
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    float y = scroll_;
    for (int i = firstLine_; std::lround(y) < screenH && i < lineCount_; ++i, y += kLineHeight) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        const int x = static_cast<int>((screenW - GameX.TextWidth(line, kTextSize)) * 0.5);
        GameX.DrawOutlinedText(x, static_cast<int>(y), line, kTextSize, 200, 230, 255);
    }
}

void Ending::DrawBackdrop() {
    GameX.FillScreen(0, 0, 0, 255);
    const int64_t t = GameX.GetTickCount() - startTick_;
    if (backdrop_.empty() || t < 0) return;
    // Each picture has 720 ticks: at t = 1500 the index is 2, and at 3600 it is back to 0. A
    // picture not loaded yet leaves the screen black.
    const int64_t index = (t / kBackdropTicks) % kBackdropSlides;
    if (index >= static_cast<int64_t>(backdrop_.size())) return;
    ImageX* picture = backdrop_[static_cast<size_t>(index)].get();
    if (picture->IsEmpty()) return;
    // A slow push in, towards a corner that changes with each picture.
    const float p = static_cast<float>(t % kBackdropTicks) / kBackdropTicks;
    const float w = static_cast<float>(GameX.GetWidth()), h = static_cast<float>(GameX.GetHeight());
    // The picture grows by up to 8 percent, shared between the sides by ax and ay. On a width of
    // 1024 at p = 0.5 the extra is about 41: 8 to the left and 33 to the right when ax is 0.2.
    const float grow = 0.08f * p;
    const float ax = (index % 2 == 0) ? 0.2f : 0.8f, ay = (index % 3 == 0) ? 0.3f : 0.7f;
    GameX.DrawImageScaled(picture, -w * grow * ax, -h * grow * ay, w + w * grow * (1 - ax), h + h * grow * (1 - ay));
    // Distance to the nearer end of the picture's turn. At 60 ticks fade is 0.5, dark 0.86 and the
    // black cover's alpha 219; beyond 120 it stays at 183.
    const int64_t edge = std::min(t % kBackdropTicks, kBackdropTicks - t % kBackdropTicks);
    const float fade = edge < kBackdropFadeTicks ? 1.0f - static_cast<float>(edge) / kBackdropFadeTicks : 0.0f;
    // Dimmed, so the names read over it.
    const float dark = 0.72f + 0.28f * fade;
    GameX.FillScreen(0, 0, 0, static_cast<int>(dark * 255.0f));
}
