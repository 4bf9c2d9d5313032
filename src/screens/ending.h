// The closing story, in a short or a special version, then the credits
// rolling up over the story's pictures, slowly drifting and dimmed, to the
// ending music. Nothing can skip it.
#pragma once

#include <memory>
#include <vector>

#include "screens/introduction.h"

class Ending : public Introduction {
public:
    explicit Ending(bool special);
    ~Ending() override;

    int Update();  // ACTION_TITLE once the credits have rolled by
    void Draw();

    bool Special() const { return special_; }
    bool CreditsRolling() const { return creditsRolling_; }
    float Scroll() const { return scroll_; }

private:
    void Preload();
    void DrawBackdrop();

    int firstLine_ = 0;
    float scroll_ = 0.0f;
    int lineCount_ = 0;
    bool creditsRolling_ = false;
    bool special_;
    // Behind the credits: the story's pictures, loaded one a tick as they roll.
    std::vector<std::unique_ptr<ImageX>> backdrop_;
};
