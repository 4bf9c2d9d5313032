// Glyph measuring, layout and drawing of the image font.
#include "platform/image_font.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/software_renderer.h"

// A character's position here is its cell number, so the string and the sheet must change
// together. 'A' is at position 32, which on a sheet 16 cells across is the first cell of the third
// row.
const char ImageFont::kOrder[ImageFont::kCells + 1] =
    "~!@#$%^&*()_+,./`0123456789-=;:?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz<>\\|"
    "\x93"
    "\""
    "\x91"
    "'[]{}";

namespace {

constexpr unsigned char kEllipsis = 0x85;  // Windows-1252: drawn as three full stops
constexpr double kSpaceShare = 0.34;       // of the size
constexpr double kGapShare = 0.08;         // between two glyphs' nearest ink, of the size
// A pair whose shapes leave room closes up by at most this share of the
// size, and keeps this share of it clear vertically around the nearest ink.
constexpr double kMaxTighteningShare = 0.14;
constexpr double kClearanceShare = 0.05;
constexpr int kMaxCachedSizes = 24;
constexpr int kMaxCachedSize = 128;  // larger text is resampled as it is drawn
constexpr size_t kMaxKeptWidths = 512;

// Inverts kOrder once, on first use, into a lookup by byte value. Bytes not in kOrder, the space
// among them, stay at -1. The cast to unsigned char matters because 0x91 and 0x93 would be
// negative indexes where char is signed.
const std::array<int8_t, 256>& CellTable() {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t;
        t.fill(-1);
        for (int i = 0; i < ImageFont::kCells; ++i) t[static_cast<unsigned char>(ImageFont::kOrder[i])] = int8_t(i);
        return t;
    }();
    return table;
}

}  // namespace

int ImageFont::CellOf(unsigned char c) { return CellTable()[c]; }

// Everything derived from the sheet goes with it: resampled sheets, borders and measured widths
// would otherwise outlive the glyphs they were made from. With cell_ at 0, Layout and Draw return
// at once.
void ImageFont::Clear() {
    sheet_.Destroy();
    cellsAcross_ = cell_ = cellCount_ = 0;
    glyphs_.clear();
    scaled_.clear();
    outlines_.clear();
    sizeUsed_.clear();
    widths_.clear();
}

// Takes the sheet's pixels, cuts them into cells and measures the ink in each, then measures the
// pairs. A missing, empty or too narrow sheet leaves the font cleared; the width test also keeps
// cell_ from being 0 in the divisions below.
void ImageFont::SetSheet(const ImageX* sheet, int cellsAcross) {
    Clear();
    if (!sheet || sheet->IsEmpty() || cellsAcross <= 0 || sheet->GetWidth() / cellsAcross <= 0) return;
    const int w = sheet->GetWidth(), h = sheet->GetHeight();
    std::vector<uint32_t> px(sheet->Pixels(), sheet->Pixels() + size_t(w) * h);
    bool anyTransparent = false;
    for (uint32_t p : px) anyTransparent |= (p >> 24) != 255;
    if (!anyTransparent) {
        for (uint32_t& p : px) {
            // The brightest channel becomes the alpha and the colour becomes white, so an opaque
            // mid-grey 0xFF808080 turns into 0x80FFFFFF and black turns fully transparent.
            const uint32_t ink = std::max({(p >> 16) & 255, (p >> 8) & 255, p & 255});
            p = ink << 24 | 0xFFFFFFu;
        }
    }
    sheet_.SetPixels(w, h, std::move(px));
    cellsAcross_ = cellsAcross;
    cell_ = w / cellsAcross;
    // Only whole rows of cells count. A sheet 512 x 192 with 16 cells across has cells of 32
    // pixels and 6 rows, which gives all 96; a shorter sheet gives fewer, and the characters
    // beyond them are not drawn.
    cellCount_ = std::min(kCells, cellsAcross * (h / cell_));
    // Sized for every cell in kOrder, even those the sheet lacks, so any cell number from CellOf
    // other than -1 can be looked up; missing ones have no ink.
    glyphs_.assign(kCells, Glyph{});
    for (int c = 0; c < cellCount_; ++c) {
        const int x0 = (c % cellsAcross) * cell_, y0 = (c / cellsAcross) * cell_;
        Glyph& g = glyphs_[c];
        g.rowLeft.assign(cell_, -1);
        g.rowRight.assign(cell_, -1);
        for (int y = y0; y < y0 + cell_; ++y) {
            const uint32_t* row = sheet_.Pixels() + size_t(y) * w + x0;
            for (int x = 0; x < cell_; ++x) {
                if ((row[x] >> 24) == 0) continue;
                // Two measures are kept: left and right take in any pixel that is not fully
                // transparent, while the row edges need an alpha of at least 64. A row's solid ink
                // can therefore never lie outside left and right.
                if ((row[x] >> 24) >= 64) {  // the shape, without its faint edge, for pairing
                    int& rl = g.rowLeft[y - y0];
                    if (rl < 0) rl = x;
                    g.rowRight[y - y0] = x;
                }
                if (!g.HasInk()) {
                    g.left = g.right = x;
                } else {
                    g.left = std::min(g.left, x);
                    g.right = std::max(g.right, x);
                }
            }
        }
    }
    // Must come last, since it reads the row edges and cell counts filled in above.
    MeasurePairs();
}

