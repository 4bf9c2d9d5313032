#include "level/multi_image.h"

#include "common/content_names.h"
#include "platform/gamex.h"

MultiImage::MultiImage(int columns_, int rows_) : rows(rows_), columns(columns_) {
    pieces = new ImageX**[columns];
    for (int c = 0; c < columns; ++c) {
        pieces[c] = new ImageX*[rows];
        for (int r = 0; r < rows; ++r) pieces[c][r] = new ImageX();
    }
}

MultiImage::~MultiImage() {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (pieces[c][r] == nullptr) continue;
            pieces[c][r]->Destroy();
            delete pieces[c][r];
        }
        delete[] pieces[c];
    }
    delete[] pieces;
}

void MultiImage::load(const char* prefix) {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) pieces[c][r]->Load(names::BackgroundPiece(prefix, r, c), 0);
    }
    computeTotals();
}

void MultiImage::setPiece(int column, int row, ImageX* piece) {
    ImageX*& slot = pieces[column][row];
    if (slot != nullptr) {
        slot->Destroy();
        delete slot;
    }
    slot = piece;
    totalWidth = 0;
    totalHeight = 0;
}

void MultiImage::computeTotals() {
    totalWidth = 0;
    totalHeight = 0;
    if (columns <= 0 || rows <= 0) return;
    for (int c = 0; c < columns; ++c) {
        pieces[c][0]->Restore();
        totalWidth += pieces[c][0]->GetWidth();
    }
    for (int r = 0; r < rows; ++r) {
        pieces[0][r]->Restore();
        totalHeight += pieces[0][r]->GetHeight();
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

void MultiImage::draw(int x, int y) {
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    int left = x;
    for (int c = 0; c < columns && left < screenW; ++c) {
        const int w = pieces[c][0]->GetWidth();
        if (w <= 0) break;  // an empty column would never advance
        int top = y;
        for (int r = 0; r < rows && top < screenH; ++r) {
            ImageX* piece = pieces[c][r];
            const int h = piece->GetHeight();
            if (h <= 0 || piece->GetWidth() <= 0) break;
            if (left + w > 0 && top + h > 0) {
                // Only the part inside the screen is drawn.
                const int sl = left < 0 ? -left : 0;
                const int st = top < 0 ? -top : 0;
                const int sr = left + w > screenW ? screenW - left : w;
                const int sb = top + h > screenH ? screenH - top : h;
                GameX.SetDrawSourceRect(sl, st, sr, sb);
                GameX.DrawImage(piece, static_cast<float>(left + sl), static_cast<float>(top + st));
            }
            top += h;
        }
        left += w;
    }
}
