// The penguin's set-up, animation, drawing, sounds and destruction.
#include <cmath>
#include <cstdlib>

#include "common/content_names.h"
#include "player/player.h"

namespace {

// Chooses and draws the penguin's picture. `animation` packs strip and tick count into one number,
// strip * 1000 + ticks, so 1009 is the run strip nine ticks in, at cell 9 / 4 = 2. StepAnimation
// adds a tick, lets ChooseAnimation follow the state flags unless a one-shot holds the lock, and
// has FinishAnimation deal with a count that ran out; PoseOf unpacks the number for DrawPose.
// InitPlayer attaches the tables, and until then StepAnimation and DrawPlayer return at once.
constexpr int32_t kLastFrame[kPlayerAnimations] = {7, 9, 7, 10, 1, 4, 6, 5, 8, 11, 11, 8, 12};
// A strip's last frame times its ticks must stay below 1000, or the count would spill into the
// strip number. The longest now is standing, 7 * 15 = 105.
constexpr int32_t kTicksPerFrame[kPlayerAnimations] = {15, 4, 5, 8, 5, 3, 3, 3, 3, 3, 4, 3, 2};
// The cell's size in the strip's own pixels; DrawPose scales it to a separate size on screen.
struct Cell {
    int w, h;
};
constexpr Cell kCells[kPlayerAnimations] = {{128, 128}, {128, 128}, {128, 128}, {128, 128}, {128, 128},
                                            {192, 192}, {128, 128}, {192, 192}, {154, 128}, {128, 128},
                                            {150, 150}, {250, 250}, {64, 64}};

float SinDegrees(float degrees) { return std::sin(degrees / 57.29578f); }

// Keeps the tick count if the animation is already running, else starts it.
void Continue(Player& p, int a) {
    // With 1009, asking for strip 1 changes nothing, while asking for strip 4 gives 4000.
    if (p.animation / 1000 != a) p.animation = a * 1000;
}

}  // namespace

Player::~Player() {
    // The sounds are released by their destructors: dizzy first, grapple last.
}

// Everything but the level keeps its default until InitPlayer runs.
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
    p.lastFrame = kLastFrame;
    p.ticksPerFrame = kTicksPerFrame;
    p.animation = 0;
    p.animationLocked = false;
    // Load results are not checked: a sound that failed to load stays silent, because Play returns
    // early on it.
    p.grappleSound.Load(names::kSfxGrapple);
    p.umbrellaOpenSound.Load(names::kSfxUmbrellaOpen);
    p.umbrellaHitSound.Load(names::kSfxUmbrellaHit);
    p.pogoSound.Load(names::kSfxPogo);
    p.slideSound.Load(names::kSfxSlide);
    p.dizzySound.Load(names::kSfxDizzy);
    p.tapSound.Load(names::kSfxTapBreakable);
}