// For each pair: the narrowest horizontal room between the first glyph's
// right side and the second's left side, over rows near each other (so a
// shape never slides under another's edge too closely), capped.
void ImageFont::MeasurePairs() {
    tightening_.assign(size_t(kCells) * kCells, 0);
    // For a cell of 32 pixels the clearance is 2 rows (1.6 rounded) and the cap is 4 pixels (4.48
    // rounded). Small cells still get a clearance of one row.
    const int clearance = std::max(1, int(std::lround(cell_ * kClearanceShare)));
    const int cap = int(std::lround(cell_ * kMaxTighteningShare));
    std::vector<int> leftRoom(cell_);
    for (int b = 0; b < cellCount_; ++b) {
        const Glyph& gb = glyphs_[b];
        if (!gb.HasInk()) continue;
        // The second glyph's room on its left per row, the nearest rows taken in.
        for (int y = 0; y < cell_; ++y) {
            // Starting from the full cell width means that a row with no solid ink nearby puts no
            // limit on the pair; the cap below brings such a value down.
            int room = cell_;
            for (int d = -clearance; d <= clearance; ++d) {
                const int yy = y + d;
                if (yy < 0 || yy >= cell_ || gb.rowLeft[yy] < 0) continue;
                // Counted from the glyph's own leftmost ink, because Layout places glyphs by their
                // ink and not by their cells.
                room = std::min(room, gb.rowLeft[yy] - gb.left);
            }
            leftRoom[y] = room;
        }
        for (int a = 0; a < cellCount_; ++a) {
            const Glyph& ga = glyphs_[a];
            if (!ga.HasInk()) continue;
            int room = cell_;
            for (int y = 0; y < cell_; ++y) {
                if (ga.rowRight[y] < 0) continue;
                // The free room in a row is the first glyph's inset on its right plus the second's
                // on its left. Insets of 3 and 2 pixels give 5; the smallest sum over the rows
                // decides, and with a cap of 4 a smallest sum of 5 is stored as 4.
                room = std::min(room, ga.right - ga.rowRight[y] + leftRoom[y]);
            }
            tightening_[size_t(a) * kCells + b] = int16_t(std::clamp(room, 0, cap));
        }
    }
}

// The result is in sheet pixels, so callers must scale it to the drawn size. Cells out of range,
// or a font that never had a sheet, give no tightening.
int ImageFont::PairTightening(int first, int second) const {
    if (first < 0 || second < 0 || first >= kCells || second >= kCells || tightening_.empty()) return 0;
    return tightening_[size_t(first) * kCells + second];
}

// The single walk over the text that both Width and DrawPass use, so that measured and drawn text
// agree. It calls emit with each inked glyph's cell and the position where its ink starts, and
// returns the total advance. Positions stay fractional, and rounding is left to the drawing, so
// errors do not add up along the text.
template <typename Emit>
double ImageFont::Layout(const std::string& text, int size, Emit&& emit) const {
    if (cell_ <= 0 || size <= 0) return 0.0;
    const double k = double(size) / cell_, space = size * kSpaceShare, gap = size * kGapShare;
    double pos = 0.0;
    int previous = -1;  // the glyph just drawn, or -1 after a space
    auto glyph = [&](int c) {
        const Glyph& g = glyphs_[c];
        if (!g.HasInk()) {  // a blank cell reads as a space
            pos += space;
            previous = -1;
            return;
        }
        // The step can be negative. At size 16 on a 32-pixel cell, a tightening of 4 becomes 2
        // pixels against a gap of 1.28, so the next glyph starts 0.72 pixels before the previous
        // one's right edge.
        if (previous >= 0) pos += gap - PairTightening(previous, c) * k;
        emit(c, pos);
        // The right edge is inclusive, hence the added one.
        pos += (g.right - g.left + 1) * k;
        previous = c;
    };
    for (unsigned char ch : text) {
        if (ch == ' ' || ch == '\t') {
            // A tab is a fixed advance of four spaces, not a move to a tab stop. Forgetting the
            // previous glyph keeps the gap and the tightening from being applied across the space.
            pos += ch == ' ' ? space : 4 * space;
            previous = -1;
        } else if (ch == kEllipsis) {
            const int dot = CellOf('.');
            if (dot < cellCount_)
                for (int i = 0; i < 3; ++i) glyph(dot);
        } else {
            const int c = CellOf(ch);
            // A byte without a cell adds no advance and leaves the previous glyph in place, so its
            // neighbours are spaced as if they stood side by side.
            if (c >= 0 && c < cellCount_) glyph(c);
        }
    }
    return pos;
}

