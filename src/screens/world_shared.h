// What every world map uses: loaded once with the game's resources and
// destroyed at cleanup. Null outside that time.
#pragma once

#include "platform/gamex.h"
#include "screens/in_game_menu.h"

struct WorldShared {
    WorldShared();

    ImageX heroSheet;  // map walking frames, 128 x 128 cells, four a row
    MusicX music;
    SoundX newMedal;
    InGameMenu menu;
    ImageX fishFlag;
    ImageX shopBackground;
    ImageX* medals = nullptr;  // bronze, silver, gold, platinum (not owned)
};

WorldShared* SharedWorld();
