/*
 * Owns a grid of images and draws the part of it that falls inside a clip rectangle. Total width
 * is summed along row 0 and total height down column 0. Loading sums both at once, while replacing
 * a piece zeroes them so that the size getters sum them again on demand. Drawing steps by the
 * pieces' own sizes and does not need the totals.
 */
#include "level/multi_image.h"

#include "common/content_names.h"
#include "platform/gamex.h"

MultiImage::MultiImage(int columns_, int rows_) : rows(rows_), columns(columns_) {
    // Both signs are tested because two negative dimensions would multiply to a positive count.
    const int count = columns > 0 && rows > 0 ? columns * rows : 0;
    pieces_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pieces_.push_back(std::make_unique<ImageX>());
}

MultiImage::~MultiImage() {
    for (auto& piece : pieces_) {
        if (piece != nullptr) piece->Destroy();
    }
}

void MultiImage::load(const char* prefix) {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) piece(c, r)->Load(names::BackgroundPiece(prefix, r, c), 0);
    }
    computeTotals();
}

void MultiImage::setPiece(int column, int row, ImageX* piece) {
    std::unique_ptr<ImageX>& slot = pieces_[static_cast<size_t>(column) * rows + row];
    if (slot != nullptr) slot->Destroy();
    slot.reset(piece);
    totalWidth = 0;
    totalHeight = 0;
}

void MultiImage::computeTotals() {
    totalWidth = 0;
    totalHeight = 0;
    if (columns <= 0 || rows <= 0) return;
    for (int c = 0; c < columns; ++c) {
        piece(c, 0)->Restore();
        totalWidth += piece(c, 0)->GetWidth();
    }
    for (int r = 0; r < rows; ++r) {
        piece(0, r)->Restore();
        totalHeight += piece(0, r)->GetHeight();
    }
}

int32_t MultiImage::getWidth() {
    if (totalWidth == 0) computeTotals();
    return totalWidth;
}

int32_t MultiImage::getHeight() {
    if (totalHeight == 0) computeTotals();
    return totalHeight;
}

bool MultiImage::opaqueGrid() const {
    // An empty grid covers nothing, so it does not count as opaque.
    if (columns <= 0 || rows <= 0) return false;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const ImageX* part = piece(c, r);
            if (part->GetWidth() != piece(c, 0)->GetWidth() || part->GetHeight() != piece(0, r)->GetHeight() ||
                !part->IsOpaque())
                return false;
        }
    }
    return true;
}

void MultiImage::draw(int x, int y) { draw(x, y, 0, 0, GameX.GetWidth(), GameX.GetHeight()); }

void MultiImage::draw(int x, int y, int clipLeft, int clipTop, int clipRight, int clipBottom) {
    int left = x;
    for (int c = 0; c < columns && left < clipRight; ++c) {
        const int w = piece(c, 0)->GetWidth();
        if (w <= 0) break;  // an empty column would never advance
        int top = y;
        for (int r = 0; r < rows && top < clipBottom; ++r) {
            ImageX* part = piece(c, r);
            const int h = part->GetHeight();
            // An empty piece ends only its own column; the next one still starts at left + w,
            // since w comes from row 0.
            if (h <= 0 || part->GetWidth() <= 0) break;
            if (left + w > clipLeft && top + h > clipTop) {
                // Only the part inside the rectangle is drawn.
                const int sl = left < clipLeft ? clipLeft - left : 0;
                const int st = top < clipTop ? clipTop - top : 0;
                const int sr = left + w > clipRight ? clipRight - left : w;
                const int sb = top + h > clipBottom ? clipBottom - top : h;
                // The rectangle is in the piece's own pixels, and the position shifts by sl and st
                // so the visible part stays in place. With a clip of 0 to 800, a piece 256 wide at
                // left -56 gives sl 56, sr 256 and is drawn at 0; at left 700 it gives sl 0, sr
                // 100.
                GameX.SetDrawSourceRect(sl, st, sr, sb);
                GameX.DrawImage(part, static_cast<float>(left + sl), static_cast<float>(top + st));
            }
            top += h;
        }
        left += w;
    }
}
