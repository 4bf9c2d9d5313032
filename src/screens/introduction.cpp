/*
 * Plays a timed slide show with music, making at most one phase change per tick. The constructor
 * loads the first two pictures; Update compares the seconds since startTick_ with the slide's
 * three times and goes from fading in to showing to fading out, then to the next slide. Draw reads
 * the same clock and phase and lays black over the picture to make the fades. Two picture objects
 * take turns: while one is shown, the other receives the next file.
 */
#include "screens/introduction.h"

#include <algorithm>
#include <utility>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"

namespace {

// Seconds since the start, rising through the table: slide 0 is fully in at 4.0, starts to fade at
// 5.5 and is black at 7.5, where slide 1 begins to fade in. Equal times at both ends of a fade
// would make DrawSlides divide by zero.
const Introduction::SlideTimes kTimetable[20] = {
    {4.0f, 5.5f, 7.5f},     {9.0f, 11.0f, 13.0f},   {15.0f, 16.5f, 18.5f},  {20.5f, 22.0f, 23.5f},
    {25.0f, 27.0f, 28.5f},  {30.0f, 32.0f, 33.5f},  {34.0f, 35.5f, 37.0f},  {39.5f, 41.5f, 43.75f},
    {46.0f, 48.0f, 50.0f},  {52.0f, 53.75f, 55.5f}, {56.75f, 58.25f, 59.5f}, {61.0f, 63.0f, 64.5f},
    {66.0f, 68.0f, 69.5f},  {71.0f, 73.0f, 74.5f},  {76.0f, 78.0f, 79.5f},  {81.0f, 83.0f, 84.5f},
    {86.0f, 88.0f, 89.5f},  {90.25f, 91.75f, 92.5f}, {93.25f, 94.75f, 95.5f}, {98.0f, 100.0f, 104.0f},
};

void destroyPicture(ImageX*& picture) {
    if (picture == nullptr) return;
    picture->Destroy();
    delete picture;
    picture = nullptr;
}

}  // namespace

Introduction::Introduction() {
    music_.Load(names::kIntroMusic);
    slideTimes_.assign(std::begin(kTimetable), std::end(kTimetable));
    slideCount_ = static_cast<int>(slideTimes_.size());
    LoadInto(picture_, names::IntroSlide(0));
    LoadInto(nextPicture_, names::IntroSlide(1));
    slide_ = 0;
    phase_ = kFadingIn;
    loadNext_ = false;
    // Taken after the loading above, so the time that needs is not cut from the first slide.
    startTick_ = GameX.GetTickCount();
    PlayMusic(music_, 1, 1.0f);
}

Introduction::~Introduction() {
    music_.Stop(2.0f);
    destroyPicture(picture_);
    destroyPicture(nextPicture_);
    // The world map starts its own music on its first update.
    ForgetMusic(&music_);
}

double Introduction::Seconds() const { return (GameX.GetTickCount() - startTick_) / 60.0; }

void Introduction::LoadInto(ImageX*& picture, const std::string& file) {
    if (picture == nullptr) picture = new ImageX();
    picture->Destroy();
    picture->Load(file, 0);
    loaded_.push_back(file);
}

// The picture just shown moves to nextPicture_, where the next load overwrites it; loadNext_ puts
// that load off until the new slide is showing. Afterwards slide_ may equal slideCount_, so the
// caller must check it before using it as an index.
void Introduction::NextSlide() {
    std::swap(picture_, nextPicture_);
    slide_ += 1;
    loadNext_ = true;
    phase_ = kFadingIn;
}

int Introduction::Update() {
    if (GameX.IsAnyKeyPressed() || slide_ >= slideCount_) return ACTION_INTRO_DONE;
    const double t = Seconds();
    const SlideTimes& times = slideTimes_[slide_];
    switch (phase_) {
        case kFadingIn:
            if (t >= times.t0) phase_ = kShowing;
            return 0;
        case kShowing:
            if (t >= times.t1) phase_ = kFadingOut;
            if (loadNext_ && slide_ < slideCount_ - 1) {
                LoadInto(nextPicture_, names::IntroSlide(slide_ + 1));
                loadNext_ = false;
            }
            return 0;
        default:
            if (t >= times.t2) {
                NextSlide();
                if (slide_ == slideCount_) return ACTION_INTRO_DONE;
            }
            return 0;
    }
}

void Introduction::Draw() {
    DrawSlides();
    // For the first seconds a corner says how to leave; it then fades away.
    constexpr double kHintSeconds = 6.0, kHintFade = 1.5;
    const double t = Seconds();
    if (t >= kHintSeconds) return;
    // Full until 4.5 seconds, then falling evenly to 0 at 6.0: at 5.25 it is 0.5.
    const double alpha = t < kHintSeconds - kHintFade ? 1.0 : (kHintSeconds - t) / kHintFade;
    const char* hint = "Enter: skip";
    GameX.DrawOutlinedText(GameX.GetWidth() - 16 - GameX.TextWidth(hint, 24), GameX.GetHeight() - 36, hint, 24,
                           220, 235, 250, static_cast<int>(alpha * 255.0));
}

void Introduction::DrawSlides() {
    // Black behind the picture, so a missing one shows black, not an old frame.
    GameX.FillScreen(0, 0, 0, 255);
    if (slide_ >= slideCount_) return;
    GameX.SetDrawFlags(DRAW_CENTERED);
    GameX.DrawImage(picture_, GameX.GetWidth() / 2, GameX.GetHeight() / 2);
    const double t = Seconds();
    const SlideTimes& times = slideTimes_[slide_];
    double a = 0.0;
    if (phase_ == kFadingIn) {
        // The fade starts where the previous slide ended. For slide 1, p is 7.5 and t0 is 9.0, so
        // at 8.25 the black has an alpha of 127, about half.
        const double p = slide_ > 0 ? slideTimes_[slide_ - 1].t2 : 0.0;
        a = (times.t0 - t) / (times.t0 - p) * 255.0;
    } else if (phase_ == kFadingOut) {
        a = (t - times.t1) / (times.t2 - times.t1) * 255.0;
    } else {
        return;
    }
    // The drawing runs a tick ahead of the update, so the ends of a fade can overshoot.
    const int alpha = std::clamp(static_cast<int>(a), 0, 255);
    GameX.FillScreen(0, 0, 0, alpha);
}
