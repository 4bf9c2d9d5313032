// The penguin's record. The level reads its box (position, size) for the
// camera, the exits and the HUD. Its first ten fields match Bear's in order,
// type and meaning, so that position and overlap code reads either alike.
#pragma once

#include <cstdint>

#include "platform/gamex.h"

class Control;
class Level;

struct Player {
    int16_t tileX = 0;
    int16_t tileY = 0;
    float fracX = 0;
    float fracY = 0;
    float velocityX = 0;
    float velocityY = 0;
    float height = 0;
    float width = 0;
    float stun = 0;
    Control* control = nullptr;
    ImageX* images = nullptr;  // the 13 animation strips, not owned
    int32_t animation = 0;
    int32_t* lastFrame = nullptr;
    int32_t* ticksPerFrame = nullptr;
    int16_t umbrellaLevel = 0;
    float accelX = 0;
    float accelY = 0;
    uint32_t stateFlags = 0;
    float angle = 0;
    uint8_t swingForward = 0;
    int32_t facing = 1;
    Level* level = nullptr;
    int32_t jumpHoldTicks = 0;
    int32_t floatCooldown = 0;
    int32_t attackCooldown = 0;
    uint8_t animationLocked = 0;
    float tilt = 0;
    SoundX grappleSound;
    SoundX umbrellaOpenSound;
    SoundX umbrellaHitSound;
    SoundX pogoSound;
    SoundX slideSound;
    SoundX tapSound;
    SoundX dizzySound;

    float x() const { return tileX + fracX; }
    float y() const { return tileY + fracY; }
};

// The record for a level, with everything at rest.
Player* CreatePlayer(Level* level);
// Places the player at a tile with its box size, control and pictures.
void InitPlayer(Player* player, int16_t startX, int16_t startY, float height, float width, Control* control,
                ImageX* images);
// One play tick.
void UpdatePlayer(Player* player);
// At screen pixel (sx, sy), the box's top-left corner.
void DrawPlayer(Player* player, int16_t sx, int16_t sy);
void StopPlayerSounds(Player* player);
// Releases what the record owns and frees it.
void DestroyPlayer(Player* player);
