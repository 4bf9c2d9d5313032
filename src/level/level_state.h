// A savestate of a level in play: everything its tick reads, as plain values.
//   if (CaptureRefusal(level).empty()) { LevelState s = CaptureLevelState(level); ... }
//   then, at any later tick of the same level: RestoreLevelState(level, s) ("" when done),
//   and ticks run from there exactly as they ran after the capture, given the same keys.
// A state may also be restored into another Level of the same map; states compare with ==.
// The keys and buttons held are the caller's (the kit's input), not part of the state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "effects/snowfall.h"
#include "level/level.h"

class Level;

// What the penguin and a bear share, in the same order and meaning.
struct BodyValues {
    int16_t tileX = 0;
    int16_t tileY = 0;
    float fracX = 0;
    float fracY = 0;
    float velocityX = 0;
    float velocityY = 0;
    float height = 0;
    float width = 0;
    float stun = 0;
    int32_t animation = 0;
    bool operator==(const BodyValues&) const = default;
};

// The penguin's values; his pictures, sounds and control stay his own.
struct PlayerValues {
    BodyValues body;
    int16_t umbrellaLevel = 0;
    float accelX = 0;
    float accelY = 0;
    uint32_t stateFlags = 0;
    uint32_t heldCommands = 0;
    float angle = 0;
    bool swingForward = true;
    int32_t facing = 1;
    int32_t jumpHoldTicks = 0;
    int32_t floatCooldown = 0;
    int32_t attackCooldown = 0;
    bool animationLocked = false;
    float tilt = 0;
    // Ticks left of each of his sounds, in PlayerSound order.
    std::vector<int32_t> soundTicks;
    bool operator==(const PlayerValues&) const = default;
};

// A bear's values and its control's state.
struct BearValues {
    BodyValues body;
    uint8_t kind = 0;
    uint8_t facingLeft = 1;
    int32_t cooldown = 0;
    int32_t aiState = 0;
    bool operator==(const BearValues&) const = default;
};

// A cell's changing part. `block` names its block picture in the level's
// tables: 0 none, n > 0 blockImages[n], -1 - e the picture of exit e.
struct TileValues {
    uint8_t kind = 0;
    uint8_t hasFish = 0;
    uint8_t triggered = 0;
    int16_t block = 0;
    int32_t frame = 0;
    int32_t counter = 0;
    int32_t hitAngle = 0;
    bool operator==(const TileValues&) const = default;
};

struct LevelState {
    // Which level it fits: the grid's size and its actors.
    int32_t width = 0;
    int32_t height = 0;
    int32_t bearCount = 0;
    std::string mapName;

    int64_t kitTicks = 0;  // the kit's running count (the end's darkening and the sounds read it)
    uint32_t randomState = 1;
    bool timeUpAnnounced = false;
    ControlCounters controls;

    PlayerValues player;
    std::vector<BearValues> bears;
    std::vector<TileValues> tiles;  // the level's order, column by column
    std::vector<Flake> flakes;

    float cameraX = 0;
    float cameraY = 0;
    int32_t fishCollected = 0;
    float elapsedTicks = 0;
    float countdown = 0;
    int32_t result = 0;
    EndPhase endPhase = EndPhase::Playing;
    float darkness = 1.0f;
    int32_t endTicks = 0;
    FrameCapture capture;
    int32_t jingleTicks = 0;
    int32_t allFishTicks = 0;
    // What a kind of level adds (a teaching level: its advice).
    std::vector<int32_t> extra;
    // Two states are the same level at the same moment (a search may merge them).
    bool operator==(const LevelState&) const = default;
};

// Why the level cannot be captured now, or "" when it can: a level still
// loading, refused, or with its pause menu open (the menu is the shell's).
std::string CaptureRefusal(const Level& level);
// The level as it stands between two ticks; call only when CaptureRefusal is "".
LevelState CaptureLevelState(const Level& level);
// Puts the level, the random sequence, the control counters and the kit's
// tick count back as captured. "" when done; else why not (a state of another
// map, a level not in play), and nothing has changed.
std::string RestoreLevelState(Level& level, const LevelState& state);
