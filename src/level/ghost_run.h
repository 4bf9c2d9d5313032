// The ghost of a run: the penguin's pose at each tick of the level's clock,
// kept beside the run's replay (levelW-P.best.ghost) so that a later run of
// the same map can show it without playing anything again.
//
// The file is small and binary, little-endian:
//   "SKVGHOST" and a version byte (1)
//   the map's SHA-256 in 64 hexadecimal digits
//   the number of poses N (4 bytes)
//   N poses of 12 bytes: x and y (float), strip, cell, facing (-1 or 1),
//   tilt in hundredths
//   the SHA-256 of everything before it, in 64 hexadecimal digits
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "player/player.h"

class Level;

struct GhostRun {
    std::string mapSha256;
    // Pose i is the penguin after i ticks of the level's clock (elapsedTicks).
    std::vector<PenguinPose> poses;
};

// The most poses a ghost keeps: an hour of play.
inline constexpr size_t kGhostMostPoses = 60 * 60 * 60;

std::string FormatGhost(const GhostRun& ghost);
// "" or why the bytes are no ghost (short, garbled, an unknown version).
std::string ParseGhost(const std::string& bytes, GhostRun& out);

// Collects a run's poses while it is played. Reads the level, changes nothing.
class GhostRecorder {
public:
    // Before or after any update: the pose for the level's clock as it stands.
    void Observe(const Level& level);
    const std::vector<PenguinPose>& Poses() const { return poses_; }

private:
    std::vector<PenguinPose> poses_;
};

// The best run's ghost of `mapSha256` read from `path`: null when there is
// none, and with one line on standard error when the file is broken or made
// on another map.
std::unique_ptr<GhostRun> ReadGhostFile(const std::string& path, const std::string& mapSha256);
