#include "common/game_context.h"
#include "common/shared_resources.h"

#include "common/menu_events.h"
#include "effects/feedback_sounds.h"
#include "effects/particle_sprites.h"
#include "screens/in_game_menu.h"

SharedResources* Shared() { return Context().shared; }

SharedResources& CreateSharedResources() {
    SharedResources*& shared = Context().shared;
    if (shared == nullptr) shared = new SharedResources();
    return *shared;
}

SharedResources& LoadLevelResources() {
    SharedResources& r = CreateSharedResources();
    r.blockBreak.Load(names::kSfxBlockBreak);
    r.crumble.Load(names::kSfxCrumble);
    r.collectFish.Load(names::kSfxCollectFish);
    r.bearSwipe.Load(names::kSfxBearSwipe);
    if (r.levelMenu == nullptr) r.levelMenu = new InGameMenu(names::kLevelMenu, false);
    r.snapshot.Create(GameX.GetWidth(), GameX.GetHeight());
    r.cursor.LoadWithAlpha(names::kCursor, names::kCursorAlpha);
    for (int i = 0; i < names::kHeroStripCount; ++i) r.heroFrames[i].Load(names::HeroStrip(i), 1);
    return r;
}

void DestroySharedResources() {
    SharedResources*& shared = Context().shared;
    if (shared == nullptr) return;
    delete shared->levelMenu;
    shared->levelMenu = nullptr;
    delete shared->cues;
    shared->cues = nullptr;
    delete shared->particleSprites;
    shared->particleSprites = nullptr;
    delete shared;
    shared = nullptr;
}

void DrawCursor() {
    SharedResources* shared = Context().shared;
    if (shared == nullptr || PointerHidden()) return;
    GameX.DrawImage(&shared->cursor, static_cast<float>(GameX.GetMouseX()),
                    static_cast<float>(GameX.GetMouseY()));
}
