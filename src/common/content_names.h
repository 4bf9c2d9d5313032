// Every file name the game opens, in one place: the game's loading code, the
// content build and the tests all take their names from here.
#pragma once

#include <string>
#include <vector>

namespace names {

// Start-up and shell
inline constexpr const char* kFont = "Images\\Interface\\text.gif";
inline constexpr const char* kGameXLogo = "Images\\GameX-logo.jpg";
inline constexpr const char* kStudioLogo = "Images\\Interface\\kesto.png";
inline constexpr const char* kTitleScreen = "Images\\Interface\\loadscreen.png";
inline constexpr const char* kCursor = "Images\\Interface\\cursor.gif";
inline constexpr const char* kCursorAlpha = "Images\\Interface\\cursoralpha.gif";
inline constexpr const char* kMedals[4] = {"Images\\Interface\\bronze.png", "Images\\Interface\\silver.png",
                                           "Images\\Interface\\gold.png", "Images\\Interface\\platinum.png"};
// float, diamond tip, grapple, pogo
inline constexpr const char* kAbilityIcons[4] = {
    "Images\\Interface\\float ability.png", "Images\\Interface\\diamond tip ability.png",
    "Images\\Interface\\grapple ability.png", "Images\\Interface\\pogo ability.png"};
inline constexpr const char* kSfxBlockBreak = "SFX\\Block Break.WAV";
inline constexpr const char* kSfxCrumble = "SFX\\Crumble 1.wav";
inline constexpr const char* kSfxCollectFish = "SFX\\Collect Fish.wav";
inline constexpr const char* kSfxBearSwipe = "SFX\\Bear Swipe.wav";
inline constexpr const char* kTitleMusic = "Music\\X13.mp3";
inline constexpr int kHeroStripCount = 13;
std::string HeroStrip(int i);  // "Animations\wemble%03i.png", 0..12

// Screens
inline constexpr const char* kOptionsPanel = "Images\\Interface\\options.jpg";
// The rounded shapes of the panels and menus, whose JPEGs have square corners.
inline constexpr const char* kOptionsPanelAlpha = "Images\\Interface\\options_alpha.gif";
inline constexpr const char* kLevelMenuAlpha = "Images\\Interface\\ingame_alpha.gif";
inline constexpr const char* kWorldMenuAlpha = "Images\\Interface\\ingameworld_alpha.gif";
inline constexpr const char* kSliderKnob = "Images\\Interface\\slider.png";
inline constexpr const char* kRowHighlight = "Images\\Interface\\selected.gif";
inline constexpr const char* kButtonHighlight = "Images\\Interface\\op_but_sel.gif";
inline constexpr const char* kButtonHighlightAlpha = "Images\\Interface\\op_but_sel_alpha.gif";
inline constexpr const char* kSaveScreen = "Images\\Interface\\slinterface.jpg";
inline constexpr const char* kLoadScreen = "Images\\Interface\\load.jpg";
inline constexpr const char* kSlotHighlight = "Images\\Interface\\file_sel.gif";
inline constexpr const char* kLevelMenu = "Images\\Interface\\ingame.jpg";
inline constexpr const char* kWorldMenu = "Images\\Interface\\ingameworld.jpg";
inline constexpr const char* kMessageBar = "Images\\Interface\\bar.gif";
inline constexpr const char* kFishFlag = "Images\\Interface\\fishflag.png";
inline constexpr const char* kShopBackground = "Images\\Backgrounds\\walrus.jpg";
inline constexpr const char* kMapHeroSheet = "Images\\Animations\\wemble001.png";
inline constexpr const char* kWorldMusic = "Music\\X4.mp3";
inline constexpr const char* kSfxNewMedal = "SFX\\New Medal.wav";
std::string WorldMap(int world);  // "Images\Worlds\World%i.png", 1..5
std::string SaveSlot(int slot);   // "Saves\%i.save", 0..3

// Levels
std::string LevelMap(int world, int level);  // "Levels\level%i-%i.map"
inline constexpr const char* kTutorialMap = "Levels\\level0-0.map";
inline constexpr const char* kTutorialMedalMap = "Levels\\level0-0m.map";
std::string LessonMap(int n);                   // "Levels\level0-%i.map", 1..5
std::string TileBlock(int tileset, int index);  // "Images\TileSets\%i\u%03i.png"
std::string TileFore(int tileset, int index);   // "Images\TileSets\%i\o%03i.png"
std::string LevelMusic(int n);                  // "Music\X%i.mp3", 1..14
std::string BearStrip(int i);                   // "Animations\polarbear%03i.png", 0..4
inline constexpr int kBearStripCount = 5;
inline constexpr const char* kFish = "Images\\TileSets\\Shared\\fish.png";
inline constexpr const char* kExitSingle = "Images\\TileSets\\Shared\\gexit.png";
inline constexpr const char* kExitMedals[4] = {
    "Images\\TileSets\\Shared\\gbronze.png", "Images\\TileSets\\Shared\\gsilver.png",
    "Images\\TileSets\\Shared\\ggold.png", "Images\\TileSets\\Shared\\gplatinum.png"};
inline constexpr const char* kClocks[3] = {"Images\\Interface\\clockBronze.png", "Images\\Interface\\clockSilver.png",
                                           "Images\\Interface\\clockGold.png"};
// go, 1, 2, 3. The digit 2 lives in Interface like the others.
inline constexpr const char* kCountdown[4] = {"Images\\Interface\\go.png", "Images\\Interface\\1.png",
                                              "Images\\Interface\\2.png", "Images\\Interface\\3.png"};
inline constexpr const char* kSfxAllFish = "SFX\\All Fish collected 1.wav";
inline constexpr const char* kSfxTimeUp = "SFX\\0 time in maze.wav";
inline constexpr const char* kJingleBronzeSilver = "Music\\End Level; Bronze and Silver.wav";
inline constexpr const char* kJingleGoldPlatinum = "Music\\End Level; Gold and Platinum.wav";
inline constexpr const char* kBackgroundWorld1 = "Images\\Backgrounds\\l1\\L1bground.jpg";
inline constexpr const char* kBackgroundWorld24Prefix = "Images\\Backgrounds\\outside\\multiImg";
inline constexpr const char* kBackgroundWorld3Prefix = "Images\\Backgrounds\\l3\\img";
inline constexpr const char* kBackgroundWorld5 = "Images\\Backgrounds\\l5\\cave.jpg";
std::string BackgroundPiece(const char* prefix, int row, int column);  // "%s_%i_%i.jpg"
inline constexpr const char* kSnowflake = "Images\\snowflake.gif";
inline constexpr const char* kSnowflake2 = "Images\\snowflake2.gif";

// Player sounds
inline constexpr const char* kSfxUmbrellaOpen = "SFX\\Umbrella Open.wav";
inline constexpr const char* kSfxUmbrellaHit = "SFX\\Umbrella Hit.wav";
inline constexpr const char* kSfxGrapple = "SFX\\Graple.wav";
inline constexpr const char* kSfxSlide = "SFX\\Slide.wav";
inline constexpr const char* kSfxDizzy = "SFX\\dizzy.wav";
inline constexpr const char* kSfxPogo = "SFX\\pogo 2.wav";
inline constexpr const char* kSfxTapBreakable = "SFX\\Tap Breakable non-diamond 3.wav";

// Feedback: the answers to the player's actions, mixed under the sounds above
inline constexpr const char* kSfxJump = "SFX\\Jump.wav";
inline constexpr const char* kSfxLand = "SFX\\Land.wav";
inline constexpr const char* kSfxWallKick = "SFX\\Wall Kick.wav";
inline constexpr const char* kSfxSlideStart = "SFX\\Slide Start.wav";
inline constexpr const char* kSfxStepSnow = "SFX\\Step Snow.wav";
inline constexpr const char* kSfxStepIce = "SFX\\Step Ice.wav";
inline constexpr const char* kSfxStepRock = "SFX\\Step Rock.wav";
inline constexpr const char* kSfxFloatClose = "SFX\\Float Close.wav";
inline constexpr const char* kSfxPogoSpring = "SFX\\Pogo Spring.wav";
inline constexpr const char* kSfxGrappleHook = "SFX\\Grapple Hook.wav";
inline constexpr const char* kSfxBearStep = "SFX\\Bear Step.wav";
inline constexpr const char* kSfxBearRoar = "SFX\\Bear Roar.wav";
inline constexpr const char* kSfxCountBeep = "SFX\\Count Beep.wav";
inline constexpr const char* kSfxCountGo = "SFX\\Count Go.wav";
inline constexpr const char* kSfxMenuHover = "SFX\\Menu Hover.wav";
inline constexpr const char* kSfxMenuClick = "SFX\\Menu Click.wav";
inline constexpr const char* kSfxMenuBack = "SFX\\Menu Back.wav";
inline constexpr const char* kSfxKeySet = "SFX\\Key Set.wav";
inline constexpr const char* kSfxSaved = "SFX\\Saved.wav";
inline constexpr const char* kSfxShopBuy = "SFX\\Shop Buy.wav";
inline constexpr const char* kSfxMapStep = "SFX\\Map Step.wav";
inline constexpr const char* kFeedbackSounds[] = {
    kSfxJump, kSfxLand, kSfxWallKick, kSfxSlideStart, kSfxStepSnow, kSfxStepIce, kSfxStepRock, kSfxFloatClose,
    kSfxPogoSpring, kSfxGrappleHook, kSfxBearStep, kSfxBearRoar, kSfxCountBeep, kSfxCountGo, kSfxMenuHover,
    kSfxMenuClick, kSfxMenuBack, kSfxKeySet, kSfxSaved, kSfxShopBuy, kSfxMapStep
};

// Stories
std::string IntroSlide(int i);         // "Images\Intro and Ending\intro%i.jpg", 0..19
std::string EndingSlide(int i);        // "Images\Intro and Ending\ending%i.jpg", 1..5
std::string SpecialEndingSlide(int i); // "Images\Intro and Ending\specialend%i.jpg", 1..9
inline constexpr const char* kIntroMusic = "Music\\Dovrin - Intro CutScene.mp3";
inline constexpr const char* kEndingMusic = "Music\\Dovrin - Final Fanfare and Credits.mp3";

// The largest size each use of a picture needs: a snowflake, a tile (tileset
// pictures, fish and exits, some of them strips of a few frames), a strip of
// animation frames, and anything else, which is at most a screen or a
// scrolling background. Well above every shipped picture; a file beyond its
// bound is shrunk to fit it when loaded, so drawing it stays cheap.
struct PictureLimit {
    const char* role;
    int width;
    int height;
};
PictureLimit PictureLimitOf(const std::string& gameFile);

// Every fixed file the game opens (maps and tileset pictures excluded: they
// depend on the level content), for the content build and its tests.
std::vector<std::string> AllFixedFiles();

// Every map the game opens: the teaching level and its medal form, the lessons
// and the four levels of each world.
std::vector<std::string> AllLevelMaps();

}  // namespace names
