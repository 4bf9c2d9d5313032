/*
 * Finds the bear that an umbrella strike reaches and sets its stun, which UpdateBear then plays
 * out. The bear must overlap the player in height and have its near edge within 0.8 tiles of the
 * side the player faces.
 */
#include "enemy/bear_strike.h"

#include "enemy/bear.h"
#include "level/level.h"
#include "player/player.h"
#include "player/player_physics.h"

void StrikeBears(Level& level, Player& p) {
    const float px = p.tileX + p.fracX;
    const float py = p.tileY + p.fracY;
    for (int n = 0; n < level.bearCount; ++n) {
        Bear* bear = level.bears[n].get();
        if (!bear) continue;
        const float bx = bear->X();
        const float by = bear->Y();
        if (!(py + p.height > by && py < by + bear->height)) continue;
        bool hit;
        if (p.facing == 1) {
            const float gap = bx - (px + p.width);
            hit = gap >= 0 && gap <= 0.8f;
        } else {
            // Mirrored, so the reach is negative: a bear's right edge at 9.5 and the player at 10
            // give -0.5, a hit.
            const float gap = (bx + bear->width) - px;
            hit = gap >= -0.8f && gap <= 0;
        }
        if (!hit) continue;
        bear->stun = p.umbrellaLevel >= UMBRELLA_DIAMOND_TIP ? kBearKnockedOut : 120.0f;
        return;
    }
}
