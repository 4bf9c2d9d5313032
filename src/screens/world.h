// A world map. Minimal for now: it shows its picture and answers Escape with
// the world map's pause menu; walking, levels and the shop come later.
#pragma once

#include "platform/gamex.h"
#include "screens/save_record.h"

class InGameMenu;

class World {
public:
    World(int number, ImageX* heroFrames);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The pictures, music and menu all worlds share (given the four medal pictures).
    static void LoadSharedResources(ImageX* medals);
    static void DestroySharedResources();

    // Puts the hero on the point of the record's map position.
    void PlaceHero(const SaveRecord& record);
    // Ends a level that is running, if any.
    void CloseLevel();
    int Update(SaveRecord& record);
    void Draw(const SaveRecord& record);

    int Number() const { return number_; }
    float HeroX() const { return heroX_; }
    float HeroY() const { return heroY_; }
    bool MenuOpen() const { return menuOpen_; }
    bool ShopOpen() const { return shopOpen_; }
    bool LevelRunning() const { return levelRunning_; }

private:
    ImageX picture_;
    ImageX* heroFrames_;
    int number_;
    float heroX_ = 0.0f;
    float heroY_ = 0.0f;
    bool menuOpen_ = false;
    bool shopOpen_ = false;
    bool levelRunning_ = false;
};
