// The picture story of a new game: twenty slides, each fading in from black,
// holding and fading out, on a timetable measured from the start of the
// music. Any key ends it. The ending is built on the same slide machinery.
#pragma once

#include <string>
#include <vector>

#include "platform/gamex.h"

class Introduction {
public:
    struct SlideTimes {
        float t0;  // fully in
        float t1;  // starts fading out
        float t2;  // fully out
    };

    Introduction();
    virtual ~Introduction();
    Introduction(const Introduction&) = delete;
    Introduction& operator=(const Introduction&) = delete;

    int Update();  // ACTION_INTRO_DONE after the last slide or on any key
    void Draw();

    int Slide() const { return slide_; }
    int Phase() const { return phase_; }
    int SlideCount() const { return slideCount_; }
    // Every picture file loaded so far, in order.
    const std::vector<std::string>& LoadedPictures() const { return loaded_; }

protected:
    static constexpr int kFadingIn = 2;
    static constexpr int kShowing = 0;
    static constexpr int kFadingOut = 1;

    double Seconds() const;
    void LoadInto(ImageX*& picture, const std::string& file);
    void DrawSlides();
    // Swaps in the preloaded picture and moves to the next slide.
    void NextSlide();

    int slideCount_ = 0;
    bool loadNext_ = false;
    std::vector<SlideTimes> slideTimes_;
    int64_t startTick_ = 0;
    int phase_ = kFadingIn;
    int slide_ = 0;
    ImageX* picture_ = nullptr;
    ImageX* nextPicture_ = nullptr;
    MusicX music_;
    std::vector<std::string> loaded_;
};
