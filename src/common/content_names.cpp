/*
 * Builds the game's numbered file names from patterns, sets a size bound for a picture from its
 * path, and lists the files and maps for the content build and tests. The lists call the same name
 * builders as the game, so a changed pattern reaches both. The number ranges are written out in
 * the loops and must follow the content.
 */
#include "common/content_names.h"

#include <cstdio>

namespace names {
namespace {
// A pattern with one number simply leaves b unused, which printf allows. Patterns may hold only
// int conversions, two at most, and a result beyond 259 characters is cut.
std::string Format(const char* pattern, int a, int b = 0) {
    char buffer[260];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}
}  // namespace

std::string HeroStrip(int i) { return Format("Animations\\wemble%03i.png", i); }
std::string WorldMap(int world) { return Format("Images\\Worlds\\World%i.png", world); }
std::string SaveSlot(int slot) { return Format("Saves\\%i.save", slot); }
std::string LevelMap(int world, int level) { return Format("Levels\\level%i-%i.map", world, level); }
// Lessons share the level pattern as world 0: LessonMap(3) and LevelMap(0, 3) give the same name.
std::string LessonMap(int n) { return Format("Levels\\level0-%i.map", n); }
std::string TileBlock(int tileset, int index) { return Format("Images\\TileSets\\%i\\u%03i.png", tileset, index); }
std::string TileFore(int tileset, int index) { return Format("Images\\TileSets\\%i\\o%03i.png", tileset, index); }
std::string LevelMusic(int n) { return Format("Music\\X%i.mp3", n); }
std::string BearStrip(int i) { return Format("Animations\\polarbear%03i.png", i); }
// Formats on its own because the prefix is text, which Format can't take. Row 1, column 0 of world
// 3 ends in img_1_0.jpg.
std::string BackgroundPiece(const char* prefix, int row, int column) {
    char buffer[260];
    std::snprintf(buffer, sizeof buffer, "%s_%i_%i.jpg", prefix, row, column);
    return buffer;
}
std::string IntroSlide(int i) { return Format("Images\\Intro and Ending\\intro%i.jpg", i); }
std::string EndingSlide(int i) { return Format("Images\\Intro and Ending\\ending%i.jpg", i); }
std::string SpecialEndingSlide(int i) { return Format("Images\\Intro and Ending\\specialend%i.jpg", i); }

// The first match wins, and anything unmatched counts as full screen. Matching is exact in case
// and backslashes, so a path with forward slashes gets the full screen bound. Fish and exits lie
// under TileSets and so count as tiles.
PictureLimit PictureLimitOf(const std::string& gameFile) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    auto startsWith = [&gameFile](const char* prefix) { return gameFile.rfind(prefix, 0) == 0; };
    if (gameFile == kSnowflake || gameFile == kSnowflake2) return {"snowflake", 16, 16};
    if (startsWith("Images\\TileSets\\")) return {"tile", 1280, 128};
    if (startsWith("Animations\\") || startsWith("Images\\Animations\\")) return {"frame strip", 4096, 512};
    return {"full screen", 2048, 1536};
}

// The list can name a file twice: the title and world music are X13 and X4, which the level music
// loop adds again. A caller that needs unique names must remove the repeats.
std::vector<std::string> AllFixedFiles() {
    std::vector<std::string> all = {kFont, kGameXLogo, kStudioLogo, kTitleScreen, kCursor, kCursorAlpha,
                                    kSfxBlockBreak, kSfxCrumble, kSfxCollectFish, kSfxBearSwipe, kTitleMusic,
                                    kOptionsPanel, kSliderKnob, kRowHighlight, kButtonHighlight,
                                    kButtonHighlightAlpha, kSaveScreen, kLoadScreen, kSlotHighlight, kLevelMenu,
                                    kWorldMenu, kMessageBar, kFishFlag, kShopBackground, kMapHeroSheet,
                                    kWorldMusic, kSfxNewMedal, kFish, kExitSingle, kSfxAllFish, kSfxTimeUp,
                                    kJingleBronzeSilver, kJingleGoldPlatinum, kBackgroundWorld1,
                                    kBackgroundWorld5, kSnowflake, kSnowflake2, kSfxUmbrellaOpen,
                                    kSfxUmbrellaHit, kSfxGrapple, kSfxSlide, kSfxDizzy, kSfxPogo,
                                    kSfxTapBreakable, kIntroMusic, kEndingMusic, kOptionsPanelAlpha,
                                    kLevelMenuAlpha, kWorldMenuAlpha};
    for (const char* n : kMedals) all.push_back(n);
    for (const char* n : kFeedbackSounds) all.push_back(n);
    for (const char* n : kAbilityIcons) all.push_back(n);
    for (const char* n : kExitMedals) all.push_back(n);
    for (const char* n : kClocks) all.push_back(n);
    for (const char* n : kCountdown) all.push_back(n);
    for (int i = 0; i < kHeroStripCount; ++i) all.push_back(HeroStrip(i));
    for (int i = 0; i < kBearStripCount; ++i) all.push_back(BearStrip(i));
    for (int w = 1; w <= 5; ++w) all.push_back(WorldMap(w));
    for (int m = 1; m <= 14; ++m) all.push_back(LevelMusic(m));
    // Two rows of three pieces, multiImg_0_0 to multiImg_1_2; world 3 below has two rows of two.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) all.push_back(BackgroundPiece(kBackgroundWorld24Prefix, r, c));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) all.push_back(BackgroundPiece(kBackgroundWorld3Prefix, r, c));
    // Intro slides count from 0, which makes 20, while both endings count from 1.
    for (int i = 0; i <= 19; ++i) all.push_back(IntroSlide(i));
    for (int i = 1; i <= 5; ++i) all.push_back(EndingSlide(i));
    for (int i = 1; i <= 9; ++i) all.push_back(SpecialEndingSlide(i));
    return all;
}

// Gives 27 maps: the two tutorial forms, five lessons, then five worlds of four levels in order.
std::vector<std::string> AllLevelMaps() {
    std::vector<std::string> all = {kTutorialMap, kTutorialMedalMap};
    for (int n = 1; n <= 5; ++n) all.push_back(LessonMap(n));
    for (int w = 1; w <= 5; ++w)
        for (int l = 1; l <= 4; ++l) all.push_back(LevelMap(w, l));
    return all;
}

}  // namespace names
