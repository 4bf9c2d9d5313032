// The title screen: four buttons on one picture, answered by mouse only.
#pragma once

#include "platform/gamex.h"

class TitleScreen {
public:
    TitleScreen();
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    int Update();  // the code of a newly clicked button, else 0
    void Draw();   // the picture and the cursor

    // The code for a click at (x, y).
    static int CodeAt(int x, int y);

private:
    ImageX picture_;
};
