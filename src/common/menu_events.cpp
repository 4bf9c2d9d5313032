/*
 * Forwards menu events to one listener, and hides the pointer until the mouse leaves the spot
 * where it was hidden.
 */
#include "common/menu_events.h"

#include "platform/gamex.h"

namespace {
MenuEventListener listener = nullptr;
bool hidden = false;
int hiddenAtX = 0, hiddenAtY = 0;
}  // namespace

void ReportMenuEvent(MenuEvent event) {
    if (listener != nullptr) listener(event);
}

void SetMenuEventListener(MenuEventListener l) { listener = l; }

void HidePointerForKeys() {
    hidden = true;
    hiddenAtX = GameX.GetMouseX();
    hiddenAtY = GameX.GetMouseY();
}

bool PointerHidden() {
    // The query itself ends the hiding, so coming back to that spot later does not hide the
    // pointer again.
    if (hidden && (GameX.GetMouseX() != hiddenAtX || GameX.GetMouseY() != hiddenAtY)) hidden = false;
    return hidden;
}
