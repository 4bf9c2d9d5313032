// The pause menu: five buttons in the middle of the screen. One instance
// serves the levels, one the world map; the menu only reports the choice.
#pragma once

#include "common/pause_menu.h"
#include "platform/gamex.h"
#include "screens/menu_focus.h"

class InGameMenu : public PauseMenu {
public:
    InGameMenu(const char* pictureFile, const char* maskFile, bool onWorldMap);
    InGameMenu(const InGameMenu&) = delete;
    InGameMenu& operator=(const InGameMenu&) = delete;

    // One tick: a button's code, ACTION_BACK on a new Escape press, else 0.
    // The arrows, Tab, the D-pad and Enter / A choose buttons as well.
    int Update() override;
    // The picture centred on the screen with the hover and focus on it; the
    // caller draws the cursor after it.
    void Draw() override;
    // The menu shows again: no focus ring until the keys are used.
    void ResetFocus() { focus_.Reset(); }

    bool OnWorldMap() const { return onWorldMap_; }
    const MenuFocus& Focus() const { return focus_; }

private:
    int CodeOf(int button) const;

    ImageX picture_;
    bool onWorldMap_;
    MenuFocus focus_;
};
