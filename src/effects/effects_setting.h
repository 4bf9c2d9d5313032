// How much the screen answers the player (settings.ini's `effects`): full,
// reduced (no shake, no flashes, fewer particles: for players sensitive to
// motion) or off. Sounds do not depend on it; the effects volume sets them.
#pragma once

#include "common/settings.h"

EffectsLevel EffectsSetting();
