// What the program keeps from screen to screen and level to level, in one
// object with one reset: a run of the game (or a test) starts from a fresh
// context, and two contexts in one process never meet. To add program-wide
// state, add a member here with its starting value; the reset needs nothing
// more.
#pragma once

#include <cstdint>

class ImageX;
class MusicX;
class Shell;
struct SharedResources;
struct WorldShared;

// The penguin's keyboard counters: they survive from level to level.
struct ControlCounters {
    int32_t leftTapWindow = 0;
    int32_t rightTapWindow = 0;
    int32_t inputLockout = 0;
    bool operator==(const ControlCounters&) const = default;
};

struct GameContext {
    // The two volume settings, 0.0 to 1.0, and the music last started.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    MusicX* currentMusic = nullptr;
    // The state of the game's one random sequence (common/random).
    uint32_t randomState = 1;
    // The time's-up sound plays in one level per run.
    bool timeUpAnnounced = false;
    // The fish picture of the newest level, shared by its tiles and HUD.
    ImageX* fishImage = nullptr;
    ControlCounters controls;
    // Made in GameInit and destroyed in GameCleanup, by their owners.
    Shell* shell = nullptr;
    SharedResources* shared = nullptr;
    WorldShared* worldShared = nullptr;
};

// The context all game code works in.
GameContext& Context();
// Everything back to its starting value. Call it with no game running: it
// frees nothing that a pointer above still holds.
void ResetGameContext();
// Makes `next` the context from now on (two games in one process); returns
// the one before. Null goes back to the program's own.
GameContext* SwitchGameContext(GameContext* next);
