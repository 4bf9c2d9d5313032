#include "effects/particle_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

struct Paint {
    int size;
    uint32_t rgb;
    // Coverage 0..1 of the point (u, v), each -1..1 across the picture.
    float (*shape)(float u, float v);
    bool shaded = false;  // the shape's values below 1 darken it (a lit side and a shadow side)
};

float Disc(float u, float v) {
    const float d = std::sqrt(u * u + v * v);
    return std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
}

// A sliver of ice: a long, thin triangle.
float Shard(float u, float v) {
    const float t = (v + 1.0f) * 0.5f;  // 0 at the point, 1 at the base
    const float half = 0.15f + 0.55f * t;
    return std::fabs(u) <= half && v < 0.9f ? (u < 0 ? 1.0f : 0.75f) : 0.0f;
}

float Debris(float u, float v) {
    const float r = std::max(std::fabs(u + 0.2f * v), std::fabs(v));
    return r < 0.8f ? (v < -0.2f ? 1.0f : 0.8f) : 0.0f;
}

// A four-pointed twinkle.
float Sparkle(float u, float v) {
    const float a = std::fabs(u), b = std::fabs(v);
    const float arm = std::max(std::clamp(1.0f - a * 7.0f - b, 0.0f, 1.0f), std::clamp(1.0f - b * 7.0f - a, 0.0f, 1.0f));
    return std::max(arm, Disc(u * 2.2f, v * 2.2f));
}

// A five-pointed star.
float Star(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    const float a = std::atan2(v, u) + kPi / 2;
    const float k = std::fabs(std::fmod(a * 5.0f / (2 * kPi) + 100.0f, 1.0f) - 0.5f) * 2.0f;  // 0 at a point
    const float edge = 0.42f + 0.5f * (1.0f - k);
    return r < edge * 0.95f ? 1.0f : 0.0f;
}

float Streak(float u, float v) {
    return std::clamp(1.0f - std::fabs(u) * 3.0f, 0.0f, 1.0f) * std::clamp(1.0f - std::fabs(v), 0.0f, 1.0f);
}

float Glow(float u, float v) {
    const float d = std::sqrt(u * u + v * v);
    return std::clamp(1.0f - d, 0.0f, 1.0f);
}

const Paint kPaints[] = {
    {22, 0xD9E5F1, Disc},     // Dust: snow thrown up, a shade darker than the snow it leaves
    {14, 0xBFE8FF, Shard, true},    // Shard: ice
    {10, 0x8A7056, Debris, true},   // Debris: a crumbled block
    {20, 0xFFD23C, Sparkle},  // Sparkle: a fish taken
    {16, 0xFFD23C, Star},     // Star: a dizzy bear
    {16, 0xE8F4FF, Streak},   // Streak: air under the umbrella, the swing's arc
    {32, 0xFFFFFF, Glow},     // Glow: a struck bear's flash (adding light)
};
static_assert(std::size(kPaints) == static_cast<size_t>(SpriteLook::Count));

std::unique_ptr<ImageX> Make(const Paint& p, float strength) {
    const int n = p.size;
    std::vector<uint32_t> pixels(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Four samples a pixel for smooth edges.
            float cover = 0;
            for (int s = 0; s < 4; ++s) {
                const float u = ((x + 0.25f + 0.5f * (s & 1)) / n) * 2.0f - 1.0f;
                const float v = ((y + 0.25f + 0.5f * (s >> 1)) / n) * 2.0f - 1.0f;
                cover += std::min(1.0f, p.shape(u, v));
            }
            const float shade = std::min(1.0f, p.shape((x + 0.5f) / n * 2 - 1, (y + 0.5f) / n * 2 - 1));
            const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(cover / 4.0f, 0.0f, 1.0f) * strength * 255));
            const float light = p.shaded && shade > 0.0f ? shade : 1.0f;
            const uint32_t r = static_cast<uint32_t>(((p.rgb >> 16) & 255) * light);
            const uint32_t g = static_cast<uint32_t>(((p.rgb >> 8) & 255) * light);
            const uint32_t b = static_cast<uint32_t>((p.rgb & 255) * light);
            pixels[static_cast<size_t>(y * n + x)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    auto image = std::make_unique<ImageX>();
    image->SetPixels(n, n, std::move(pixels));
    return image;
}

}  // namespace

ParticleSprites::ParticleSprites() {
    static constexpr float kStrength[kFades] = {1.0f, 0.7f, 0.45f, 0.22f};
    for (int look = 0; look < static_cast<int>(SpriteLook::Count); ++look)
        for (int f = 0; f < kFades; ++f) images_[look][f] = Make(kPaints[look], kStrength[f]);
}

ParticleSprites::~ParticleSprites() {
    for (auto& set : images_)
        for (auto& image : set) image->Destroy();
}

ImageX* ParticleSprites::Get(SpriteLook look, int fade) {
    return images_[static_cast<int>(look)][std::clamp(fade, 0, kFades - 1)].get();
}
