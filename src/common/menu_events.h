// What the player does on a menu, reported from one place so that whatever
// answers it (the menu sounds) needs one hook. Presentation only: nothing in
// the game's state depends on these.
#pragma once

enum class MenuEvent {
    Hover,     // the pointer came onto a button
    Focus,     // the keys or the controller moved the focus ring
    Activate,  // a button was clicked or chosen with Enter / A
    Back,      // Escape / B left a menu or closed a question
    KeyCaptured,  // a key row of the options took its new key
    Saved,        // a game was written to its slot
    Refused,      // the choice is not possible now (a locked point, an empty slot)
};

// Every menu calls this; the menu sounds are played from here.
void ReportMenuEvent(MenuEvent event);
// Whoever answers the events (null: nobody). One listener at a time.
using MenuEventListener = void (*)(MenuEvent);
void SetMenuEventListener(MenuEventListener listener);

// While the player drives a menu with the keys or the controller the mouse
// pointer hides; moving the mouse shows it again.
void HidePointerForKeys();
bool PointerHidden();
