/*
 * Advances a bear by one tick and draws it. In UpdateBear a stun overrides everything, then a
 * cooldown; otherwise the control gives a command, which becomes a step, a swipe or a charge, and
 * the animation moves on last. The animation field packs two numbers, the strip in the thousands
 * and the ticks spent in it below, from which DrawBear works out the frame.
 */
#include "enemy/bear.h"

#include "common/audio.h"
#include "common/shared_resources.h"
#include "enemy/ai_control.h"
#include "player/player.h"
#include "platform/gamex.h"

namespace {

constexpr int32_t kLastFrame[kBearAnimations] = {9, 7, 4, 8, 7};
// Walking has frames 0 to 7 at 6 ticks each, so its counter runs from 1000 to 1047 and starts over
// instead of reaching 1048.
constexpr int32_t kTicksPerFrame[kBearAnimations] = {5, 6, 3, 5, 5};
constexpr int kDizzy = BEAR_DIZZY;

// Step A: the dizzy animation, looping over its frames 4 to 7.
void StepDizzy(Bear& b) {
    const int i = b.animation / 1000;
    const int c = b.animation % 1000;
    b.animation = i == kDizzy ? c + 4001 : 4000;
    // Frame 7 shows for a single tick: 4035 is kept, 4036 goes back to 4020, the start of frame 4.
    if (b.animation % 1000 > b.lastFrame[kDizzy] * b.ticksPerFrame[kDizzy])
        b.animation = 4000 + 4 * b.ticksPerFrame[kDizzy];
}

// Step B: the current animation, back to walking when it has run out.
void StepCurrent(Bear& b) {
    b.animation += 1;
    const int i = b.animation / 1000;
    if (i < 0 || i >= kBearAnimations) {
        b.animation = 1000;
        return;
    }
    const int c = b.animation % 1000;
    const int frame = c / b.ticksPerFrame[i];
    if (b.stun == 0 && i == kDizzy) b.animation = 1000;
    if (frame > b.lastFrame[i] && i != kDizzy) b.animation = 1000;
}

void Swipe(Bear& b, float knock) {
    // The cast is unchecked, so the control of a swiping bear must be an AIControl.
    AIControl* ai = static_cast<AIControl*>(b.control.get());
    Player& player = *ai->player;
    const float v = b.facingLeft ? -knock : knock;
    if (b.kind == BEAR_LIGHT_SWIPER) {
        Stun(player, 120, b.events);
        KnockBack(player, v);
    } else {
        KnockBack(player, v);
        Stun(player, 120, b.events);
    }
    // For the next 30 updates the control is not asked, so the bear neither walks nor tests for
    // contact; the swipe animation is over after 15.
    b.cooldown = 30;
    b.animation = BEAR_SWIPE * 1000;
}

}  // namespace

void SetUpBearAnimations(Bear& b) {
    b.lastFrame = kLastFrame;
    b.ticksPerFrame = kTicksPerFrame;
}

void UpdateBear(Bear& b) {
    // Cleared before the early returns, so that one tick's events do not linger into the next.
    b.events = PlayerEvents();
    if (!b.lastFrame || !b.ticksPerFrame || !b.control) return;
    if (b.stun > 0) {
        StepDizzy(b);
        b.stun -= 1.0f;
        return;
    }
    // Only stuns above 0 count down, so this negative value stays as it was set and the exact
    // comparison holds.
    if (b.stun == kBearKnockedOut) {
        StepDizzy(b);
        return;
    }
    if (b.cooldown != 0) {
        b.cooldown -= 1;
    } else {
        const uint32_t command = b.control->GetCommand();
        if (command == CMD_LEFT) {
            b.fracX -= 0.013f;
        } else if (command == CMD_RIGHT) {
            b.fracX += 0.013f;
        } else if (command == CMD_ATTACK) {
            if (SharedResources* shared = Shared()) PlayEffect(shared->bearSwipe, 1.0f, 0.0f, 1.0f);
            if (b.kind == BEAR_LIGHT_SWIPER) {
                Swipe(b, 0.125f);
            } else if (b.kind == BEAR_HEAVY_SWIPER) {
                Swipe(b, 0.33f);
            } else if (b.kind == BEAR_CHARGER) {
                b.fracX += b.facingLeft ? -0.065f : 0.065f;
                // The charge loops over its frames 3 to 8.
                if (b.animation >= 3000 && b.animation <= 3999) {
                    if (b.animation > 3000 + b.lastFrame[BEAR_CHARGE] * b.ticksPerFrame[BEAR_CHARGE])
                        b.animation = 3000 + 3 * b.ticksPerFrame[BEAR_CHARGE];
                } else {
                    b.animation = BEAR_CHARGE * 1000;
                }
            }
        }
        // A step is far below one tile, so one carry is enough: walking left from tile 12 at 0.005
        // gives -0.008, stored as tile 11 and 0.992.
        if (b.fracX > 1.0f) {
            b.tileX += 1;
            b.fracX -= 1.0f;
        } else if (b.fracX < 0) {
            b.tileX -= 1;
            b.fracX += 1.0f;
        }
    }
    StepCurrent(b);
}

void DrawBear(Bear& b, int16_t x, int16_t y) {
    if (!b.images || !b.ticksPerFrame) return;
    const int i = b.animation / 1000;
    if (i < 0 || i >= kBearAnimations) return;
    ImageX* image = &b.images[i];
    if (image->IsEmpty()) return;
    const int frame = (b.animation % 1000) / b.ticksPerFrame[i];
    GameX.SetDrawSourceRect(frame * 154, 0, frame * 154 + 154, 128);
    if (!b.facingLeft) GameX.SetDrawFlags(DRAW_MIRROR);
    const int top = i == kDizzy ? y - 20 : y;
    GameX.DrawImageScaled(image, x - 30, top - 30, x + 189, top + 163);
}
