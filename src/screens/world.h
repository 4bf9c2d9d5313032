// A world map: the penguin walks between the six points of the world's path,
// Enter starts the level he stands on, and the exit point leads on to the
// next world or the umbrella shop. The map also runs the tutorials, the
// upgrade lessons and the final stage, and writes each level's result into
// the save record. While a level runs, the map's update and draw drive it.
#pragma once

#include <memory>
#include <string>

#include "platform/gamex.h"
#include "screens/level_recording.h"
#include "screens/save_record.h"

class Level;
struct LevelStart;

class World {
public:
    World(int number, ImageX* heroFrames);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The pictures, sounds, music and menu all worlds share (given the four medal pictures).
    static void LoadSharedResources(ImageX* medals);
    static void DestroySharedResources();

    // Puts the hero on the point of the record's map position.
    void PlaceHero(const SaveRecord& record);
    // Ends a level that is running, if any, and brings back the map's music.
    void CloseLevel();
    int Update(SaveRecord& record);
    void Draw(const SaveRecord& record);

    int Number() const { return number_; }
    float HeroX() const { return heroX_; }
    float HeroY() const { return heroY_; }
    float HeroFrame() const { return heroFrame_; }
    bool Walking() const { return walking_; }
    bool FacingRight() const { return facingRight_; }
    bool MenuOpen() const { return menuOpen_; }
    bool ShopOpen() const { return shopOpen_; }
    bool LevelRunning() const { return levelRunning_; }
    bool LevelIsDemo() const { return levelIsDemo_; }
    // The running level (a teaching level when LevelIsDemo), or null.
    Level* CurrentLevel() const { return level_.get(); }

private:
    void StartLevel(SaveRecord& record, const std::string& mapFile);
    // `number`: the tutorial number, the record's progress when it is first started.
    void StartDemo(SaveRecord& record, const std::string& mapFile, int number);
    // Opens the map, gives the level what every start shares and begins its recording.
    void Launch(SaveRecord& record, const std::string& mapFile, LevelStart start);
    void DeleteLevel();
    int UpdateDemo(SaveRecord& record);
    int UpdateLevel(SaveRecord& record);
    int UpdateMenu();
    int UpdateShop(SaveRecord& record);
    int UpdateMap(SaveRecord& record);
    void Walk();
    void WalkTo(int position);
    int Enter(SaveRecord& record);
    void DrawShop(const SaveRecord& record);
    void DrawMap(const SaveRecord& record);
    void DrawHero();
    // What the map adds for the player: the caption at the end points, the
    // prompt of the point he stands on, and why forward was refused.
    void DrawMapPrompts(const SaveRecord& record);
    void RefuseForward(int position);

    ImageX picture_;
    ImageX* heroFrames_;
    float heroFrame_ = 1.0f;
    bool walking_ = false;
    bool facingRight_ = true;
    float heroX_ = 0.0f;
    float heroY_ = 0.0f;
    float targetX_ = 0.0f;
    float targetY_ = 0.0f;
    int number_;
    bool levelRunning_ = false;
    bool levelIsDemo_ = false;
    bool shopOpen_ = false;
    bool menuOpen_ = false;
    std::unique_ptr<Level> level_;
    LevelRecording recording_;
    // What the running teaching level was started from, so that its pause
    // menu can restart it: the record's progress has moved on by then.
    std::string demoMap_;
    int demoNumber_ = 0;
    // Presentation only: when forward was last refused (a tick), and at which point.
    int64_t refusedAtTick_ = -1000;
    int refusedPosition_ = 0;
};
