// The pause menu: five buttons in the middle of the screen. One instance
// serves the levels, one the world map; the menu only reports the choice.
#pragma once

#include "platform/gamex.h"

class InGameMenu {
public:
    InGameMenu(const char* pictureFile, bool onWorldMap);
    InGameMenu(const InGameMenu&) = delete;
    InGameMenu& operator=(const InGameMenu&) = delete;

    // One tick: a button's code, ACTION_BACK on a new Escape press, else 0.
    int Update();
    // The picture centred on the screen; the caller draws the cursor after it.
    void Draw();

    bool OnWorldMap() const { return onWorldMap_; }

private:
    ImageX picture_;
    bool onWorldMap_;
};
