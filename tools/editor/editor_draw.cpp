// The editor's frame: the level with the game's pictures, the compiler's
// complaint at its tile, the palette, the header panel and the two bars.
#include <algorithm>
#include <cmath>

#include "common/content_names.h"
#include "common/shared_resources.h"
#include "editor_app.h"
#include "editor_layout.h"
#include "level/multi_image.h"

namespace editor {

namespace {

// Solid tiles and slopes stand in front of the actors, as in the game.
bool FrontKind(int kind) { return kind == 0 || (kind & 16) != 0; }

// The four strips lie inside the rectangle, so a caller that wants the border outside passes a
// larger one, as DrawMap does around the level. They overlap in the corners, which come out
// stronger when a is below 255.
void Frame(int l, int t, int r, int b, int red, int green, int blue, int a = 255, int width = 2) {
    GameX.FillRect(l, t, r, t + width, red, green, blue, a);
    GameX.FillRect(l, b - width, r, b, red, green, blue, a);
    GameX.FillRect(l, t, l + width, b, red, green, blue, a);
    GameX.FillRect(r - width, t, r, b, red, green, blue, a);
}

const char* ToolName(Tool tool) {
    switch (tool) {
        case Tool::Paint: return "paint";
        case Tool::Rectangle: return "rectangle";
        case Tool::Erase: return "erase";
        case Tool::Pick: return "pick";
    }
    return "";
}

}  // namespace

// A null or empty image draws nothing, so callers pass a lookup's result straight in. The source
// is cut to the image's size but the target is not: a picture 32 pixels wide asked for 0 to 64 is
// read from 0 to 32 and stretched over the whole of w.
void EditorApp::Picture(ImageX* image, int sl, int st, int sr, int sb, double x, double y, double w, double h) {
    if (image == nullptr || image->IsEmpty()) return;
    GameX.SetDrawSourceRect(sl, st, std::min(sr, image->GetWidth()), std::min(sb, image->GetHeight()));
    GameX.DrawImageScaled(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                          static_cast<float>(y + h));
}

// While a test-play runs, the game draws the frame and only a strip of text goes on top. Otherwise
// the order matters: DrawMap sets no clip, so tiles at the view's edge run past it, and the fills
// of DrawPalette and DrawBars cover the overhang. DrawPalette also fills the area of the header
// fields, so DrawPanel must follow it.
void EditorApp::Draw() {
    if (play_.running()) {
        play_.Draw();
        GameX.FillRect(0, 0, 1024, 22, 0, 0, 0, 150);
        GameX.DrawText(8, 3, (fromStart_ ? std::string("TEST-PLAY from the start") : "TEST-PLAY from the pointer") +
                                 ": Escape returns to the editor",
                       16, 255, 230, 120);
        return;
    }
    GameX.ClearScreen();
    DrawMap();
    DrawPalette();
    DrawPanel();
    DrawBars();
    DrawCursor();
}

void EditorApp::DrawMap() {
    const double size = TileSize();
    const double cx = overview_ ? 0 : camX_, cy = overview_ ? 0 : camY_;
    GameX.FillRect(kViewLeft, kViewTop, kViewRight, kViewBottom, 40, 44, 60);
    // the world's background behind the level, still
    const double levelW = doc_.width() * size, levelH = doc_.height() * size;
    // The screen position of tile (0, 0). The camera is in level pixels, 64 to a tile, so it is
    // scaled first: camX_ at 128 and a zoom of one half put ox 64 pixels left of the view, and
    // column 2, at 32 pixels a tile, starts on its left edge.
    const double ox = kViewLeft - cx * Zoom(), oy = kViewTop - cy * Zoom();
    if (MultiImage* back = pictures_->Background(doc_.header().tileset)) {
        const int bw = back->getWidth(), bh = back->getHeight();
        if (bw > 0 && bh > 0) {
            // Stretches a background shorter than the view to its full height and leaves a taller
            // one at its own size: half the view's height gives 2.
            const double scale = std::max((kViewBottom - kViewTop) / double(bh), 1.0);
            // The background moves by a fifteenth of the level's scroll. The remainder starts the
            // first copy less than one width left of the view: a scroll of 16500 pixels gives
            // 1100, and with copies 1000 wide the first starts 100 pixels to the left, the next at
            // 900.
            double x = kViewLeft - std::fmod(cx * Zoom() / 15.0, bw * scale);
            for (; x < kViewRight; x += bw * scale)
                for (int c = 0; c < back->columns; ++c)
                    for (int r = 0; r < back->rows; ++r) {
                        ImageX* piece = back->piece(c, r);
                        if (piece == nullptr || piece->IsEmpty()) continue;
                        double px = x, py = kViewTop;
                        for (int k = 0; k < c; ++k) px += back->piece(k, 0) ? back->piece(k, 0)->GetWidth() * scale : 0;
                        for (int k = 0; k < r; ++k) py += back->piece(0, k) ? back->piece(0, k)->GetHeight() * scale : 0;
                        Picture(piece, 0, 0, piece->GetWidth(), piece->GetHeight(), px, py, piece->GetWidth() * scale,
                                piece->GetHeight() * scale);
                    }
        }
    }
    GameX.FillRect(static_cast<int>(ox) - 2, static_cast<int>(oy) - 2, static_cast<int>(ox + levelW) + 2,
                   static_cast<int>(oy), 255, 255, 255, 120);
    // The tiles that the view touches, x1 and y1 exclusive, cut to the grid. Dividing by the zoom
    // turns the view's size into level pixels. With cx at 100 and 640 level pixels in view, x0 is
    // 1 and x1 is 12 + 1 = 13: column 11 is the last in sight, column 12 is spare.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx / 64.0))), y0 = std::max(0, static_cast<int>(std::floor(cy / 64.0)));
    const int x1 = std::min(doc_.width(), static_cast<int>(std::ceil((cx + (kViewRight - kViewLeft) / Zoom()) / 64.0)) + 1);
    const int y1 = std::min(doc_.height(), static_cast<int>(std::ceil((cy + (kViewBottom - kViewTop) / Zoom()) / 64.0)) + 1);
    // two passes: what stands behind the actors, then what stands in front
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) {
            DrawActors(size);
            continue;
        }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double sx = ox + x * size, sy = oy + y * size;
                if (!compiled_.built) {
                    // no manifest: a flat look by character keeps the level readable
                    if (pass == 0 && doc_.at(x, y) != '.')
                        GameX.FillRect(int(sx), int(sy), int(sx + size), int(sy + size), 120, 90, 60);
                    continue;
                }
                // The range comes from doc_ but the tile from compiled_, so compiled_ has to be
                // made again after a change of the grid's size and before the next draw.
                const TileRecord& r = compiled_.map.tile(x, y);
                // A tile's block is drawn in one pass only: the last for a front kind, the first
                // for the others. A front tile's decor still belongs behind the actors, so a tile
                // of kind 0 with both gives its decor in pass 0 and its block in pass 2.
                if (FrontKind(r.kind) != (pass == 2)) {
                    if (pass == 0 && r.decor != 0)
                        Picture(pictures_->Fore(r.decor), 0, 0, 64, 64, sx, sy, size, size);
                    continue;
                }
                if (r.block != 0) Picture(pictures_->Block(r.block), 0, 0, 64, 64, sx, sy, size, size);
                if (pass == 0 && r.decor != 0) Picture(pictures_->Fore(r.decor), 0, 0, 64, 64, sx, sy, size, size);
                if (pass == 2 && r.fore != 0) Picture(pictures_->Fore(r.fore), 0, 0, 64, 64, sx, sy, size, size);
            }
    }
    if (overview_) {
        // outside the level in shade, and where the full view was
        GameX.FillRect(kViewLeft, static_cast<int>(oy + levelH), kViewRight, kViewBottom, 10, 12, 20, 170);
        GameX.FillRect(static_cast<int>(ox + levelW), kViewTop, kViewRight, static_cast<int>(oy + levelH), 10, 12, 20, 170);
        // Zoom() is the overview's here, so the full view's own scale is worked out from
        // zoomStep_. At step 1 full is 0.5, so a view 800 pixels wide shows 1600 level pixels, and
        // at an overview zoom of 0.1 its frame is 160 wide.
        const double full = 1.0 / (1 << zoomStep_), z = Zoom();
        const int l = static_cast<int>(ox + camX_ * z), t = static_cast<int>(oy + camY_ * z);
        Frame(l, t, l + static_cast<int>((kViewRight - kViewLeft) / full * z),
              t + static_cast<int>((kViewBottom - kViewTop) / full * z), 255, 230, 80, 220);
    }
    // the level's edge
    Frame(static_cast<int>(ox) - 2, static_cast<int>(oy) - 2, static_cast<int>(ox + levelW) + 2,
          static_cast<int>(oy + levelH) + 2, 255, 255, 255, 160);
    // the rectangle being drawn
    if (stroke_ && tool_ == Tool::Rectangle) {
        const int l = std::min(rectX_, rectEndX_), r = std::max(rectX_, rectEndX_) + 1;
        const int t = std::min(rectY_, rectEndY_), b = std::max(rectY_, rectEndY_) + 1;
        GameX.FillRect(int(ox + l * size), int(oy + t * size), int(ox + r * size), int(oy + b * size), 255, 255, 255, 60);
    }
    int tx = 0, ty = 0;
    if (PointerTile(tx, ty))
        Frame(int(ox + tx * size), int(oy + ty * size), int(ox + (tx + 1) * size), int(oy + (ty + 1) * size), 255, 255,
              0, 200, overview_ ? 1 : 2);
    DrawProblem(size);
}

