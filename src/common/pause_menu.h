// What a level asks of its pause menu, so that the level needs no screen:
// the screens' InGameMenu is the one the shell gives it.
#pragma once

class PauseMenu {
public:
    virtual ~PauseMenu() = default;
    // One tick: the chosen button's action code, ACTION_BACK to resume, else 0.
    virtual int Update() = 0;
    // The menu over the level's captured screen; the caller draws the cursor.
    virtual void Draw() = 0;
};
