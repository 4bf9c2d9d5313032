// The closing story and credits. Minimal for now: one picture until a key.
#pragma once

#include "platform/gamex.h"

class Ending {
public:
    explicit Ending(bool special);
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

    int Update();  // ACTION_TITLE on a key press or a click
    void Draw();
    bool Special() const { return special_; }

private:
    ImageX slide_;
    bool special_;
};
