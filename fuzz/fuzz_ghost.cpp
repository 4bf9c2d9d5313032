// A ghost file of any bytes, signed as the game signs one (its last 64 bytes
// become the checksum of the rest), so the fuzzer reaches past the checksum:
// reading it gives either a refusal or poses in the ranges the drawing relies
// on, and writing those poses reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/sha256.h"
#include "level/ghost_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    GhostRun ghost;
    ParseGhost(bytes, ghost);
    if (bytes.size() < 64) return 0;
    bytes.resize(bytes.size() - 64);
    bytes += Sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!ParseGhost(bytes, ghost).empty()) return 0;
    if (ghost.poses.empty() || ghost.poses.size() > kGhostMostPoses) std::abort();
    for (const PenguinPose& p : ghost.poses) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.animation < 0 || p.animation >= kPlayerAnimations ||
            p.frame < 0 || (p.facing != 1 && p.facing != -1))
            std::abort();
    }
    GhostRun again;
    if (!ParseGhost(FormatGhost(ghost), again).empty() || FormatGhost(again) != FormatGhost(ghost)) std::abort();
    return 0;
}
