// SDL scancodes to the DirectInput scan codes the game uses.
#pragma once

#include <SDL2/SDL_scancode.h>

// 0 for keys that have no DirectInput code.
int DirectInputCode(SDL_Scancode scancode);