namespace {

// The animation his state asks for; one already running keeps its tick count.
void ChooseAnimation(Player& p) {
    // The order of these tests is the priority: a stun hides everything else, and a float hides an
    // attack.
    if (p.Has(ST_STUNNED)) {
        Continue(p, ANIM_STUNNED);
    } else if (p.Airborne(ST_FLOATING)) {
        if (p.animation / 1000 == ANIM_FLOAT) {
            // The sway follows the swing angle.
            p.angle += 3;
            // The 0.3 lets the last cell show around the peak and not just at it: 4.3 * 3 = 12.9
            // truncates to 12, which is cell 4 and not yet past the end.
            p.animation = ANIM_FLOAT * 1000 +
                          static_cast<int32_t>(std::trunc(std::fabs(SinDegrees(p.angle)) *
                                                          (p.lastFrame[ANIM_FLOAT] + 0.3f) *
                                                          p.ticksPerFrame[ANIM_FLOAT]));
        } else {
            // A float starts with the opening umbrella; FinishAnimation switches to the float
            // strip when that has run out.
            Continue(p, ANIM_UMBRELLA_OPEN);
        }
    } else if (p.Has(ST_SLIDING)) {
        Continue(p, ANIM_SLIDE);
    } else if (p.Has(ST_ATTACKING)) {
        // The lock lets the swing play to its end, although UpdateActions clears the attacking
        // flag.
        p.animationLocked = true;
        Continue(p, ANIM_ATTACK);
    } else if (p.Airborne(ST_WALL_JUMP)) {
        p.animation = ANIM_WALL_JUMP * 1000;
        p.animationLocked = true;
    } else if (p.Airborne(ST_GRAPPLING)) {
        p.angle += p.swingForward ? 6.0f : -6.0f;
        if (p.angle > 89)
            p.swingForward = false;
        else if (p.angle < -89)
            p.swingForward = true;
        const int32_t* last = p.lastFrame;
        const int32_t* ticks = p.ticksPerFrame;
        // The swing uses cells 2 to 5: near -85 degrees the count is about 6, cell 2, and near 90
        // it is 15, cell 5.
        p.animation = static_cast<int32_t>(std::trunc(
            std::fabs(SinDegrees((p.angle + 90) * 0.5f)) * (last[ANIM_SWING] - 2 + 0.3f) * ticks[ANIM_SWING] +
            ANIM_SWING * 1000 + 2 * ticks[ANIM_SWING]));
    } else if (p.Airborne(ST_POGO)) {
        Continue(p, ANIM_POGO);
    } else if (p.Airborne(ST_POGO_BOUNCE)) {
        // Holds the last pogo cell: 6018 is exactly at the limit, so it does not run out.
        p.animation = ANIM_POGO * 1000 + 6 * p.ticksPerFrame[ANIM_POGO];
    } else if (p.Airborne(ST_JUMP_START) || p.Airborne(ST_JUMP_HOLD) || p.Airborne(ST_POGO_RISE)) {
        Continue(p, ANIM_RISE);
    } else if (!p.Has(ST_AIRBORNE)) {
        Continue(p, p.Has(ST_RUNNING) ? ANIM_RUN : ANIM_STAND);
    } else {
        Continue(p, ANIM_AIR);
    }
}

// An animation that has run out: a one-shot lets go, the stunned and float
// animations loop over their last frames, others start again or hold.
void FinishAnimation(Player& p) {
    const int a = p.animation / 1000;
    const int t = p.animation % 1000;
    // Must come before the table lookups below, which use the strip number as an index.
    if (a < 0 || a >= kPlayerAnimations) return;
    // The limit itself still counts as running: the run strip lasts through 36 and has run out at
    // 37.
    if (t <= p.lastFrame[a] * p.ticksPerFrame[a]) return;
    if (p.animationLocked) {
        p.animationLocked = false;
        p.animation -= 1;
    }
    const bool risingOrPogo = p.Airborne(ST_JUMP_START) || p.Airborne(ST_JUMP_HOLD) || p.Airborne(ST_POGO_RISE) ||
                              p.Airborne(ST_POGO_BOUNCE) || p.Airborne(ST_POGO);
    if (p.Has(ST_STUNNED)) {
        // Restarts at tick 24, so the opening cells play once and cells 6 to 11 repeat.
        p.animation = ANIM_STUNNED * 1000 + 6 * p.ticksPerFrame[ANIM_STUNNED];
    } else if (p.Airborne(ST_FLOATING)) {
        p.animation = ANIM_FLOAT * 1000;
        p.angle = 0;
    } else if (!risingOrPogo && !p.Has(ST_SLIDING)) {
        p.animation = a * 1000;
    } else {
        // Takes back the tick StepAnimation added, so the last cell stays up during a slide, rise
        // or pogo.
        p.animation -= 1;
    }
}

}  // namespace

void StepAnimation(Player& p) {
    if (!p.lastFrame || !p.ticksPerFrame) return;
    p.animation += 1;
    if (!p.animationLocked) ChooseAnimation(p);
    FinishAnimation(p);
}