// Runs between the two tile passes of DrawMap and works out the same origin. The actors come from
// the document's characters and bear list, not from the compiled map, so they show even when
// nothing was built.
void EditorApp::DrawActors(double size) {
    const double cx = overview_ ? 0 : camX_, cy = overview_ ? 0 : camY_;
    const double ox = kViewLeft - cx * Zoom(), oy = kViewTop - cy * Zoom();
    ImageX* fish = pictures_->Named(names::kFish);
    ImageX* bear = pictures_->Named(names::BearStrip(1));
    ImageX* penguin = Shared() ? &Shared()->heroFrames[0] : nullptr;
    const bool medal = doc_.header().medal;
    // The picture starts 30 level pixels left of and above the given tile and is 219 by 193 large,
    // about three tiles each way. The dots move with the zoom but stay 10 pixels wide, so the kind
    // can be read in the overview too.
    auto drawBear = [&](int column, int row, int kind) {
        const double x = ox + column * size, y = oy + row * size;
        Picture(bear, 0, 0, 154, 128, x - 30 * Zoom(), y - 30 * Zoom(), 219 * Zoom(), 193 * Zoom());
        // the kind as dots: one for a light swiper, two a charger, three a heavy swiper
        for (int k = 0; k <= kind; ++k) {
            const int dx = int(x + (20 + k * 16) * Zoom()), dy = int(y - 12 * Zoom());
            GameX.FillRect(dx - 5, dy - 5, dx + 5, dy + 5, 210, 30, 30);
        }
    };
    for (int y = 0; y < doc_.height(); ++y)
        for (int x = 0; x < doc_.width(); ++x) {
            const char c = doc_.at(x, y);
            const double sx = ox + x * size, sy = oy + y * size;
            // The slack of three tiles to the left is for the bears: one whose column is two tiles
            // left of the view still reaches 189 level pixels from there, almost three tiles, and
            // so into the view.
            if (sx > kViewRight || sy > kViewBottom || sx + 3 * size < kViewLeft || sy + 3 * size < kViewTop) continue;
            if (c == '*') Picture(fish, 0, 0, 64, 64, sx, sy, size, size);
            else if (c == 'S') Picture(penguin, 0, 0, 128, 128, sx, sy, size, size);
            else if (c == 'E' || (c >= '1' && c <= '4')) {
                const char* file = c == 'E' ? names::kExitSingle : names::kExitMedals[c - '1'];
                // The door is a tile and a half tall: starting half a tile higher sets its foot on
                // the lower edge of its own tile.
                Picture(pictures_->Named(file), 0, 0, 64, 96, sx, sy - size / 2, size, size * 1.5);
                // Marks an exit that does not fit the format: E in a medal level, or 1 to 4 in a
                // plain one. SetMedal swaps only E and 1, so 2 to 4 stay behind after a change to
                // plain and get this frame.
                if ((c == 'E') == medal) Frame(int(sx), int(sy), int(sx + size), int(sy + size), 255, 60, 60);
            } else if (mapc::BearKindOfLetter(c) >= 0) {
                // The letter stands one row below the row that the body is placed from, hence y -
                // 1. The document drops lettered bears from the header's list, so the last loop
                // does not draw this one again.
                drawBear(x, y - 1, mapc::BearKindOfLetter(c));
            }
        }
    for (const mapc::SourceBear& b : doc_.header().bears) drawBear(b.column, b.row, b.kind);
}

