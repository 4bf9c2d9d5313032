// Start and end of the kit's drawing: the frame, the current target, the
// per-draw settings and the font. GameX.Initialize calls InitDrawing once the
// backend is open; RunGameX calls ShutdownDrawing after GameCleanup.
#pragma once

class ImageX;

// Makes the width x height frame (opaque black) and resets the draw
// target, the per-draw settings and the font. drawsPixels false: the null
// renderer (every draw call is accepted and changes nothing), as the headless
// runner without --shots. Calling it again starts over with a new frame.
void InitDrawing(int width, int height, bool drawsPixels);

// Frees the frame; afterwards Screen() is an empty picture and draws do nothing.
void ShutdownDrawing();

// The finished frame, for the backend's Present and the runner's `shot`.
const ImageX& DrawnFrame();
