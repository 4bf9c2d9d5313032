// What the level does with the penguin's events: his sounds, the blocks he
// crumbles and breaks, the bears his umbrella strikes, the fish he picks up.
#include "common/audio.h"
#include "common/shared_resources.h"
#include "enemy/bear_strike.h"
#include "level/level.h"
#include "player/player.h"

// Without shared resources nothing is played. Any sound other than Crumble gets the block-breaking
// effect.
void Level::playTileSound(TileSound sound) {
    SharedResources* shared = Shared();
    if (shared == nullptr) return;
    PlayEffect(sound == TileSound::Crumble ? shared->crumble : shared->blockBreak, 1.0f, 0.0f, 1.0f);
}

// crumbleStep() does the work and reports whether this step should be heard; the same flag goes
// back to the caller.
bool Level::crumble(Tile& tile) {
    const bool sound = crumbleStep(tile);
    if (sound) playTileSound(TileSound::Crumble);
    return sound;
}

bool Level::breakBlock(Tile& tile, int angle) {
    const bool sound = breakStep(tile, angle);
    if (sound) playTileSound(TileSound::Break);
    return sound;
}

// Handles the events in the order they were raised. Those that need the penguin are skipped while
// there is none.
void Level::apply(const PlayerEvents& events) {
    for (const PlayerEvent& e : events) {
        // The copy kept here lets observeFeedback() report fish taken, which it can no longer find
        // on the tiles once hasFish is cleared below.
        tickEvents.push_back(e);
        switch (e.kind) {
            case PlayerEvent::kPlaySound:
                if (player != nullptr) PlayEffect(player->sound(e.sound), 1.0f, 0.0f, 1.0f);
                break;
            case PlayerEvent::kStopSound:
                if (player != nullptr) player->sound(e.sound).Stop();
                break;
            case PlayerEvent::kCrumble: crumble(*e.tile); break;
            case PlayerEvent::kBreak: breakBlock(*e.tile, e.angle); break;
            case PlayerEvent::kStrike:
                if (player != nullptr) StrikeBears(*this, *player);
                break;
            case PlayerEvent::kFish:
                if (SharedResources* shared = Shared()) PlayEffect(shared->collectFish, 1.0f, 0.0f, 1.0f);
                e.tile->hasFish = 0;
                fishCollected += 1;
                // Tested for equality, so the sound goes with the fish that brings the count to 50
                // and not with later ones.
                if (fishCollected == 50) PlayEffect(allFishSound, 1.0f, 0.0f, 1.0f);
                break;
        }
    }
}
