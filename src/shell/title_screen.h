// The title screen: four buttons on one picture and an Extras button drawn
// in its free space; the pointer, the keys or the controller choose.
#pragma once

#include "platform/gamex.h"
#include "screens/menu_focus.h"

class TitleScreen {
public:
    TitleScreen();
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    int Update();  // the code of a newly chosen button, else 0
    void Draw();   // the picture, the hover and focus, and the cursor

    // The code for a click at (x, y), the Extras button included.
    static int CodeAt(int x, int y);
    const MenuFocus& Focus() const { return focus_; }

private:
    ImageX picture_;
    MenuFocus focus_;
};
