// What the level shows its effects (Feedback) each frame of play: plain
// copies of the penguin, the bears and the blocks on their way out. Nothing
// here writes to the level, the player or the bears.
#include <algorithm>
#include <cmath>

#include "effects/feedback.h"
#include "enemy/bear.h"
#include "level/level.h"
#include "player/player.h"
#include "player/player_events.h"

namespace {

constexpr int kViewColumns = 16;
constexpr int kViewRows = 12;
// Blocks this far outside the view are still watched, so a break that
// scrolls in is already known.
constexpr int kMargin = 3;

// Copies plain values, so the effects need no access to the Player itself.
HeroView viewOf(const Player& p) {
    HeroView h;
    h.x = p.x();
    h.y = p.y();
    h.width = p.width;
    h.height = p.height;
    h.velocityX = p.velocityX;
    h.velocityY = p.velocityY;
    h.stun = p.stun;
    h.facing = p.facing;
    h.animation = p.animation;
    h.airborne = p.Has(ST_AIRBORNE);
    // Animation numbers 1000 to 1999 count as running even when the state flag is not set.
    h.running = p.Has(ST_RUNNING) || p.animation / 1000 == 1;
    h.sliding = p.Has(ST_SLIDING);
    h.floating = p.Airborne(ST_FLOATING);
    h.grappling = p.Airborne(ST_GRAPPLING);
    h.pogo = p.Airborne(ST_POGO);
    h.pogoBounce = p.Airborne(ST_POGO_BOUNCE);
    h.wallJumped = p.Has(ST_WALL_JUMPED);
    h.jumpHold = p.Has(ST_JUMP_HOLD);
    h.stunned = p.Has(ST_STUNNED) || p.stun > 0;
    return h;
}

// A cell outside the grid is not passable, so the level's edges act as walls. The inside test
// comes first and keeps tile() from being asked for such a cell.
bool passable(Level& level, int column, int row) {
    return level.isInside(column, row) && (level.tile(column, row).kind & KIND_PASSABLE) != 0;
}

}  // namespace

void Level::observeFeedback() {
    // Cleared before any return, so a frame that leaves early shows no shake left from the one
    // before.
    shakeX_ = shakeY_ = 0;
    if (player == nullptr || tiles.empty()) return;
    if (feedback == nullptr) feedback = std::make_unique<Feedback>();

    FeedbackScene scene;
    scene.elapsedTicks = elapsedTicks;
    scene.fishCollected = fishCollected;
    scene.viewX = cameraX;
    scene.viewY = cameraY;
    if (!isTutorial && countdown > 0) {
        // Rounded down: 3.9 gives 3 and 0.5 gives 0. A countdown of 4.0 gives 4 and is not passed
        // on.
        const int n = static_cast<int>(std::floor(countdown));
        if (n <= 3) scene.countdown = n;
    }
    scene.hero = viewOf(*player);
    const float feetX = player->x() + player->width * 0.5f;
    // The small step below the penguin's lower edge picks the tile he stands on rather than the
    // one he fills.
    const float feetY = player->y() + player->height + 0.05f;
    Tile& ground = tileAt(static_cast<int>(std::floor(feetX)), static_cast<int>(std::floor(feetY)));
    scene.hero.ground = feedback->SurfaceOf(ground.blockImage);

    for (int i = 0; i < bearCount && scene.bearCount < FeedbackScene::kMaxBears; ++i) {
        const Bear* b = bears[i].get();
        // An empty entry takes no slot, so the views in the scene stay packed from 0 to bearCount
        // - 1.
        if (b == nullptr) continue;
        BearView& v = scene.bears[scene.bearCount++];
        v.x = b->X();
        v.y = b->Y();
        v.width = b->width;
        v.height = b->height;
        v.stun = b->stun;
        v.animation = b->animation;
        v.kind = b->kind;
        v.facingLeft = b->facingLeft != 0;
        // The column just past the side the bear faces. A bear 2 wide at x = 5.0 looks at column 4
        // (4.93) facing left and at column 7 (7.07) facing right.
        const int ahead = b->facingLeft ? static_cast<int>(std::floor(b->X() - 0.07f))
                                        : static_cast<int>(std::floor(b->X() + b->width + 0.07f));
        // Both rows are tested because the loader makes bears two tiles high; one blocked row is
        // enough for a wall.
        v.wallAhead = !passable(*this, ahead, b->tileY) || !passable(*this, ahead, b->tileY + 1);
    }

    const int x0 = std::max(0, static_cast<int>(std::floor(cameraX)) - kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(cameraY)) - kMargin);
    // The end is exclusive, and the extra 1 covers a view that starts partway into a tile. With
    // cameraX = 10.4, x0 is 7 and x1 is 30: the view touches columns 10 to 26, with three more on
    // each side.
    const int x1 = std::min(width, x0 + kViewColumns + 2 * kMargin + 1);
    const int y1 = std::min(height, y0 + kViewRows + 2 * kMargin + 1);
    // Asked once for the whole window; when no tile is going, the loops below are skipped.
    const bool anyTile = anyGoing(tiles.data(), height, x0, y0, x1, y1);
    for (int x = x0; anyTile && x < x1; ++x) {
        const Tile* column = y0 < y1 ? &tile(x, 0) : nullptr;  // a column's tiles lie side by side
        // Once the scene's tile array is full, further tiles are left out rather than written past
        // its end.
        for (int y = y0; y < y1 && scene.tileCount < FeedbackScene::kMaxTiles; ++y) {
            const Tile& t = column[y];
            if (!isGoing(t)) continue;
            TileView& v = scene.tiles[scene.tileCount++];
            v.x = static_cast<int16_t>(x);
            v.y = static_cast<int16_t>(y);
            v.crumbling = t.kind == KIND_CRUMBLING;
            v.counter = t.counter;
        }
    }
    for (const PlayerEvent& e : tickEvents) {
        // Pickups come from the events apply() stored this tick. Those beyond kMaxFish are
        // dropped.
        if (e.kind != PlayerEvent::kFish || e.tile == nullptr || scene.fishTakenCount == FeedbackScene::kMaxFish) continue;
        scene.fishTaken[scene.fishTakenCount][0] = e.tile->x;
        scene.fishTaken[scene.fishTakenCount][1] = e.tile->y;
        ++scene.fishTakenCount;
    }
    feedback->Observe(scene);

    if (capture.pending(FrameCapture::kExit)) return;  // the exit's picture is taken still
    float dx = 0, dy = 0;
    feedback->Shake(dx, dy);
    // Never past the level's edges: there the shake turns back.
    const float sx = dx / kTilePixels, sy = dy / kTilePixels;
    // With the camera at 0 and sx = -0.1 the view would leave the level, so +0.1 is used instead.
    // The camera itself is not moved; the offset is kept apart from it.
    shakeX_ = cameraX + sx < 0 || cameraX + sx > width - kViewColumns ? -sx : sx;
    shakeY_ = cameraY + sy < 0 || cameraY + sy > height - kViewRows ? -sy : sy;
}