void EditorApp::DrawProblem(double size) {
    if (!compiled_.problem.any) return;
    // x is also -1 for complaints that have no tile, such as a missing manifest or a compiled map
    // that was refused, so those come out here too.
    if (compiled_.problem.x < 0) {
        // a complaint about the header: across the top of the view
        const int w = GameX.TextWidth(compiled_.problem.message, 16);
        GameX.FillRect(kViewLeft + 4, kViewTop + 4, kViewLeft + w + 16, kViewTop + 28, 80, 0, 0, 210);
        GameX.DrawText(kViewLeft + 10, kViewTop + 8, compiled_.problem.message, 16, 255, 255, 255);
        return;
    }
    const double cx = overview_ ? 0 : camX_, cy = overview_ ? 0 : camY_;
    const double sx = kViewLeft - cx * Zoom() + compiled_.problem.x * size;
    const double sy = kViewTop - cy * Zoom() + compiled_.problem.y * size;
    const int pad = overview_ ? 6 : 0;
    GameX.FillRect(int(sx), int(sy), int(sx + size), int(sy + size), 255, 0, 0, 90);
    Frame(int(sx) - pad, int(sy) - pad, int(sx + size) + pad, int(sy + size) + pad, 255, 40, 40, 255, 3);
    // the message beside its tile, kept on the screen
    const std::string& text = compiled_.problem.message;
    const int w = GameX.TextWidth(text, 16);
    int tx = std::clamp(int(sx + size) + 6, kViewLeft + 4, kViewRight - w - 8);
    int ty = std::clamp(int(sy), kViewTop + 4, kViewBottom - 24);
    // Near the right edge the clamp pushes the text left over its tile; if it is still on the
    // tile's row, it goes 4 pixels below the tile instead, no lower than the view allows.
    if (tx < sx + size && ty == int(sy)) ty = std::min(int(sy + size) + 4, kViewBottom - 24);
    GameX.FillRect(tx - 4, ty - 2, tx + w + 4, ty + 20, 80, 0, 0, 210);
    GameX.DrawText(tx, ty, text, 16, 255, 255, 255);
}

