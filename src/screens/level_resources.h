// The shared set a level needs, loaded for the game, the runner and the editor.
#pragma once

#include "common/shared_resources.h"

// Makes the set and loads what a level needs, in loading order: the four
// sounds, the level menu and its snapshot, the cursor, the hero frames.
SharedResources& LoadLevelResources();
