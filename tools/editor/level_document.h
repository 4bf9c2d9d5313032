// The level being edited: its header and grid as the level compiler reads
// them, written back in one fixed order (the header keys, then the bears that
// no letter holds, then the grid) so that a saved file differs from the last
// only where the level did.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "level/level_file.h"
#include "level_compiler.h"
#include "level_source.h"
#include "source_compiler.h"

namespace editor {

// What the compiler said about the level, with the tile it points at.
struct Problem {
    bool any = false;
    int x = -1, y = -1;  // the tile, or -1 for the header
    std::string message;  // "line:column: message"
};

class LevelDocument {
public:
    LevelDocument();  // an empty one-screen plain level with a floor

    // Reads a source; false with the compiler's message when it cannot be read.
    bool Load(const std::string& text, const std::string& file, std::string& error);
    std::string Text() const;

    mapc::LevelSource& header() { return source_; }
    const mapc::LevelSource& header() const { return source_; }
    int width() const { return static_cast<int>(source_.rows[0].size()); }
    int height() const { return static_cast<int>(source_.rows.size()); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    char at(int x, int y) const { return inside(x, y) ? source_.rows[y][x] : '\0'; }
    // Puts c at (x, y). A start or an exit moves there from where it was.
    // false when nothing changed.
    bool Set(int x, int y, char c);
    // Grows (positive) or shrinks (negative) the grid on each side; the
    // level keeps at least one screen. false when nothing changed.
    bool Resize(int left, int top, int right, int bottom);
    // Plain <-> medal; the exit E becomes the bronze exit 1 and back.
    void SetMedal(bool medal);
    int FishCount() const;
    int BearCount() const;

    // The compiler's check and the compiled map (tiles chosen from the
    // tileset's manifest); the map is made even when the check fails, so that
    // a level being built can still be drawn.
    struct Compiled {
        MapData map;
        bool built = false;  // the manifest was there and had every picture
        bool valid = false;  // the check passed, and the map too
        Problem problem;
    };
    Compiled Compile(const std::string& manifestDir) const;

private:
    mapc::LevelSource source_;  // bears: only those of `bear:` lines
};

}  // namespace editor