void EditorApp::DrawPalette() {
    GameX.FillRect(kPanelLeft, kViewTop, 1024, 768, 28, 32, 46);
    static const char* kToolLabels[] = {"Paint", "Rect", "Erase", "Pick"};
    static const Tool kTools[] = {Tool::Paint, Tool::Rectangle, Tool::Erase, Tool::Pick};
    for (int i = 0; i < 4; ++i) {
        const int l = CellLeft(i);
        const bool on = tool_ == kTools[i];
        GameX.FillRect(l, kToolsTop, l + kCell, kToolsTop + kToolsHeight, on ? 70 : 50, on ? 110 : 56, on ? 170 : 76);
        GameX.DrawTextCentered(l + kCell / 2, kToolsTop + 5, kToolLabels[i], 12, 255, 255, 255);
    }
    const auto& palette = PaletteEntries(doc_.header().medal);
    for (size_t i = 0; i < palette.size(); ++i) {
        const int l = CellLeft(static_cast<int>(i)), t = CellTop(static_cast<int>(i));
        const char c = palette[i].c;
        GameX.FillRect(l, t, l + kCell, t + kCell, 60, 90, 130);
        const double x = l + 2, y = t + 2, s = kCell - 4;
        const auto block = paletteBlocks_.find(c), deco = paletteDecor_.find(c);
        const int index = block != paletteBlocks_.end() ? block->second : 0;
        const int decor = deco != paletteDecor_.end() ? deco->second : 0;
        if (index) Picture(pictures_->Block(index), 0, 0, 64, 64, x, y, s, s);
        if (decor) Picture(pictures_->Fore(decor), 0, 0, 64, 64, x, y, s, s);
        if (c == '*') Picture(pictures_->Named(names::kFish), 0, 0, 64, 64, x, y, s, s);
        if (c == 'S' && Shared()) Picture(&Shared()->heroFrames[0], 0, 0, 128, 128, x, y, s, s);
        // the doors are a tile and a half tall: shrunk to fit their cell
        if (c == 'E') Picture(pictures_->Named(names::kExitSingle), 0, 0, 64, 96, x + s / 6.0, y, s * 2 / 3.0, s);
        // s is 40, so a door is 40 tall and 40 * 2 / 3 = 26.7 wide, which keeps the 64 to 96
        // shape; the shift of s / 6 = 6.7 centres it.
        if (c >= '1' && c <= '4')
            Picture(pictures_->Named(names::kExitMedals[c - '1']), 0, 0, 64, 96, x + s / 6.0, y, s * 2 / 3.0, s);
        const int kind = mapc::BearKindOfLetter(c);
        if (kind >= 0) {
            Picture(pictures_->Named(names::BearStrip(1)), 20, 0, 154, 128, x, y + 6, s, s - 10);
            for (int k = 0; k <= kind; ++k) GameX.FillRect(l + 8 + k * 10, t + 3, l + 14 + k * 10, t + 9, 210, 30, 30);
        }
        if (c == brush_) Frame(l - 2, t - 2, l + kCell + 2, t + kCell + 2, 255, 230, 80, 255, 3);
    }
    // the name of the entry under the pointer
    const int mx = GameX.GetMouseX(), my = GameX.GetMouseY();
    // A second loop, so that the label lies over the finished cells. It opens to the left since
    // the panel ends at the screen's right edge.
    for (size_t i = 0; i < palette.size(); ++i) {
        const int l = CellLeft(static_cast<int>(i)), t = CellTop(static_cast<int>(i));
        if (mx >= l && mx < l + kCell && my >= t && my < t + kCell) {
            const std::string label = std::string(palette[i].label) + "  '" + palette[i].c + "'";
            const int w = GameX.TextWidth(label, 16);
            GameX.FillRect(mx - w - 12, my - 2, mx - 4, my + 20, 0, 0, 0, 200);
            GameX.DrawText(mx - w - 8, my, label, 16, 255, 255, 255);
        }
    }
}

