/*
 * Creates, hands out and destroys the one set held by the active context. Creating again returns
 * the existing set, and destroying without one does nothing.
 */
#include "common/game_context.h"
#include "common/shared_resources.h"

#include "common/menu_events.h"
#include "common/pause_menu.h"

SharedResources* Shared() { return Context().shared; }

SharedResources& CreateSharedResources() {
    SharedResources*& shared = Context().shared;
    if (shared == nullptr) shared = new SharedResources();
    return *shared;
}

void DestroySharedResources() {
    SharedResources*& shared = Context().shared;
    if (shared == nullptr) return;
    delete shared->levelMenu;
    shared->levelMenu = nullptr;
    // Run before the delete, because each function is given the living set to work on.
    for (void (*end)(SharedResources&) : shared->partEnds) end(*shared);
    shared->partEnds.clear();
    delete shared;
    shared = nullptr;
}

void DrawCursor() {
    SharedResources* shared = Context().shared;
    if (shared == nullptr || PointerHidden()) return;
    GameX.DrawImage(&shared->cursor, static_cast<float>(GameX.GetMouseX()),
                    static_cast<float>(GameX.GetMouseY()));
}