double ImageFont::Width(const std::string& text, int size) const {
    // The same few texts are measured every frame (centring, fitting).
    auto found = widths_.find(WidthProbe{text, size});
    if (found != widths_.end()) return found->second;
    // At 512 texts the whole cache is dropped, which bounds its memory without tracking the age of
    // each entry; texts still in use are simply measured again.
    if (widths_.size() >= kMaxKeptWidths) widths_.clear();
    const double width = Layout(text, size, [](int, double) {});
    widths_.emplace(WidthKey{text, size}, width);
    return width;
}

namespace {

// Premultiplied sum of sheet pixels, for resampling.
struct Sum {
    // Colours are weighted by alpha so that transparent pixels do not darken the edges. Averaging
    // opaque red with transparent black gives 0x80FF0000: half the alpha, but still full red.
    double a = 0, r = 0, g = 0, b = 0;
    void Add(uint32_t p, double weight) {
        const double pa = double(p >> 24) * weight;
        a += pa;
        r += pa * double((p >> 16) & 255);
        g += pa * double((p >> 8) & 255);
        b += pa * double(p & 255);
    }
    // The alpha is divided by the total weight, the colours by the summed alpha. Returning early
    // on no alpha avoids dividing by zero.
    uint32_t Pixel(double count) const {
        if (a <= 0) return 0;
        auto c = [this](double v) { return std::min(255u, uint32_t(v / a + 0.5)); };
        return std::min(255u, uint32_t(a / count + 0.5)) << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
};

}  // namespace

// The sheet with every cell resampled to size x size once: box-filtered when
// smaller, so small text keeps its strokes, bilinear when larger.
void ImageFont::TouchSize(int size) {
    // The running counter serves as a clock: the size with the smallest stamp is the one longest
    // unused.
    sizeUsed_[size] = ++uses_;
    if (int(sizeUsed_.size()) <= kMaxCachedSizes) return;
    auto oldest = sizeUsed_.begin();
    for (auto it = sizeUsed_.begin(); it != sizeUsed_.end(); ++it)
        if (it->second < oldest->second) oldest = it;
    // A size's glyphs and borders leave together. Erasing a key that one of the maps does not hold
    // does nothing, and the stamp goes last because its key is still needed.
    scaled_.erase(oldest->first);
    outlines_.erase(oldest->first);
    sizeUsed_.erase(oldest);
}

// The cells that text draws, each once.
std::vector<int> ImageFont::CellsOf(const std::string& text, int size) const {
    std::vector<int> cells;
    uint8_t seen[kCells] = {};
    Layout(text, size, [&](int c, double) {
        if (!seen[c]) cells.push_back(c);
        seen[c] = 1;
    });
    return cells;
}

// Cell c of the sheet resampled to size x size: box-filtered when smaller,
// so small text keeps its strokes, bilinear when larger. A cell reads only
// its own part of the sheet.
void ImageFont::ResampleCell(ImageX& into, int c, int size) const {
    const int cx = c % cellsAcross_, cy = c / cellsAcross_;
    std::vector<uint32_t> out(size_t(size) * size);
    const int sw = sheet_.GetWidth();
    const uint32_t* in = sheet_.Pixels();
    auto at = [&](int x, int y) { return in[size_t(cy * cell_ + y) * sw + size_t(cx) * cell_ + x]; };
    const double step = double(cell_) / size;
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            Sum sum;
            double count = 1;
            if (size == cell_) {
                out[size_t(dy) * size + dx] = at(dx, dy);
                continue;
            }
            if (size < cell_) {
                const int sy0 = dy * cell_ / size, sy1 = std::max(sy0 + 1, (dy + 1) * cell_ / size);
                const int sx0 = dx * cell_ / size, sx1 = std::max(sx0 + 1, (dx + 1) * cell_ / size);
                for (int y = sy0; y < sy1; ++y)
                    for (int x = sx0; x < sx1; ++x) sum.Add(at(x, y), 1.0);
                count = double(sy1 - sy0) * (sx1 - sx0);
            } else {
                const double u = (dx + 0.5) * step - 0.5, v = (dy + 0.5) * step - 0.5;
                const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
                const double fx = u - x0, fy = v - y0;
                for (int k = 0; k < 4; ++k) {
                    const int x = std::clamp(x0 + (k & 1), 0, cell_ - 1);
                    const int y = std::clamp(y0 + (k >> 1), 0, cell_ - 1);
                    sum.Add(at(x, y), ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy));
                }
            }
            out[size_t(dy) * size + dx] = sum.Pixel(count);
        }
    }
    into.SetPixels(size, size, std::move(out));
}