void EditorApp::DrawPanel() {
    const std::vector<FieldRow> rows = FieldRows(doc_);
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& f = rows[i];
        const int t = kFieldsTop + static_cast<int>(i) * kFieldHeight;
        const bool typing = typingName_ && f.field == Field::Name;
        GameX.FillRect(kPanelLeft + 4, t, 1020, t + kFieldHeight - 2, typing ? 80 : 44, typing ? 70 : 50, typing ? 40 : 68);
        GameX.DrawText(kPanelLeft + 8, t + 4, f.label, 14, 170, 190, 220);
        // The cursor shows in every other run of 30 ticks: off for 0 to 29, on for 30 to 59.
        std::string value = f.value + (typing && (GameX.GetTickCount() / 30) % 2 ? "_" : "");
        if (f.field == Field::Umbrella) {
            static const char* kLevels[] = {"none", "float", "+grapple", "+diamond", "+pogo"};
            value = kLevels[std::clamp(doc_.header().umbrella, 0, 4)];
        }
        const int valueLeft = kPanelLeft + 84;
        // The room ends at the - button or, without buttons, near the panel's edge. Only this copy
        // of the value is shortened, and its first character is kept so that the loop ends.
        const int room = (f.steps ? kMinusLeft : 1018) - valueLeft;
        while (value.size() > 1 && GameX.TextWidth(value, 14) > room) value.pop_back();
        GameX.DrawText(valueLeft, t + 4, value, 14, 255, 255, 255);
        if (f.steps) {
            GameX.FillRect(kMinusLeft, t + 1, kMinusLeft + kButtonWidth - 2, t + kFieldHeight - 3, 70, 80, 110);
            GameX.FillRect(kPlusLeft, t + 1, kPlusLeft + kButtonWidth - 2, t + kFieldHeight - 3, 70, 80, 110);
            GameX.DrawTextCentered(kMinusLeft + 13, t + 3, "-", 16, 255, 255, 255);
            GameX.DrawTextCentered(kPlusLeft + 13, t + 3, "+", 16, 255, 255, 255);
        }
    }
    // line moves t down by 20 with each call, so the side buttons must be drawn before the first
    // call, while t is still the top given by GridLineTop.
    int t = GridLineTop(rows.size());
    auto line = [&](const std::string& text, int r, int g, int b) {
        GameX.DrawText(kPanelLeft + 8, t, text, 14, r, g, b);
        t += 20;
    };
    static const char* kSides[] = {"L", "T", "R", "B"};
    for (int i = 0; i < 4; ++i) {
        const int l = kSideButtonsLeft + i * kSideButtonStep;
        GameX.FillRect(l, t - 1, l + kSideButtonStep - 3, t + kSideButtonHeight - 1, 70, 80, 110);
        GameX.DrawTextCentered(l + (kSideButtonStep - 3) / 2, t + 1, kSides[i], 14, 255, 255, 255);
    }
    line("grid " + std::to_string(doc_.width()) + " x " + std::to_string(doc_.height()), 220, 220, 220);
    const int fish = doc_.FishCount();
    if (doc_.header().medal) line("fish " + std::to_string(fish) + " / 50", fish == 50 ? 140 : 255, fish == 50 ? 230 : 150, 120);
    else line("fish " + std::to_string(fish), 220, 220, 220);
    line("bears " + std::to_string(doc_.BearCount()), 220, 220, 220);
    if (!compiled_.valid) line("does not compile", 255, 110, 100);
    else if (verified_) line("VERIFIED by its replay", 120, 235, 140);
    else line("not verified: F5 to exit", 255, 200, 110);
    line("brush '" + std::string(1, brush_) + "'  tool " + ToolName(tool_), 200, 200, 240);
}

