// The penguin: his record, state bits and the operations of his tick.
#pragma once

#include <cstdint>

#include "platform/gamex.h"
#include "player/player_events.h"

class Control;
class Level;
struct Tile;

// Movement states (stateFlags).
constexpr uint32_t ST_RUNNING = 0x0001;
constexpr uint32_t ST_ATTACKING = 0x0002;
constexpr uint32_t ST_SLIDING = 0x0004;
constexpr uint32_t ST_FLOATING = 0x0010;
constexpr uint32_t ST_WALL_JUMP = 0x0020;
constexpr uint32_t ST_GRAPPLING = 0x0040;
constexpr uint32_t ST_POGO = 0x0080;
constexpr uint32_t ST_JUMP_START = 0x0100;
constexpr uint32_t ST_JUMP_HOLD = 0x0200;
constexpr uint32_t ST_POGO_BOUNCE = 0x0400;
constexpr uint32_t ST_POGO_RISE = 0x0800;
constexpr uint32_t ST_WALL_JUMPED = 0x2000;
constexpr uint32_t ST_STUNNED = 0x4000;
constexpr uint32_t ST_AIRBORNE = 0x8000;
// What landing keeps: running, attacking, sliding, stunned.
constexpr uint32_t ST_LANDING_KEEP = 0x4007;

// Animations: the thousands of `animation`, and the index of the strip.
enum PlayerAnimation : int32_t {
    ANIM_STAND = 0,
    ANIM_RUN = 1,
    ANIM_UMBRELLA_OPEN = 2,
    ANIM_RISE = 3,  // jump, held jump, pogo rise
    ANIM_AIR = 4,   // in the air otherwise
    ANIM_FLOAT = 5,
    ANIM_POGO = 6,
    ANIM_SWING = 7,  // hanging on a peg
    ANIM_SLIDE = 8,
    ANIM_WALL_JUMP = 9,
    ANIM_STUNNED = 10,
    ANIM_ATTACK = 11,
    ANIM_CHEER = 12,  // never chosen in play
};
constexpr int kPlayerAnimations = 13;

// The first ten fields are shared in order and meaning with Bear, so that
// position and overlap code reads either alike.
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
    ImageX* images = nullptr;  // the 13 hero strips; not owned
    int32_t animation = 0;
    const int32_t* lastFrame = nullptr;      // the shared table, by animation
    const int32_t* ticksPerFrame = nullptr;  // the shared table, by animation
    int16_t umbrellaLevel = 0;
    float accelX = 0;
    float accelY = 0;
    uint32_t stateFlags = 0;
    // What the control asked for this tick (CMD_ bits); only the input display reads it.
    uint32_t heldCommands = 0;
    float angle = 0;
    // The first grapple of a level swings forward (the quicker 26-tick release).
    bool swingForward = true;
    int32_t facing = 1;
    Level* level = nullptr;
    int32_t jumpHoldTicks = 0;
    int32_t floatCooldown = 0;
    int32_t attackCooldown = 0;
    bool animationLocked = false;
    float tilt = 0;
    SoundX grappleSound;
    SoundX umbrellaOpenSound;
    SoundX umbrellaHitSound;
    SoundX pogoSound;
    SoundX slideSound;
    SoundX tapSound;
    SoundX dizzySound;

    SoundX& sound(PlayerSound which);

    Player() = default;
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    float x() const { return tileX + fracX; }
    float y() const { return tileY + fracY; }
    bool Has(uint32_t bits) const { return (stateFlags & bits) == bits; }
    bool Airborne(uint32_t bits) const { return Has(ST_AIRBORNE | bits); }
};

struct SlopeVector {
    int16_t dx;
    int16_t dy;
};

// The record for a level, with everything at rest.
Player* CreatePlayer(Level* level);
// Places the player at a tile with its box size, control and pictures, and
// loads its sounds.
void InitPlayer(Player* player, int16_t startX, int16_t startY, float height, float width, Control* control,
                ImageX* images);
// One play tick.
void UpdatePlayer(Player* player);
// At screen pixel (sx, sy), the box's top-left corner.
void DrawPlayer(Player* player, int16_t sx, int16_t sy);

// What a picture of the penguin shows: where his box is (tiles), which strip
// and cell, which way he faces and how far a slope tilts him.
struct PenguinPose {
    float x = 0;
    float y = 0;
    int32_t animation = 0;  // the strip, ANIM_*
    int32_t frame = 0;      // the cell in it
    int32_t facing = 1;
    float tilt = 0;
};
struct PoseTint {
    int r = 255, g = 255, b = 255, a = 255;
};
// The pose DrawPlayer draws; reading it changes nothing.
PenguinPose PoseOf(const Player& player);
// A pose in the 13 hero strips at screen pixel (sx, sy), as DrawPlayer draws
// the penguin, with its colour and alpha scaled by `tint`.
void DrawPose(ImageX* images, const PenguinPose& pose, int16_t sx, int16_t sy, const PoseTint& tint = {});
void StopPlayerSounds(Player* player);
// Releases what the record owns and frees it.
void DestroyPlayer(Player* player);

// The steps of the tick, and what bears do to the player.
// The steps that touch the level or play sounds report it as events, which
// UpdatePlayer hands to the level after each step.
void ApplyForces(Player& player);
void MoveByVelocity(Player& player);
PlayerEvents CollectFish(Player& player);
void KeepInsideGrid(Player& player);
PlayerEvents ApplyCommands(Player& player);
PlayerEvents UpdateActions(Player& player);
bool StartGrapple(Player& player);
void ReleaseGrapple(Player& player);
void KnockBack(Player& player, float v);
// Dizzy for `ticks`; the dizzy sound goes out as an event.
void Stun(Player& player, float ticks, PlayerEvents& events);
void StepAnimation(Player& player);
PlayerEvents ResolveCollisions(Player& player);
SlopeVector SlopeDirection(const Tile& tile);
