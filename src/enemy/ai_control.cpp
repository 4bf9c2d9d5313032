/*
 * Decides what a bear does on a tick and returns it as one command, leaving the movement to the
 * caller. GetCommand first asks AttackTest whether the player is in reach, otherwise lets
 * ContactTest push a touching player away, and then acts on state: patrol until Walkable refuses
 * the next column, turn, or wait out a stun. Positions are in tiles, with y growing downwards.
 */
#include "enemy/ai_control.h"

#include <algorithm>
#include <cmath>

#include "enemy/bear.h"
#include "level/level.h"
#include "player/player.h"

// The rows from row down to the bear's feet must be passable and the next one solid: at tileY 5
// with height 1.8, rows 5 and 6 are open and row 7 is the floor. A cell outside the map counts as
// not walkable.
bool AIControl::Walkable(int column, int row) const {
    if (column < 0 || column >= level->width) return false;
    const float bottom = bear->tileY + bear->height;
    int r = row;
    for (; r < bottom; ++r) {
        if (r < 0 || r >= level->height) return false;
        if (!(level->tile(column, r).kind & KIND_PASSABLE)) return false;
    }
    if (r < 0 || r >= level->height) return false;
    return !(level->tile(column, r).kind & KIND_PASSABLE);
}

bool AIControl::AttackTest() const {
    if (bear->cooldown != 0) return false;
    const float px = player->tileX + player->fracX;
    const float py = player->tileY + player->fracY;
    const float bx = bear->X();
    const float by = bear->Y();
    // Measured from the edge the bear faces; negative when the player overlaps that edge or is
    // behind it, and then no attack starts.
    const float gap = bear->facingLeft ? bx - (px + player->width) : px - (bx + bear->width);
    if (bear->kind == BEAR_LIGHT_SWIPER || bear->kind == BEAR_HEAVY_SWIPER)
        return gap >= 0 && gap <= 0.1f && py >= by + 1 && py <= by + 2;
    if (bear->kind != BEAR_CHARGER) return false;
    if (!(gap >= 0 && gap <= 6.0f && py >= by && py <= by + 2)) return false;
    if (gap <= 1.0f && bear->facingLeft) return true;
    if (gap <= 1.0f && !bear->facingLeft && gap < 1.0f) return true;
    // A charge needs open cells and floor on the way. At a gap of 3 a bear facing left tests 1 and
    // 2 columns ahead, one facing right also the third.
    for (int i = 1; i < gap || (!bear->facingLeft && i == gap); ++i) {
        const int column = bear->facingLeft ? bear->tileX - i
                                            : bear->tileX + static_cast<int>(std::trunc(bear->width + i));
        if (!Walkable(column, bear->tileY)) return false;
    }
    return true;
}

bool AIControl::ContactTest() {
    Player& p = *player;
    const float px = p.tileX + p.fracX;
    const float py = p.tileY + p.fracY;
    const float bx = bear->X();
    const float by = bear->Y();
    const float bw = bear->width;
    const float bottom = py + p.height;
    if (!(bottom >= by && bottom <= by + bear->height)) return false;
    if (!(px <= bx + bw && px + p.width >= bx)) return false;
    auto recoil = [this]() {
        bear->stun = 45;
        state = AI_RECOVERING;
    };
    if (px < bx && bx < px + p.width) {
        if (bear->kind == BEAR_CHARGER && state == AI_ATTACKING && bear->facingLeft) {
            KnockBack(p, -0.2475f);
            recoil();
        } else {
            // A plain touch pushes at the player's own speed, capped: 0.05 stays 0.05, 0.2 becomes
            // 0.075.
            KnockBack(p, -std::min(std::fabs(p.velocityX), 0.075f));
        }
    } else if (px < bx + bw && bx + bw < px + p.width) {
        if (bear->kind == BEAR_CHARGER && state == AI_ATTACKING && !bear->facingLeft) {
            KnockBack(p, 0.2475f);
            recoil();
        } else {
            KnockBack(p, std::min(std::fabs(p.velocityX), 0.075f));
        }
    } else if (px + p.width < bx + bw / 2) {
        // Neither edge of the bear lies inside the player's width, so a fall onto its back becomes
        // a sideways push of at least 0.075, to the left when the player is wholly left of the
        // middle.
        KnockBack(p, -std::max(0.075f, p.velocityY));
    } else {
        KnockBack(p, std::max(0.075f, p.velocityY));
    }
    Stun(p, 90, bear->events);
    return true;
}

uint32_t AIControl::GetCommand() {
    if (AttackTest() && state != AI_RECOVERING) {
        state = AI_ATTACKING;
        return CMD_ATTACK;
    }
    // A charge that runs into the player makes the gap negative, so AttackTest fails while state
    // is still AI_ATTACKING. ContactTest must run before the switch resets that state, or the hard
    // knock and the recoil would be lost.
    ContactTest();
    switch (state) {
        case AI_RECOVERING:
            if (bear->stun != 0) return 0;
            if (bear->facingLeft) {
                state = AI_WALK_RIGHT;
                bear->facingLeft = 0;
            } else {
                state = AI_WALK_LEFT;
                bear->facingLeft = 1;
            }
            return 0;
        case AI_WALK_LEFT:
            // floor, not truncation: at the grid's left edge a truncated probe
            // would read column 0 and let the bear walk off the map
            if (Walkable(static_cast<int>(std::floor(bear->X() - 0.065f)), bear->tileY)) return CMD_LEFT;
            bear->facingLeft = !bear->facingLeft;
            state = AI_WALK_RIGHT;
            return CMD_RIGHT;
        case AI_WALK_RIGHT:
            if (Walkable(static_cast<int>(std::trunc(bear->X() + bear->width + 0.065f)), bear->tileY))
                return CMD_RIGHT;
            bear->facingLeft = !bear->facingLeft;
            state = AI_WALK_LEFT;
            return CMD_LEFT;
        case AI_ATTACKING:
            state = bear->facingLeft ? AI_WALK_LEFT : AI_WALK_RIGHT;
            return 0;
        default:
            state = AI_RECOVERING;
            return 0;
    }
}
