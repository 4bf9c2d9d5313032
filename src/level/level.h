// One playable level: the tile grid and its pictures, the penguin and the
// bears, the exits and their medal rules, the clock, the music and sounds,
// the background and the snow. A new level fills itself in over its first
// fourteen updates (see LevelLoader); it may be destroyed at any point.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/tile.h"
#include "platform/gamex.h"
#include "player/control_source.h"
#include "player/player_events.h"

class Control;
class Feedback;
class LevelLoader;
class MultiImage;
class Snowfall;
struct Bear;
struct GhostRun;
struct Player;

// Screen size in whole tiles (1024 x 768 pixels, 64 per tile).
constexpr int kTilePixels = 64;


// What `result` holds once a teaching level's exit is reached. It is no
// action code: the teaching level returns ACTION_EXIT_BRONZE when its end is over.
constexpr int kExitReached = -1;

// The end of a level, from the tick its exit is reached.
enum class EndPhase : uint8_t {
    Playing,          // no exit reached yet
    AwaitingCapture,  // until a drawn frame has taken the exit's screen
    Darkening,        // the capture darkens by 0.85 on every tenth tick of the kit
    Messages,         // black: once the jingle is over, endTicks counts to the result
};

// The handshake of a capture of the drawn screen: the update asks for it,
// and the next drawn frame takes it. Drawing changes nothing else the
// update reads, so a catch-up tick before that frame cannot use an old picture.
class FrameCapture {
public:
    enum Kind : uint8_t { kNone, kMenu, kExit };
    void request(Kind kind) { pending_ = kind; }
    void cancel() { pending_ = kNone; }
    bool pending() const { return pending_ != kNone; }
    bool pending(Kind kind) const { return pending_ == kind; }
    // The frame's side: true, once, when a capture of this kind is pending.
    bool take(Kind kind) {
        if (pending_ != kind) return false;
        pending_ = kNone;
        return true;
    }
    bool operator==(const FrameCapture&) const = default;

private:
    Kind pending_ = kNone;
};

class Level {
public:
    // Records what it is given and creates the loader; reads nothing yet.
    // The level does not close the stream: the map reader does.
    Level(std::FILE* mapFile, int16_t umbrellaLevel, int32_t* keyBindings, ImageX* playerImages, int32_t world);
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // One tick; returns an action code.
    int update();
    // One frame. It changes no state of the level but the capture handshake.
    void draw();
    void stopSounds();

    // The position of a teaching level's current advice in its chain; -1 for a plain level.
    virtual int adviceIndex() const { return -1; }
    // What a kind of level keeps beyond these members, for savestates (level_state.h).
    virtual std::vector<int32_t> extraState() const { return {}; }
    virtual void restoreExtraState(const std::vector<int32_t>& /*values*/) {}
    // The sound the jingle holds with this result: the medal's once an exit
    // is reached, before that the time-up sound.
    static const char* jingleFile(int result);

    // Whole seconds of play: round(elapsedTicks) / 60.
    int seconds() const;
    bool playerAt(const int16_t exit[2]) const;
    int checkExits() const;

    // The tile at (x, y); outside the grid a solid tile (kind 0) that belongs
    // to no cell, so probes at the level's edges never leave the grid.
    Tile& tileAt(int x, int y);
    bool isInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The cell (x, y) of the grid, which must be inside it.
    Tile& tile(int x, int y) { return tiles[static_cast<size_t>(x) * height + y]; }
    const Tile& tile(int x, int y) const { return tiles[static_cast<size_t>(x) * height + y]; }

    // The penguin's events of one step of his tick, in order (see player_events.h).
    void apply(const PlayerEvents& events);
    // Every event applied in the last play tick, for what is drawn and heard.
    std::vector<PlayerEvent> tickEvents;
    // A block's step, and its sound when it starts (then true).
    bool crumble(Tile& tile);
    bool breakBlock(Tile& tile, int angle);

    void updateCamera();
    void seedSnow(int column, int row, int n, int k);
    // Advances triggered tiles within 10 tiles of the player.
    void continueTriggeredTiles();

    using Painter = void (Level::*)(Tile& tile, int16_t sx, int16_t sy);
    // Each tile on screen with its screen position and its column among
    // those on screen; the block layer reaches a row further down.
    template <typename Visit>
    void visitScreenTiles(bool blockLayer, Visit&& visit);
    void drawTileLayer(Painter paint, bool splitByKind, bool frontPart);
    // Which columns of each screen row the blocks will hide (below).
    void findCover();
    void paintBlock(Tile& tile, int16_t sx, int16_t sy);
    void paintDecor(Tile& tile, int16_t sx, int16_t sy);
    void paintFore(Tile& tile, int16_t sx, int16_t sy);
    void drawBears();
    // The best run's penguin at this tick of the clock, translucent, behind the player.
    void drawGhost();
    void drawHud();
    // The timer and the input display that the settings ask for.
    void drawAssists();
    void drawEndScreen();
    void drawEndMessages();
    void drawLoading();
    void createBackground();
    void drawBackground();

    // The view the frame is drawn with: the camera, moved by the shake while
    // a frame of play is drawn (the camera itself never moves for it).
    float viewX() const { return cameraX + shakeX_; }
    float viewY() const { return cameraY + shakeY_; }
    // Shows the effects this frame's state (Feedback) and takes its shake.
    void observeFeedback();

