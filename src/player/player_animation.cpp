// The penguin's set-up, animation, drawing, sounds and destruction.
#include <cmath>
#include <cstdlib>

#include "common/content_names.h"
#include "player/player.h"

namespace {

constexpr int32_t kLastFrame[kPlayerAnimations] = {7, 9, 7, 10, 1, 4, 6, 5, 8, 11, 11, 8, 12};
constexpr int32_t kTicksPerFrame[kPlayerAnimations] = {15, 4, 5, 8, 5, 3, 3, 3, 3, 3, 4, 3, 2};
struct Cell {
    int w, h;
};
constexpr Cell kCells[kPlayerAnimations] = {{128, 128}, {128, 128}, {128, 128}, {128, 128}, {128, 128},
                                            {192, 192}, {128, 128}, {192, 192}, {154, 128}, {128, 128},
                                            {150, 150}, {250, 250}, {64, 64}};

float SinDegrees(float degrees) { return std::sin(degrees / 57.29578f); }

// Keeps the tick count if the animation is already running, else starts it.
void Continue(Player& p, int a) {
    if (p.animation / 1000 != a) p.animation = a * 1000;
}

}  // namespace

Player::~Player() {
    delete[] lastFrame;
    delete[] ticksPerFrame;
    // The sounds are released by their destructors: dizzy first, grapple last.
}

Player* CreatePlayer(Level* level) {
    Player* player = new Player();
    player->level = level;
    return player;
}

void DestroyPlayer(Player* player) { delete player; }

void InitPlayer(Player* player, int16_t startX, int16_t startY, float height, float width, Control* control,
                ImageX* images) {
    Player& p = *player;
    p.tileX = startX;
    p.tileY = startY;
    p.height = height;
    p.width = width;
    p.control = control;
    p.images = images;
    p.facing = 1;
    p.stateFlags = 0;
    p.velocityX = p.velocityY = 0;
    p.floatCooldown = p.attackCooldown = 0;
    p.tilt = 0;
    p.angle = 0;
    delete[] p.lastFrame;
    delete[] p.ticksPerFrame;
    p.lastFrame = new int32_t[kPlayerAnimations];
    p.ticksPerFrame = new int32_t[kPlayerAnimations];
    for (int i = 0; i < kPlayerAnimations; ++i) {
        p.lastFrame[i] = kLastFrame[i];
        p.ticksPerFrame[i] = kTicksPerFrame[i];
    }
    p.animation = 0;
    p.animationLocked = false;
    p.grappleSound.Load(names::kSfxGrapple);
    p.umbrellaOpenSound.Load(names::kSfxUmbrellaOpen);
    p.umbrellaHitSound.Load(names::kSfxUmbrellaHit);
    p.pogoSound.Load(names::kSfxPogo);
    p.slideSound.Load(names::kSfxSlide);
    p.dizzySound.Load(names::kSfxDizzy);
    p.tapSound.Load(names::kSfxTapBreakable);
}

