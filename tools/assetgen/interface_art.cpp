// The interface group: every screen picture, the glyph sheet, the HUD pieces,
// the pictures all tilesets share, and the snow.
#include "asset_job.h"
#include "glyph_sheet.h"
#include "interface_pictures.h"

namespace assetgen {

// Starts with the pictures made once or in an on/off pair, then appends the numbered families and
// the masks, so the order here is the build order.
std::vector<PictureSpec> InterfacePictures() {
    std::vector<PictureSpec> p = {GlyphSheet(),   TitleScreen(),    StudioLogo(),      KitLogo(),
                                  OptionsPanel(), SaveScreen(),     LoadTitle(),       LevelMenu(),
                                  WorldMenu(),    MessageBar(),     Cursor(false),     Cursor(true),
                                  RowHighlight(), ButtonHighlight(false), ButtonHighlight(true), SlotHighlight(),
                                  SliderKnob(),   FishFlag(),       Fish(),            ExitPicture(-1),
                                  Snowflake(false), Snowflake(true)};
    // Medals, abilities, countdown and exits number their variants 0 to 3, so one loop serves the
    // four; the single exit, kind -1, is already in the list above.
    for (int i = 0; i < 4; ++i) {
        p.push_back(Medal(i));
        p.push_back(AbilityIcon(i));
        p.push_back(Countdown(i));
        p.push_back(ExitPicture(i));
    }
    for (int i = 0; i < 3; ++i) p.push_back(Clock(i));
    // The masks come in a temporary vector that lives until the loop ends, so its elements can be
    // moved out.
    for (PictureSpec& mask : PanelMasks()) p.push_back(std::move(mask));
    return p;
}

AssetGroup InterfaceArt() {
    AssetGroup group{"interface", {}};
    for (PictureSpec& pic : InterfacePictures()) group.jobs.push_back(PictureJob(std::move(pic)));
    return group;
}

}  // namespace assetgen
