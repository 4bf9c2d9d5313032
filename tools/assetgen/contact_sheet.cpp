/*
 * Gathers the pictures named by the asset groups' jobs into one labelled PNG. The jobs are not
 * run: their names and cell sizes are read, and the pictures come from the data directory.
 * WriteContactSheet has Measure fix each item's scale and box, packs the boxes into rows, then has
 * DrawItem paint them. Measure and DrawItem work out the cell grid separately with the same sums,
 * so a change to one must be made in the other. Unreadable pictures are skipped and counted.
 */
#include "contact_sheet.h"

#include "content_source.h"
#include "group_table.h"
#include "picture_reader.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSheetWidth = 2048;
constexpr int kMargin = 8;
constexpr int kLabel = 16;
constexpr double kLabelSize = 11;
constexpr int kMaxHeight = 32000;  // Cairo's limit on a surface side is 32767
constexpr double kMaxPicture = 320;   // longest side of a whole picture on the sheet
constexpr double kMaxCell = 128;      // height of a strip cell on the sheet

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold, so the cast is
    // needed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsPicture(const std::string& name) {
    std::string ext = Lower(std::filesystem::path(name).extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

struct Item {
    std::string name;
    DecodedPicture picture;
    // Both above 0 for a strip that is cut into cells; otherwise the picture is shown whole.
    int cellW = 0, cellH = 0;
    double scale = 1;
    int x = 0, y = 0, w = 0, h = 0;  // box on the sheet, label included
};

// The caller owns the returned surface. Expects four bytes per pixel, red first, with the colour
// not yet multiplied by alpha.
cairo_surface_t* ToSurface(const DecodedPicture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* q = &p.rgba[(size_t(y) * p.width + x) * 4];
            uint32_t a = q[3];
            // Cairo's ARGB32 wants colour already multiplied by alpha: 200 at alpha 128 is stored
            // as 100.
            uint32_t r = q[0] * a / 255, g = q[1] * a / 255, b = q[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told about pixels written directly into its memory before it draws from the
    // surface.
    cairo_surface_mark_dirty(s);
    return s;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.66);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.82);
    // Every second row starts 8 pixels further right, which makes the checks. Squares may overrun
    // the right and bottom edges; the clip cuts them off.
    for (double yy = y; yy < y + h; yy += 8)
        for (double xx = x + (int((yy - y) / 8) % 2) * 8; xx < x + w; xx += 16) cairo_rectangle(cr, xx, yy, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double r, double g, double b) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

std::string Label(const Item& it) {
    return it.name + "  " + std::to_string(it.picture.width) + "x" + std::to_string(it.picture.height);
}

// How wide the label prints, so a small picture's box is never narrower than its name.
int LabelWidth(const std::string& label) {
    // Measuring text needs a context, so a one-pixel surface serves for it. The font must match
    // the one in Text, or boxes and labels would disagree.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelSize);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return int(std::ceil(e.x_advance));
}

// Lays one item out: its cells (or the whole picture) in rows of the sheet width.
void Measure(Item& it) {
    const DecodedPicture& p = it.picture;
    if (it.cellW > 0 && it.cellH > 0) {
        it.scale = std::min(1.0, kMaxCell / it.cellH);
        // Division drops a leftover part of a cell, and a picture smaller than one cell still
        // counts as one.
        int cols = std::max(1, p.width / it.cellW), rows = std::max(1, p.height / it.cellH);
        int count = cols * rows;
        double cw = it.cellW * it.scale + 4, ch = it.cellH * it.scale + 4;
        // Cells of 256 by 256 shrink by half and take 132 pixels with the gap, so 15 fit in 2032.
        // Twenty of them fill two rows: the box is 1980 wide and 16 + 264 = 280 high.
        int perRow = std::max(1, int((kSheetWidth - 2 * kMargin) / cw));
        int used = std::min(count, perRow);
        it.w = int(used * cw);
        it.h = kLabel + int(((count + perRow - 1) / perRow) * ch);
    } else {
        // A picture of 640 by 480 is drawn at 0.5 and gets a box 256 high, label included.
        it.scale = std::min(1.0, kMaxPicture / std::max(p.width, p.height));
        it.w = std::max(int(p.width * it.scale), 160);
        it.h = kLabel + int(p.height * it.scale);
    }
    it.w = std::max(it.w, LabelWidth(Label(it)));
}

void DrawItem(cairo_t* cr, const Item& it) {
    const DecodedPicture& p = it.picture;
    Text(cr, it.x, it.y + 12, Label(it), kLabelSize, 0.1, 0.1, 0.15);
    cairo_surface_t* s = ToSurface(p);
    if (it.cellW > 0 && it.cellH > 0) {
        int cols = std::max(1, p.width / it.cellW), rows = std::max(1, p.height / it.cellH);
        double cw = it.cellW * it.scale + 4, ch = it.cellH * it.scale + 4;
        int perRow = std::max(1, int((kSheetWidth - 2 * kMargin) / cw));
        for (int i = 0; i < cols * rows; ++i) {
            double x = it.x + (i % perRow) * cw, y = it.y + kLabel + (i / perRow) * ch;
            Checker(cr, x, y, cw - 4, ch - 4);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, cw - 4, ch - 4);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, it.scale, it.scale);
            // Shifts the strip so that cell i lands on the origin; the clip hides its neighbours.
            // With 5 columns, cell 7 is column 2, row 1. The source is fixed by the transform in
            // force at this call, so it must follow the translate and scale.
            cairo_set_source_surface(cr, s, -(i % cols) * it.cellW, -(i / cols) * it.cellH);
            cairo_paint(cr);
            cairo_restore(cr);
            // Drawn after the restore, so the number keeps its size whatever the cell's scale.
            Text(cr, x + 3, y + 13, std::to_string(i), 12, 0.8, 0.05, 0.05);
        }
    } else {
        double w = p.width * it.scale, h = p.height * it.scale;
        Checker(cr, it.x, it.y + kLabel, w, h);
        cairo_save(cr);
        cairo_translate(cr, it.x, it.y + kLabel);
        cairo_scale(cr, it.scale, it.scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(s);
}

}  // namespace

