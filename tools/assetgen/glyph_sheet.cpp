#include "glyph_sheet.h"

#include "common/content_names.h"
#include "text_face.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

std::vector<std::string> GlyphOrder() {
    const std::string ascii =
        "~!@#$%^&*()_+,./`0123456789-=;:?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz<>\\|";
    std::vector<std::string> glyphs;
    for (char c : ascii) glyphs.push_back(std::string(1, c));
    // Windows-1252 bytes 147 and 145 are the left curly quotes.
    for (const char* s : {"\u201C", "\"", "\u2018", "'", "[", "]", "{", "}"}) glyphs.push_back(s);
    return glyphs;
}

namespace {

constexpr double kMargin = 1.0;  // empty pixels kept around the ink in each cell

void DrawGlyphs(cairo_t* cr) {
    std::vector<std::string> glyphs = GlyphOrder();
    // One size and one baseline for every cell: find the tallest ink above and
    // below the baseline and the widest glyph at a trial size, then scale so
    // all of them fit.
    const double trial = 100;
    UseTextFace(cr, trial);
    double above = 0, below = 0, widest = 0;
    for (const std::string& g : glyphs) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, g.c_str(), &e);
        above = std::max(above, -e.y_bearing);
        below = std::max(below, e.height + e.y_bearing);
        widest = std::max(widest, e.width);
    }
    double room = kGlyphCell - 2 * kMargin;
    double size = trial * std::min(room / (above + below), room / widest);
    double scale = size / trial;
    double baseline = kMargin + above * scale;

    UseTextFace(cr, size);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        double cellX = double(i % kGlyphCellsAcross) * kGlyphCell;
        double cellY = double(i / kGlyphCellsAcross) * kGlyphCell;
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyphs[i].c_str(), &e);
        // Ink starts at the cell's left margin: widths are measured from pixels.
        cairo_move_to(cr, cellX + kMargin - e.x_bearing, std::round(cellY + baseline));
        cairo_show_text(cr, glyphs[i].c_str());
    }
}

}  // namespace

PictureSpec GlyphSheet() {
    PictureSpec pic;
    pic.name = names::kFont;
    pic.width = kGlyphCellsAcross * kGlyphCell;
    pic.height = kGlyphRows * kGlyphCell;
    pic.draw = DrawGlyphs;
    return pic;
}

}  // namespace assetgen
