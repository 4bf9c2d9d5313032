/*
 * Writes the state of a level into a trace object: first the player, then the level's own counters
 * and camera, then the bears. The same keys appear in the same order whether or not there is a
 * level or player, with nulls for what is absent. It only reads the level, so tracing does not
 * alter the run.
 */
#include "level_trace.h"

#include "enemy/ai_control.h"
#include "enemy/bear.h"
#include "level/level.h"
#include "player/player.h"

namespace headless {

namespace {

std::string bearsJson(const Level* level) {
    std::string json = "[";
    if (level != nullptr) {
        for (int i = 0; i < level->bearCount; ++i) {
            const Bear* b = level->bears[i].get();
            TraceObject bear;
            bear.Int("tileX", b->tileX).Int("tileY", b->tileY).Float("fracX", b->fracX);
            // A bear with no control, or one of another kind than AIControl, is written with state
            // 0, so a 0 alone does not prove that an AI is in that state.
            const auto* ai = dynamic_cast<const AIControl*>(b->control.get());
            bear.Float("stun", b->stun).Int("animation", b->animation).Int("state", ai != nullptr ? ai->state : 0);
            if (i > 0) json += ",";
            json += bear.Str();
        }
    }
    return json + "]";
}

// A teaching level's reached exit has a value of its own now; the traces
// show it as the 12 they were first recorded with.
int TraceResult(const Level& level) { return level.result == kExitReached ? 12 : level.result; }

}  // namespace

void AddLevelFields(TraceObject& line, const Level* level) {
    const Player* p = level != nullptr ? level->player.get() : nullptr;
    // Player and level are tested separately, since a level may have no player; its counters and
    // camera are then still written.
    if (p != nullptr) {
        line.Int("tileX", p->tileX).Int("tileY", p->tileY).Float("fracX", p->fracX).Float("fracY", p->fracY);
        line.Float("velocityX", p->velocityX).Float("velocityY", p->velocityY);
        line.Int("stateFlags", p->stateFlags).Int("facing", p->facing).Float("stun", p->stun);
        line.Int("animation", p->animation).Int("umbrellaLevel", p->umbrellaLevel);
    } else {
        line.Null("tileX").Null("tileY").Null("fracX").Null("fracY").Null("velocityX").Null("velocityY");
        line.Null("stateFlags").Null("facing").Null("stun").Null("animation").Null("umbrellaLevel");
    }
    if (level != nullptr) {
        line.Int("fishCollected", level->fishCollected).Float("elapsedTicks", level->elapsedTicks);
        line.Int("seconds", level->seconds()).Int("result", TraceResult(*level));
        line.Float("cameraX", level->cameraX).Float("cameraY", level->cameraY);
    } else {
        line.Null("fishCollected").Null("elapsedTicks").Null("seconds").Null("result");
        line.Null("cameraX").Null("cameraY");
    }
    // Unlike the other fields this is never null: without a level it is an empty array.
    line.Raw("bears", bearsJson(level));
}

}  // namespace headless