const ImageX* ImageFont::GlyphsFor(int size, const std::vector<int>& cells) {
    TouchSize(size);  // never evicts this size: it is the newest
    Cells& made = scaled_[size];
    if (!made) made = std::make_unique<ImageX[]>(kCells);
    for (int c : cells)
        if (made[c].IsEmpty()) ResampleCell(made[c], c, size);
    return made.get();
}

// The border of every glyph at `size`: the glyph's alpha grown by one pixel
// each way (the largest alpha of each 3 x 3 neighbourhood), black, in cells
// one pixel larger on every side.
const ImageX* ImageFont::OutlinesFor(int size, const ImageX* glyphs, const std::vector<int>& cells) {
    Cells& made = outlines_[size];
    if (!made) made = std::make_unique<ImageX[]>(kCells);
    const int big = size + 2;
    for (int c : cells) {
        if (!made[c].IsEmpty()) continue;
        const uint32_t* in = glyphs[c].Pixels();
        std::vector<uint32_t> out(size_t(big) * big);
        for (int y = 0; y < big; ++y)
            for (int x = 0; x < big; ++x) {
                uint32_t a = 0;
                for (int gy = std::max(0, y - 2); gy <= std::min(size - 1, y); ++gy)
                    for (int gx = std::max(0, x - 2); gx <= std::min(size - 1, x); ++gx)
                        a = std::max(a, in[size_t(gy) * size + gx] >> 24);
                out[size_t(y) * big + x] = a << 24;
            }
        made[c].SetPixels(big, big, std::move(out));
    }
    return made.get();
}

void ImageFont::DrawPass(ImageX& target, bool opaque, double x, double y, const std::string& text, int size,
                         Sized sized, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const double k = double(size) / cell_;
    render::Blit blit;
    blit.tintR = r;
    blit.tintG = g;
    blit.tintB = b;
    blit.tintA = a;
    const int m = sized.margin;
    Layout(text, size, [&](int c, double pos) {
        const Glyph& gl = glyphs_[c];
        if (sized.cells) {
            // Whole resampled columns around the ink, placed so the ink starts at pos.
            const int sl = int(std::floor(gl.left * k)), sr = int(std::ceil((gl.right + 1) * k));
            const int64_t pitch = size + 2 * m;
            blit.source = &sized.cells[c];
            blit.srcLeft = sl;
            blit.srcRight = sr + 2 * m;
            blit.srcTop = 0;
            blit.srcBottom = pitch;
            blit.left = std::floor(x + pos - (gl.left * k - sl) + 0.5) - m;
            blit.top = y - m;
            blit.width = sr - sl + 2 * m;
            blit.height = pitch;
            blit.subpixel = false;
        } else {
            // Too large to keep: resampled smoothly as it is drawn.
            const int col = c % cellsAcross_, row = c / cellsAcross_;
            blit.source = &sheet_;
            blit.srcLeft = int64_t(col) * cell_ + gl.left;
            blit.srcRight = int64_t(col) * cell_ + gl.right + 1;
            blit.srcTop = int64_t(row) * cell_;
            blit.srcBottom = blit.srcTop + cell_;
            blit.left = std::floor(x + pos + 0.5);
            blit.top = y;
            blit.width = (gl.right - gl.left + 1) * k;
            blit.height = size;
            blit.subpixel = true;
        }
        render::Draw(target, opaque, blit);
    });
}

void ImageFont::Draw(ImageX& target, bool opaque, int x, int y, const std::string& text, int size, uint8_t r,
                     uint8_t g, uint8_t b, uint8_t a, bool outlined) {
    if (cell_ <= 0 || size <= 0 || a == 0 || target.IsEmpty()) return;
    if (size > kMaxCachedSize) {
        if (outlined)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        DrawPass(target, opaque, double(x) + dx, double(y) + dy, text, size, {nullptr, 0}, 0, 0, 0, a);
        DrawPass(target, opaque, x, y, text, size, {nullptr, 0}, r, g, b, a);
        return;
    }
    const std::vector<int> cells = CellsOf(text, size);
    const ImageX* glyphs = GlyphsFor(size, cells);
    if (outlined) DrawPass(target, opaque, x, y, text, size, {OutlinesFor(size, glyphs, cells), 1}, 0, 0, 0, a);
    DrawPass(target, opaque, x, y, text, size, {glyphs, 0}, r, g, b, a);
}
