// A large picture held as a grid of pieces drawn edge to edge. The pieces of
// one column share a width and the pieces of one row a height.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gamex.h"

class MultiImage {
public:
    // Every piece empty, both totals 0.
    MultiImage(int columns, int rows);
    ~MultiImage();  // each piece's picture destroyed
    MultiImage(const MultiImage&) = delete;
    MultiImage& operator=(const MultiImage&) = delete;

    // Loads piece (column c, row r) from "<prefix>_<r>_<c>.jpg".
    void load(const char* prefix);
    // Takes ownership of a picture as the piece at (column, row).
    void setPiece(int column, int row, ImageX* piece);
    ImageX* piece(int column, int row) const { return pieces_[static_cast<size_t>(column) * rows + row].get(); }

    int32_t getWidth();
    int32_t getHeight();
    // Every piece there, fully opaque and of its column's width and its
    // row's height: drawn edge to edge, the grid has no gaps to see through.
    bool opaqueGrid() const;
    // Top-left corner of piece (0, 0) at screen pixel (x, y); clipped to the
    // screen, or to the rectangle [left, right) x [top, bottom) of it.
    void draw(int x, int y);
    void draw(int x, int y, int left, int top, int right, int bottom);

    int32_t rows = 0;
    int32_t columns = 0;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;

private:
    void computeTotals();
    std::vector<std::unique_ptr<ImageX>> pieces_;  // column by column
};
