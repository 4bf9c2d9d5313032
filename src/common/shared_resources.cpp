#include "common/shared_resources.h"

#include "screens/in_game_menu.h"

namespace {
SharedResources* shared = nullptr;
}

SharedResources* Shared() { return shared; }

SharedResources& CreateSharedResources() {
    if (shared == nullptr) shared = new SharedResources();
    return *shared;
}

void DestroySharedResources() {
    if (shared == nullptr) return;
    delete shared->levelMenu;
    shared->levelMenu = nullptr;
    delete shared;
    shared = nullptr;
}

void DrawCursor() {
    if (shared == nullptr) return;
    GameX.DrawImage(&shared->cursor, static_cast<float>(GameX.GetMouseX()),
                    static_cast<float>(GameX.GetMouseY()));
}