void StepAnimation(Player& p) {
    if (!p.lastFrame || !p.ticksPerFrame) return;
    p.animation += 1;
    if (!p.animationLocked) {
        if (p.Has(ST_STUNNED)) {
            Continue(p, 10);
        } else if (p.Airborne(ST_FLOATING)) {
            if (p.animation / 1000 == 5) {
                p.angle += 3;
                p.animation = 5000 + static_cast<int32_t>(std::trunc(std::fabs(SinDegrees(p.angle)) *
                                                                     (p.lastFrame[5] + 0.3f) * p.ticksPerFrame[5]));
            } else {
                Continue(p, 2);
            }
        } else if (p.Has(ST_SLIDING)) {
            Continue(p, 8);
        } else if (p.Has(ST_ATTACKING)) {
            p.animationLocked = true;
            Continue(p, 11);
        } else if (p.Airborne(ST_WALL_JUMP)) {
            p.animation = 9000;
            p.animationLocked = true;
        } else if (p.Airborne(ST_GRAPPLING)) {
            p.angle += p.swingForward ? 6.0f : -6.0f;
            if (p.angle > 89)
                p.swingForward = false;
            else if (p.angle < -89)
                p.swingForward = true;
            p.animation = static_cast<int32_t>(std::trunc(
                std::fabs(SinDegrees((p.angle + 90) * 0.5f)) * (p.lastFrame[7] - 2 + 0.3f) * p.ticksPerFrame[7] +
                7000 + 2 * p.ticksPerFrame[7]));
        } else if (p.Airborne(ST_POGO)) {
            Continue(p, 6);
        } else if (p.Airborne(ST_POGO_BOUNCE)) {
            p.animation = 6000 + 6 * p.ticksPerFrame[6];
        } else if (p.Airborne(ST_JUMP_START) || p.Airborne(ST_JUMP_HOLD) || p.Airborne(ST_POGO_RISE)) {
            Continue(p, 3);
        } else if (!p.Has(ST_AIRBORNE)) {
            Continue(p, p.Has(ST_RUNNING) ? 1 : 0);
        } else {
            Continue(p, 4);
        }
    }

    const int a = p.animation / 1000;
    const int t = p.animation % 1000;
    if (a < 0 || a >= kPlayerAnimations) return;
    if (t > p.lastFrame[a] * p.ticksPerFrame[a]) {
        if (p.animationLocked) {
            p.animationLocked = false;
            p.animation -= 1;
        }
        const bool risingOrPogo = p.Airborne(ST_JUMP_START) || p.Airborne(ST_JUMP_HOLD) ||
                                  p.Airborne(ST_POGO_RISE) || p.Airborne(ST_POGO_BOUNCE) || p.Airborne(ST_POGO);
        if (p.Has(ST_STUNNED)) {
            p.animation = 10000 + 6 * p.ticksPerFrame[10];
        } else if (p.Airborne(ST_FLOATING)) {
            p.animation = 5000;
            p.angle = 0;
        } else if (!risingOrPogo && !p.Has(ST_SLIDING)) {
            p.animation = a * 1000;
        } else {
            p.animation -= 1;
        }
    }
}

void DrawPlayer(Player* player, int16_t sx16, int16_t sy16) {
    if (player == nullptr || !player->images || !player->ticksPerFrame) return;
    Player& p = *player;
    const int a = p.animation / 1000;
    if (a < 0 || a >= kPlayerAnimations) return;
    ImageX* image = &p.images[a];
    if (image->IsEmpty()) return;
    image->Restore();
    const int frame = (p.animation % 1000) / p.ticksPerFrame[a];
    const Cell cell = kCells[a];
    const int w = image->GetWidth();
    const int left = (frame * cell.w) % w;
    const int top = ((frame * cell.w) / w) * cell.h;
    GameX.SetDrawSourceRect(left, top, left + cell.w, top + cell.h);
    const bool mirrored = a == 12 ? p.facing == 1 : p.facing == -1;
    if (mirrored) GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.SetDrawAngle(p.tilt * 45.0f);
    int sx = sx16;
    int sy = sy16;
    if (p.tilt < -0.25f) {
        sx += 7;
        sy -= 7;
    }
    if (p.tilt > 0.25f) {
        sx -= 7;
        sy -= 7;
    }
    if (a == 2 || a == 5 || a == 7) {
        const int o = p.facing == -1 ? 17 : 0;
        GameX.DrawImageScaled(image, sx - 20 + o, sy - 10, sx + 68 + o, sy + 74);
    } else if (a == 8) {
        GameX.DrawImageScaled(image, sx - 10, sy, sx + 68, sy + 64);
    } else {
        GameX.DrawImageScaled(image, sx, sy, sx + 64, sy + 64);
    }
}

void StopPlayerSounds(Player* player) {
    if (player == nullptr) return;
    Player& p = *player;
    p.grappleSound.Stop();
    p.umbrellaOpenSound.Stop();
    p.umbrellaHitSound.Stop();
    p.pogoSound.Stop();
    p.slideSound.Stop();
}
