/*
 * Keeps a run as one pose per tick and carries it to and from a binary form.
 * GhostRecorder::Observe collects the poses, FormatGhost packs them behind a header with the map's
 * hash and appends a checksum, and ReadGhostFile has ParseGhost check the bytes before comparing
 * the hash with the wanted map's. FormatGhost and ParseGhost rely on the same offsets and must
 * change together.
 */
#include "level/ghost_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/sha256.h"
#include "level/level.h"
#include "platform/file_system.h"

namespace {

constexpr char kMagic[] = "SKVGHOST";
constexpr size_t kMagicSize = 8;
constexpr uint8_t kVersion = 1;
constexpr size_t kHashDigits = 64;
// Magic, version, map hash and pose count: 8 + 1 + 64 + 4 = 77 bytes. With one pose of 12 bytes
// and the 64 digits of the checksum a file is 153 bytes long.
constexpr size_t kHeaderSize = kMagicSize + 1 + kHashDigits + 4;
constexpr size_t kPoseSize = 12;
constexpr size_t kDigestSize = kHashDigits;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    // Lowest byte first, whatever the machine's own order. Without the cast to uint8_t a byte
    // above 127 could turn negative and spoil the higher bits.
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(in[at + i])} << (8 * i);
    return v;
}

void PutFloat(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    PutU32(out, v);
}

float GetFloat(const std::string& in, size_t at) {
    const uint32_t v = GetU32(in, at);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

std::string Digest(const std::string& bytes, size_t size) {
    return Sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), size);
}

bool IsHexHash(const std::string& s) {
    if (s.size() != kHashDigits) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string FormatGhost(const GhostRun& ghost) {
    std::string out(kMagic, kMagicSize);
    out.push_back(static_cast<char>(kVersion));
    std::string hash = ghost.mapSha256;
    // Padded or cut to 64 digits, since the fields behind it are found at fixed offsets.
    hash.resize(kHashDigits, '0');
    out += hash;
    const size_t count = std::min(ghost.poses.size(), kGhostMostPoses);
    PutU32(out, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const PenguinPose& p = ghost.poses[i];
        PutFloat(out, p.x);
        PutFloat(out, p.y);
        out.push_back(static_cast<char>(p.animation));
        out.push_back(static_cast<char>(p.frame));
        out.push_back(static_cast<char>(p.facing < 0 ? -1 : 1));
        // Hundredths fit a signed byte once the tilt is clamped: 0.256 is stored as 26 and read
        // back as 0.26.
        out.push_back(static_cast<char>(static_cast<int8_t>(std::lround(std::clamp(p.tilt, -1.0f, 1.0f) * 100))));
    }
    out += Digest(out, out.size());
    return out;
}

// Returns an empty string on success, else the reason. The length is checked before the version
// and count are read, and the count before it sizes the poses; out is replaced only at the very
// end, so a refused file leaves it as it was.
std::string ParseGhost(const std::string& bytes, GhostRun& out) {
    if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic, kMagicSize) != 0)
        return "it is no ghost file";
    if (bytes.size() < kHeaderSize + kDigestSize) return "it is cut short";
    if (static_cast<uint8_t>(bytes[kMagicSize]) != kVersion)
        return "it has version " + std::to_string(static_cast<uint8_t>(bytes[kMagicSize])) + ", not 1";
    const uint32_t count = GetU32(bytes, kHeaderSize - 4);
    if (count == 0 || count > kGhostMostPoses) return "it holds " + std::to_string(count) + " poses";
    const size_t size = kHeaderSize + size_t{count} * kPoseSize + kDigestSize;
    if (bytes.size() < size) return "it is cut short";
    if (bytes.size() > size) return "it has bytes past its end";
    if (bytes.compare(size - kDigestSize, kDigestSize, Digest(bytes, size - kDigestSize)) != 0)
        return "it is garbled (its checksum does not match)";
    GhostRun ghost;
    ghost.mapSha256 = bytes.substr(kMagicSize + 1, kHashDigits);
    if (!IsHexHash(ghost.mapSha256)) return "its map hash is garbled";
    ghost.poses.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + size_t{i} * kPoseSize;
        PenguinPose& p = ghost.poses[i];
        p.x = GetFloat(bytes, at);
        p.y = GetFloat(bytes, at + 4);
        p.animation = static_cast<uint8_t>(bytes[at + 8]);
        p.frame = static_cast<uint8_t>(bytes[at + 9]);
        p.facing = static_cast<int8_t>(bytes[at + 10]);
        p.tilt = static_cast<int8_t>(bytes[at + 11]) / 100.0f;
        // A matching checksum does not show that the values make sense. isfinite is needed beside
        // the range tests, since a comparison with NaN is false.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e6f || std::fabs(p.y) > 1e6f ||
            p.animation >= kPlayerAnimations || p.frame > 63 || (p.facing != 1 && p.facing != -1) ||
            std::fabs(p.tilt) > 1.0f)
            return "pose " + std::to_string(i) + " is garbled";
    }
    out = std::move(ghost);
    return "";
}

// Keeps poses_[t] as the pose of tick t, without holes: with 10 poses stored and tick 12 arriving,
// entries 10, 11 and 12 get the same pose. Nothing is recorded while the level has a loader, or
// from tick kGhostMostPoses on.
void GhostRecorder::Observe(const Level& level) {
    if (level.loader != nullptr || level.player == nullptr || level.elapsedTicks < 0) return;
    const size_t tick = static_cast<size_t>(level.elapsedTicks);
    if (tick >= kGhostMostPoses) return;
    const PenguinPose pose = PoseOf(*level.player);
    // The clock stands still in the count-down, the pause menu and the end:
    // the latest pose of a tick is the one kept.
    if (tick < poses_.size()) {
        poses_[tick] = pose;
        return;
    }
    while (poses_.size() <= tick) poses_.push_back(pose);
}

std::unique_ptr<GhostRun> ReadGhostFile(const std::string& path, const std::string& mapSha256) {
    // The longest valid length; one byte more is asked for below, so that a longer file fails
    // ParseGhost's length check.
    const size_t most = kHeaderSize + kGhostMostPoses * kPoseSize + kDigestSize;
    const std::optional<std::string> bytes = gamefiles::ReadUserFile(path, most + 1);
    if (!bytes) return nullptr;
    auto ghost = std::make_unique<GhostRun>();
    const std::string why = ParseGhost(*bytes, *ghost);
    if (!why.empty()) {
        std::fprintf(stderr, "skivvle: the ghost %s is not shown: %s\n", path.c_str(), why.c_str());
        return nullptr;
    }
    if (ghost->mapSha256 != mapSha256) {
        std::fprintf(stderr, "skivvle: the ghost %s is not shown: it was made on another version of the map\n",
                     path.c_str());
        return nullptr;
    }
    return ghost;
}
