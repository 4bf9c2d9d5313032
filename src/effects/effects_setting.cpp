/*
 * Looks the level up afresh on each call, keeping no copy.
 */
#include "effects/effects_setting.h"

EffectsLevel EffectsSetting() { return GameSettings().Current().effects; }
