// Every interface picture, one function each, so the content build and the
// layout checks draw exactly the same thing.
#pragma once

#include "asset_job.h"

#include <vector>

namespace assetgen {

// Start-up and title
PictureSpec TitleScreen();
PictureSpec StudioLogo();
PictureSpec KitLogo();

// Screens
PictureSpec OptionsPanel();
PictureSpec SaveScreen();
PictureSpec LoadTitle();
PictureSpec LevelMenu();
PictureSpec WorldMenu();
// The rounded shapes of the options panel and the two menus, as masks.
std::vector<PictureSpec> PanelMasks();

// Small pieces: HUD, highlights, icons
PictureSpec Medal(int kind);         // 0 bronze .. 3 platinum
PictureSpec AbilityIcon(int which);  // float, diamond tip, grapple, pogo
PictureSpec Clock(int kind);         // 0 bronze, 1 silver, 2 gold
PictureSpec Countdown(int n);        // 0 the start signal, 1..3 the digits
PictureSpec MessageBar();
PictureSpec Cursor(bool mask);
PictureSpec RowHighlight();
PictureSpec ButtonHighlight(bool mask);
PictureSpec SlotHighlight();
PictureSpec SliderKnob();
PictureSpec FishFlag();

// Pictures shared by every tileset, and the snow
PictureSpec Fish();
PictureSpec ExitPicture(int kind);  // -1 the single exit, 0..3 bronze .. platinum
PictureSpec Snowflake(bool fast);

}  // namespace assetgen

namespace assetgen {
// All of the above, in build order.
std::vector<PictureSpec> InterfacePictures();
}  // namespace assetgen
