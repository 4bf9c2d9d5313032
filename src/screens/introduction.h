// The picture story of a new game. Minimal for now: one picture until a key.
#pragma once

#include "platform/gamex.h"

class Introduction {
public:
    Introduction();
    Introduction(const Introduction&) = delete;
    Introduction& operator=(const Introduction&) = delete;

    int Update();  // ACTION_INTRO_DONE on a key press or a click
    void Draw();

private:
    ImageX slide_;
};