bool WriteContactSheet(const std::string& outPng, const std::string& dataDir, const std::string& filter) {
    std::vector<Item> items;
    std::string want = Lower(filter);
    int missing = 0;
    for (const GroupEntry& entry : AllGroups()) {
        AssetGroup group = entry.make();
        for (const AssetJob& job : group.jobs) {
            // Case is ignored on both sides, and an empty filter matches every picture.
            if (!IsPicture(job.name) || Lower(job.name).find(want) == std::string::npos) continue;
            Item it;
            it.name = job.name;
            it.cellW = job.cellWidth;
            it.cellH = job.cellHeight;
            if (!ReadPicture(DataPath(dataDir, job.name), it.picture)) {
                // Five names at most are printed; with 7 unreadable, the line after the loop
                // reports 2 more.
                if (++missing <= 5) std::fprintf(stderr, "assetgen: contact sheet: cannot read %s\n", job.name.c_str());
                continue;
            }
            Measure(it);
            items.push_back(std::move(it));
        }
    }
    if (missing > 5) std::fprintf(stderr, "assetgen: contact sheet: ... and %d more not readable\n", missing - 5);
    if (items.empty()) {
        std::fprintf(stderr, "assetgen: contact sheet: no pictures found in %s\n", dataDir.c_str());
        return false;
    }
    int x = kMargin, y = kMargin, rowH = 0, right = 0;
    for (Item& it : items) {
        // Starts a new row when the box would cross the right margin. The second test stops a box
        // from wrapping while its row is still empty.
        if (x + it.w > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowH + kMargin;
            rowH = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + kMargin * 2;
        right = std::max(right, it.x + it.w + kMargin);
        rowH = std::max(rowH, it.h);
    }
    int width = std::min(kSheetWidth, right);
    // Over the limit, boxes that end below the sheet are left out whole; the rest is still written
    // and the call can succeed.
    int height = std::min(y + rowH + kMargin, kMaxHeight);
    if (y + rowH + kMargin > kMaxHeight)
        std::fprintf(stderr, "assetgen: contact sheet: too many pictures for one sheet; narrow it with a filter\n");
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
    cairo_paint(cr);
    for (const Item& it : items)
        if (it.y + it.h <= height) DrawItem(cr, it);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", outPng.c_str());
    return ok;
}

}  // namespace assetgen
