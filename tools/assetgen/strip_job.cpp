/*
 * Lays the frames out as a grid of equal cells and wraps them in one picture job, whose draw
 * callback calls drawCell once per frame.
 */
#include "strip_job.h"

namespace assetgen {

AssetJob StripJob(const std::string& name, int cellWidth, int cellHeight, int frames,
                  std::function<void(cairo_t*, int frame)> drawCell, int perRow) {
    int columns = perRow > 0 ? perRow : frames;
    // Rounds up so a part-filled last row keeps its height: 7 frames at 4 per row give 10 / 4 = 2
    // rows.
    int rows = (frames + columns - 1) / columns;
    PictureSpec pic;
    pic.name = name;
    pic.width = cellWidth * columns;
    pic.height = cellHeight * rows;
    pic.cellWidth = cellWidth;
    pic.cellHeight = cellHeight;
    pic.draw = [=](cairo_t* cr) {
        for (int f = 0; f < frames; ++f) {
            cairo_save(cr);
            cairo_translate(cr, (f % columns) * cellWidth, (f / columns) * cellHeight);
            cairo_rectangle(cr, 0, 0, cellWidth, cellHeight);
            cairo_clip(cr);
            drawCell(cr, f);
            cairo_restore(cr);
        }
    };
    return PictureJob(pic);
}

}  // namespace assetgen
