// The game's side of the kit's picture bounds.
#pragma once

// Hands the kit the pictures' size bounds (names::PictureLimitOf), so every
// picture loaded afterwards is held to what its use needs.
void UsePictureLimits();
