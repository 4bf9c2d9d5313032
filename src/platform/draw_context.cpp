// Start and end of drawing.
#include "platform/draw_context.h"

#include "platform/draw_state.h"
#include "platform/software_renderer.h"

void InitDrawing(int width, int height, bool drawsPixels) {
    // The state is one static shared by all drawing code, so a repeated call finds old values and
    // must reset them all.
    DrawState& d = Drawing();
    d.frame.Create(width, height);
    render::Clear(d.frame, true);
    d.target = nullptr;
    d.drawsPixels = drawsPixels;
    d.settings = DrawSettings{};
    d.settingsPending = false;
    d.font.Clear();
}

void ShutdownDrawing() {
    DrawState& d = Drawing();
    d.frame.Destroy();
    // Null means the frame, so no pointer to a caller's picture outlives the shutdown.
    d.target = nullptr;
    d.drawsPixels = false;
    d.settings = DrawSettings{};
    d.settingsPending = false;
    d.font.Clear();
}

const ImageX& DrawnFrame() { return Drawing().frame; }
