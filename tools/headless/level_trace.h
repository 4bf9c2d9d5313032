// The level's part of a trace line, shared by the level mode and the
// whole-game mode (whose "level" field is the same object).
#pragma once

#include "trace_json.h"

class Level;

namespace headless {

// Adds the fields from "tileX" to "bears"; nulls where there is no level or player.
void AddLevelFields(TraceObject& line, const Level* level);

}  // namespace headless
