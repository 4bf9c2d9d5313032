// Pictures and sounds loaded once at start and used across screens and
// levels. The shell creates them while loading and destroys them in
// GameCleanup, before the kit shuts down; nothing here is a static object.
#pragma once

#include <vector>

#include "common/content_names.h"
#include "platform/gamex.h"

class FeedbackSounds;
class ParticleSprites;
class PauseMenu;

struct SharedResources {
    SoundX blockBreak;
    SoundX crumble;
    SoundX collectFish;
    SoundX bearSwipe;
    ImageX cursor;
    ImageX heroFrames[names::kHeroStripCount];  // handed to every level
    ImageX medals[4];        // bronze, silver, gold, platinum
    ImageX abilityIcons[4];  // float, diamond tip, grapple, pogo
    PauseMenu* levelMenu = nullptr;   // the levels' pause menu (owned)
    FeedbackSounds* cues = nullptr;   // the answers to actions, made on first use (owned)
    ParticleSprites* particleSprites = nullptr;  // painted for the first level (owned)
    // How the parts that another subsystem makes (the two above) are
    // destroyed with the set, after the menu, in the order they were made.
    std::vector<void (*)(SharedResources&)> partEnds;
    ImageX snapshot;  // 1024 x 768: the level's screen when its menu opened
};

// Null before loading and after GameCleanup.
SharedResources* Shared();
// Makes the empty set (the shell then loads each member in its order).
SharedResources& CreateSharedResources();
// (screens/level_resources.h loads what a level needs.)
// Deletes the level menu and every picture and sound.
void DestroySharedResources();

// The mouse pointer with its top-left corner at the mouse position.
void DrawCursor();