PenguinPose PoseOf(const Player& p) {
    PenguinPose pose;
    pose.x = p.x();
    pose.y = p.y();
    pose.animation = p.animation / 1000;
    const bool known = pose.animation >= 0 && pose.animation < kPlayerAnimations && p.ticksPerFrame != nullptr;
    // For 3017 the count is 17, and 17 / 8 gives cell 2. An unknown strip or a missing table gives
    // cell 0.
    pose.frame = known ? (p.animation % 1000) / p.ticksPerFrame[pose.animation] : 0;
    pose.facing = p.facing;
    pose.tilt = p.tilt;
    return pose;
}

void DrawPlayer(Player* player, int16_t sx16, int16_t sy16) {
    if (player == nullptr || !player->images || !player->ticksPerFrame) return;
    DrawPose(player->images, PoseOf(*player), sx16, sy16);
}

void DrawPose(ImageX* images, const PenguinPose& pose, int16_t sx16, int16_t sy16, const PoseTint& tint) {
    const int a = pose.animation;
    if (images == nullptr || a < 0 || a >= kPlayerAnimations) return;
    ImageX* image = &images[a];
    if (image->IsEmpty()) return;
    image->Restore();
    const int frame = pose.frame;
    const Cell cell = kCells[a];
    const int w = image->GetWidth();
    // Cells run on into further rows: in a picture 1024 wide with 128-pixel cells, frame 9 starts
    // at 1152, so left is 128 and top is one cell down. The width must be a whole number of cells,
    // or one would straddle two rows.
    const int left = (frame * cell.w) % w;
    const int top = ((frame * cell.w) / w) * cell.h;
    GameX.SetDrawSourceRect(left, top, left + cell.w, top + cell.h);
    // The cheer strip is mirrored when he faces right, the others when he faces left.
    const bool mirrored = a == ANIM_CHEER ? pose.facing == 1 : pose.facing == -1;
    if (mirrored) GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.SetDrawAngle(pose.tilt * 45.0f);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255)
        GameX.SetDrawTint(tint.r, tint.g, tint.b, tint.a);
    int sx = sx16;
    int sy = sy16;
    // A tilt beyond a quarter lifts the picture 7 pixels and shifts it sideways: at -0.5, (100,
    // 100) becomes (107, 93).
    if (pose.tilt < -0.25f) {
        sx += 7;
        sy -= 7;
    }
    if (pose.tilt > 0.25f) {
        sx -= 7;
        sy -= 7;
    }
    // These three strips are drawn 88 wide over a 64-pixel box. Facing right, 20 pixels stick out
    // on the left and 4 on the right; the shift of 17 makes that 3 and 21 when he is mirrored.
    const int o = pose.facing == -1 ? 17 : 0;
    if (a == ANIM_UMBRELLA_OPEN || a == ANIM_FLOAT || a == ANIM_SWING) {
        GameX.DrawImageScaled(image, sx - 20 + o, sy - 10, sx + 68 + o, sy + 74);
    } else if (a == ANIM_SLIDE) {
        GameX.DrawImageScaled(image, sx - 10, sy, sx + 68, sy + 64);
    } else {
        GameX.DrawImageScaled(image, sx, sy, sx + 64, sy + 64);
    }
}

SoundX& Player::sound(PlayerSound which) {
    switch (which) {
        case PlayerSound::UmbrellaOpen: return umbrellaOpenSound;
        case PlayerSound::UmbrellaHit: return umbrellaHitSound;
        case PlayerSound::Grapple: return grappleSound;
        case PlayerSound::Slide: return slideSound;
        case PlayerSound::Pogo: return pogoSound;
        case PlayerSound::Tap: return tapSound;
        case PlayerSound::Dizzy: break;
    }
    // Dizzy is returned after the switch, so a value outside the enum still yields a valid
    // reference.
    return dizzySound;
}

// The tap and dizzy sounds are not stopped here and play on to their end.
void StopPlayerSounds(Player* player) {
    if (player == nullptr) return;
    Player& p = *player;
    p.grappleSound.Stop();
    p.umbrellaOpenSound.Stop();
    p.umbrellaHitSound.Stop();
    p.pogoSound.Stop();
    p.slideSound.Stop();
}
