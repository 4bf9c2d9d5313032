#include "effects/snowfall.h"

#include "common/content_names.h"
#include "common/random.h"
#include "platform/gamex.h"

namespace {

// Screen pixel of a level coordinate, as the 16-bit value the drawing uses.
int16_t screenPixel(float position, float camera) {
    return static_cast<int16_t>(static_cast<int>((position - camera) * 64.0f));
}

}  // namespace

Snowfall::Snowfall() : flakeImage(std::make_unique<ImageX>()), flakeImage2(std::make_unique<ImageX>()) {
    flakeImage->Load(names::kSnowflake, 0);
    flakeImage2->Load(names::kSnowflake2, 0);
    // Drawn smoothly: their copies for that are made now, not in the first snowy frame.
    flakeImage->PrepareSmooth();
    flakeImage2->PrepareSmooth();
}

Snowfall::~Snowfall() {
    flakeImage->Destroy();
    flakeImage2->Destroy();
}

void Snowfall::AddFlake(float x, float y, float vx, float vy) {
    if (count == kMaxFlakes) return;
    Flake& flake = flakes[count++];
    flake.x = x;
    flake.y = y;
    if (RandomInt(0, 3) <= 1) {
        flake.fast = 1;
        flake.vx = vx * 1.5f;
        flake.vy = vy * 1.5f;
    } else {
        flake.fast = 0;
        flake.vx = vx;
        flake.vy = vy;
    }
}

void Snowfall::Update(float cameraX, float cameraY) {
    const int width = GameX.GetWidth();
    const int height = GameX.GetHeight();
    // A gust of 4 or 5 slows a flake's drift, 3 speeds it, 0 to 2 leave it
    // (adding -0 keeps every value, a zero's sign too): a table, not branches
    // that the random draws would have the processor mispredict.
    static constexpr float kGust[6] = {-0.0f, -0.0f, -0.0f, 0.0001f, -0.0001f, -0.0001f};
    RandomBatch random;
    int i = 0;
    while (i < count) {
        Flake& flake = flakes[i];
        flake.x += flake.vx;
        flake.y += flake.vy;
        flake.vx += kGust[random.Next() % 6];
        const int sx = screenPixel(flake.x, cameraX);
        const int sy = screenPixel(flake.y, cameraY);
        if (sx < -64 || sx > width + 64 || sy < -64 || sy > height + 64) [[unlikely]] {
            // The last flake fills the gap and is updated in this same pass.
            flakes[i] = flakes[count - 1];
            --count;
            continue;
        }
        ++i;
    }
}

void Snowfall::Draw(float cameraX, float cameraY) {
    if (!GameX.DrawsPixels()) return;  // nothing here but pixels
    const int width = GameX.GetWidth();
    const int height = GameX.GetHeight();
    for (int i = 0; i < count; ++i) {
        const Flake& flake = flakes[i];
        const int sx = screenPixel(flake.x, cameraX);
        const int sy = screenPixel(flake.y, cameraY);
        if (sx <= 0 || sx >= width || sy <= 0 || sy >= height) continue;
        GameX.SetDrawFlags(DRAW_CENTERED | DRAW_BLEND_ADD | DRAW_SUBPIXEL);
        GameX.DrawImage(flake.fast ? flakeImage2.get() : flakeImage.get(), (flake.x - cameraX) * 64.0f,
                        (flake.y - cameraY) * 64.0f);
    }
}
