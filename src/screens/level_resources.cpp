/*
 * Fills the set that CreateSharedResources returns with the sounds, pictures and pause menu of a
 * level.
 */
#include "screens/level_resources.h"

#include "screens/in_game_menu.h"

SharedResources& LoadLevelResources() {
    SharedResources& r = CreateSharedResources();
    r.blockBreak.Load(names::kSfxBlockBreak);
    r.crumble.Load(names::kSfxCrumble);
    r.collectFish.Load(names::kSfxCollectFish);
    r.bearSwipe.Load(names::kSfxBearSwipe);
    // Made only when the set has none yet, so a menu already there is not replaced.
    if (r.levelMenu == nullptr) r.levelMenu = new InGameMenu(names::kLevelMenu, names::kLevelMenuAlpha, false);
    r.snapshot.Create(GameX.GetWidth(), GameX.GetHeight());
    r.cursor.LoadWithAlpha(names::kCursor, names::kCursorAlpha);
    for (int i = 0; i < names::kHeroStripCount; ++i) r.heroFrames[i].Load(names::HeroStrip(i), 1);
    return r;
}
