// The image font: a sheet of square glyph cells (white glyphs on
// transparency), proportionally spaced by the ink each glyph holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gamex.h"

class ImageFont {
public:
    // Character order of the cells, in reading order. 147 and 145 are the
    // Windows-1252 left double and left single quotation marks.
    static constexpr int kCells = 96;
    static const char kOrder[kCells + 1];

    // Copies the sheet, so the caller's picture may go away. A sheet with no
    // transparency at all is read as white ink whose brightness is its alpha.
    void SetSheet(const ImageX* sheet, int cellsAcross);
    void Clear();
    bool HasGlyphs() const { return cell_ > 0; }

    // Text with its top-left corner at (x, y); size is the drawn cell height.
    // outlined: first a one-pixel black border around every glyph.
    void Draw(ImageX& target, bool opaque, int x, int y, const std::string& text, int size, uint8_t r,
              uint8_t g, uint8_t b, uint8_t a, bool outlined);
    // Advance of the whole text at that size, in pixels.
    double Width(const std::string& text, int size) const;

    // The cell of a byte, or -1.
    static int CellOf(unsigned char c);

    // What one glyph's ink spans inside its cell (sheet pixels, inclusive).
    struct Glyph {
        int left = 0;
        int right = -1;
        // Per row of the cell: the leftmost and rightmost solid ink, or -1.
        std::vector<int> rowLeft, rowRight;
        bool HasInk() const { return right >= left; }
    };
    const Glyph& GlyphAt(int cell) const { return glyphs_[cell]; }
    // How far (sheet pixels) the second glyph of a pair moves towards the
    // first because their shapes leave room (A and T, T and o, r and .).
    int PairTightening(int first, int second) const;

private:
    template <typename Emit>
    double Layout(const std::string& text, int size, Emit&& emit) const;
    // The glyphs drawn at `size`, one picture per cell, with `margin`
    // pixels around every cell; none for text resampled as it is drawn.
    struct Sized {
        const ImageX* cells;
        int margin;
    };
    // Each size's cells are made when text first draws them.
    using Cells = std::unique_ptr<ImageX[]>;
    std::vector<int> CellsOf(const std::string& text, int size) const;
    void ResampleCell(ImageX& into, int c, int size) const;
    const ImageX* GlyphsFor(int size, const std::vector<int>& cells);
    // The borders of those cells, made from their glyphs (GlyphsFor's).
    const ImageX* OutlinesFor(int size, const ImageX* glyphs, const std::vector<int>& cells);
    void DrawPass(ImageX& target, bool opaque, double x, double y, const std::string& text, int size, Sized sized,
                  uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    ImageX sheet_;
    int cellsAcross_ = 0;
    int cell_ = 0;    // cell side in sheet pixels
    int cellCount_ = 0;  // cells the sheet really holds
    std::vector<Glyph> glyphs_;
    std::vector<int16_t> tightening_;  // kCells x kCells, by first * kCells + second
    void MeasurePairs();
    std::map<int, Cells> scaled_;    // resampled glyphs by size
    std::map<int, Cells> outlines_;  // their borders, by size
    // When each size was last drawn: the one longest unused goes first, so
    // text that swells through a range of sizes does not remake them all.
    std::map<int, uint64_t> sizeUsed_;
    uint64_t uses_ = 0;
    void TouchSize(int size);
    // Measured texts, by text and size; looked up without making a key.
    struct WidthKey {
        std::string text;
        int size;
    };
    struct WidthProbe {
        std::string_view text;
        int size;
    };
    struct WidthHash {
        using is_transparent = void;
        size_t operator()(const WidthProbe& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (size_t(k.size) * 0x9E3779B97F4A7C15ull);
        }
        size_t operator()(const WidthKey& k) const { return (*this)(WidthProbe{k.text, k.size}); }
    };
    struct WidthEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.size == b.size && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    mutable std::unordered_map<WidthKey, double, WidthHash, WidthEqual> widths_;
};