    // The loader's refusal of a broken or missing map: the reason is drawn and
    // the level returns ACTION_RETURN_TO_MAP on a key press or after 5 seconds.
    void refuse(const std::string& reason);
    bool isRefused() const { return !refusal.empty(); }

    // The fish picture shared by the tile layer and the HUD is the context's
    // fishImage: each level's loader creates it and its destructor destroys
    // it. A level destroyed after a newer one was built (a restart) leaves
    // the newer one's alone.
    void createFishPicture();

    float cameraX = 0;
    float cameraY = 0;
    std::vector<Tile> tiles;  // width x height cells, column by column; empty until built
    uint8_t hasMedalExits = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t isTutorial = 0;
    std::vector<std::unique_ptr<Bear>> bears;
    // Four sets of the five strips, one set a kind; a bear points at its set.
    ImageX bearFrames[4][5];
    int32_t bearCount = 0;
    std::unique_ptr<Player> player;
    std::unique_ptr<Control> playerControl;
    // The keys the penguin, the menu key and the end screen answer to: the
    // kit's, or a watched replay's (set before the first update).
    ControlSource controls;
    int32_t menuKey = KEY_ESCAPE;
    uint8_t menuOpen = 0;
    int32_t timeLimit = 0;
    int32_t silverSeconds = 0;
    int32_t goldSeconds = 0;
    int32_t platinumSeconds = 0;
    int16_t exits[4][2] = {};
    std::unique_ptr<ImageX> exitImages[4];
    int32_t fishCollected = 0;
    float elapsedTicks = 0;
    int32_t recordSeconds = INT_MAX;
    // The save file's play time when the level began (-1: no file), for the timer.
    int32_t fileSecondsAtStart = -1;
    MusicX music;
    SoundX allFishSound;
    SoundX jingle;
    ImageX clockImages[3];
    // Tileset pictures by index, loaded on first use; the tiles point into them.
    std::vector<std::unique_ptr<ImageX>> foreImages;
    std::vector<std::unique_ptr<ImageX>> decorImages;
    int16_t foreImageCount = 0;
    std::vector<std::unique_ptr<ImageX>> blockImages;
    int16_t blockImageCount = 0;
    int32_t tileset = 0;
    ImageX countdownImages[4];
    std::unique_ptr<MultiImage> background;
    // Per screen row, a bit for each column of tiles on screen whose block
    // replaces the row's pixels there; the first column starts at
    // coverLeft_. Empty when nothing is known to be hidden.
    std::vector<uint32_t> cover_;
    int coverLeft_ = 0;
    int32_t backgroundDepth = 0;
    std::unique_ptr<Snowfall> snow;
    float countdown = 0;
    // The medal's action code of the reached exit (kExitReached in a teaching level); 0 while playing.
    int32_t result = 0;
    EndPhase endPhase = EndPhase::Playing;
    float darkness = 1.0f;  // the capture's factor while Darkening
    int32_t endTicks = 0;   // while Messages
    FrameCapture capture;
    std::unique_ptr<LevelLoader> loader;

    // The end's timeline in Messages: the medal message from 0, the time from
    // kTimeMessageTicks, the fade to black from kFadeOutTicks, the result after kEndTicks.
    static constexpr int kTimeMessageTicks = 150;
    static constexpr int kFadeOutTicks = 300;
    static constexpr int kEndTicks = 500;
    // The map's name, for messages; the owner may set it after construction.
    std::string mapName;
    // What the loading screen shows: the level's name over a dimmed picture
    // of its world (either may be missing: then only the bar).
    std::string loadingTitle;
    std::string loadingSubtitle;
    ImageX* loadingPicture = nullptr;
    // Drawn on the end screen once it has turned black, under the fade to
    // black: what the owner adds about the result (the world map's results).
    std::function<void(const Level&)> drawResults;
    // Whether Enter, A or a click on the end screen ends it now.
    bool endsOnKey() const;
    std::string refusal;
    int32_t refusedTicks = 0;
    // Dust, sparkles, shake and the answers' sounds; made at the first frame of play.
    std::unique_ptr<Feedback> feedback;
    // The best run to show beside the player (the owner sets it; null: none).
    // Only drawing reads it.
    std::unique_ptr<GhostRun> ghost;

protected:
    // The tick of a level still loading or refused: true when this tick was
    // spent so, with its action code in `code`.
    bool loadingTick(int& code);
    void playTick(int& code);
    int menuTick();
    // What a teaching level does differently.
    // After the penguin, the snow, the tiles and the camera have moved.
    virtual void afterMotion() {}
    // An exit is reached: the jingle, the result and the capture for the end.
    virtual void reachExit(int reached, int& code);
    // A tick of the end sequence; the action code.
    virtual int endTick();
    virtual bool showsHud() const { return true; }
    // Drawn over the level's own frame.
    virtual void drawOverlay() {}
    int refusedTick();
    void drawRefusal();
    // The snapshot shared with the pause menu, or null.
    ImageX* snapshot() const;

private:
    float shakeX_ = 0;  // tiles, only while a frame of play is drawn
    float shakeY_ = 0;
    enum class TileSound { Crumble, Break };
    void playTileSound(TileSound sound);
    Tile outside_;
    std::unique_ptr<ImageX> ownFish_;
};