void EditorApp::DrawBars() {
    GameX.FillRect(0, 0, 1024, kViewTop, 18, 20, 30);
    std::string title = options_.file + "  -  " + doc_.header().name + (modified_ ? "  *" : "");
    GameX.DrawText(8, 6, title, 16, 255, 255, 255);
    std::string zoom = overview_ ? "overview" : "zoom 1/" + std::to_string(1 << zoomStep_);
    GameX.DrawText(kPanelLeft + 8, 6, zoom, 14, 190, 200, 220);
    GameX.FillRect(0, kViewBottom, kViewRight, 768, 18, 20, 30);
    std::string bottom = status_;
    int tx = 0, ty = 0;
    // Tiles count from 0 and the display from 1, so tile (0, 0) reads column 1 row 1. With no tile
    // under the pointer the text is empty and the status gets its room.
    std::string where = PointerTile(tx, ty) ? "column " + std::to_string(tx + 1) + " row " + std::to_string(ty + 1) : "";
    const int whereW = GameX.TextWidth(where, 14);
    while (bottom.size() > 1 && GameX.TextWidth(bottom, 14) > kViewRight - whereW - 30) bottom.pop_back();
    GameX.DrawText(8, kViewBottom + 7, bottom, 14, 220, 220, 220);
    GameX.DrawText(kViewRight - whereW - 8, kViewBottom + 7, where, 14, 180, 180, 200);
}

}  // namespace editor
