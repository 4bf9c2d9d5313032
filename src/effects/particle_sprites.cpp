#include "effects/particle_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

struct Paint {
    int width, height;
    uint32_t rgb;
    // Coverage 0..1 of the point (u, v), each -1..1 across the picture.
    float (*shape)(float u, float v);
    bool shaded = false;  // the shape's values below 1 darken it (a lit side and a shadow side)
    bool turns = false;   // drawn at kTurns angles
    bool sized = true;    // drawn at kSizes sizes
};

constexpr float kSizeOf[ParticleSprites::kSizes] = {0.7f, 1.0f, 1.4f};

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
    {22, 22, 0xD9E5F1, Disc},                // Dust: snow thrown up, a shade darker than the snow
    {14, 14, 0xBFE8FF, Shard, true, true},   // Shard: ice
    {10, 10, 0x8A7056, Debris, true, true},  // Debris: a crumbled block
    {20, 20, 0xFFD23C, Sparkle},             // Sparkle: a fish taken
    {16, 16, 0xFFD23C, Star, false, true},   // Star: a dizzy bear
    {16, 16, 0xE8F4FF, Streak, false, true}, // Streak: air under the umbrella, the swing's arc
    {144, 128, 0xFFFFFF, Glow, false, false, false},  // Glow: a struck bear's flash (adding light)
};
static_assert(std::size(kPaints) == static_cast<size_t>(SpriteLook::Count));

// The look at a size and turned by `degrees`: the picture grows to hold the
// turned shape, and each pixel samples the shape turned back.
std::unique_ptr<ImageX> Make(const Paint& p, float strength, float size, float degrees) {
    const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hw = p.width * size * 0.5f, hh = p.height * size * 0.5f;
    const int w = std::max(2, static_cast<int>(std::ceil(2 * (std::fabs(hw * c) + std::fabs(hh * s)))));
    const int h = std::max(2, static_cast<int>(std::ceil(2 * (std::fabs(hw * s) + std::fabs(hh * c)))));
    auto shapeAt = [&](float px, float py) {
        const float dx = px - w * 0.5f, dy = py - h * 0.5f;
        const float u = (dx * c + dy * s) / hw, v = (-dx * s + dy * c) / hh;
        return std::fabs(u) > 1 || std::fabs(v) > 1 ? 0.0f : std::min(1.0f, p.shape(u, v));
    };
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four samples a pixel for smooth edges.
            float cover = 0;
            for (int k = 0; k < 4; ++k) cover += shapeAt(x + 0.25f + 0.5f * (k & 1), y + 0.25f + 0.5f * (k >> 1));
            const float shade = shapeAt(x + 0.5f, y + 0.5f);
            const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(cover / 4.0f, 0.0f, 1.0f) * strength * 255));
            const float light = p.shaded && shade > 0.0f ? shade : 1.0f;
            const uint32_t r = static_cast<uint32_t>(((p.rgb >> 16) & 255) * light);
            const uint32_t g = static_cast<uint32_t>(((p.rgb >> 8) & 255) * light);
            const uint32_t b = static_cast<uint32_t>((p.rgb & 255) * light);
            pixels[static_cast<size_t>(y * w + x)] = alpha << 24 | r << 16 | g << 8 | b;
        }
    }
    auto image = std::make_unique<ImageX>();
    image->SetPixels(w, h, std::move(pixels));
    return image;
}

}  // namespace

ParticleSprites::ParticleSprites() = default;

ParticleSprites::~ParticleSprites() {
    for (auto& look : images_)
        for (auto& fade : look)
            for (auto& size : fade)
                for (auto& image : size)
                    if (image) image->Destroy();
}

ImageX* ParticleSprites::Get(SpriteLook look, int fade, float scale, float degrees) {
    const Paint& p = kPaints[static_cast<int>(look)];
    const int z = !p.sized ? 0 : scale < 0.85f ? 0 : scale < 1.2f ? 1 : 2;
    int t = 0;
    if (p.turns) {
        const float turns = std::fmod(degrees / (360.0f / kTurns), static_cast<float>(kTurns));
        t = static_cast<int>(std::lround(turns < 0 ? turns + kTurns : turns)) % kTurns;
    }
    // Painted the first time it is asked for: a level shows few of them.
    static constexpr float kStrength[kFades] = {1.0f, 0.7f, 0.45f, 0.22f};
    const int f = std::clamp(fade, 0, kFades - 1);
    std::unique_ptr<ImageX>& image = images_[static_cast<int>(look)][f][z][t];
    if (!image) image = Make(p, kStrength[f], p.sized ? kSizeOf[z] : 1.0f, t * 360.0f / kTurns);
    return image.get();
}
