/*
 * Keeps one parsed level as header and grid, and turns it to text and back. Load fills it from a
 * source, the edits change it in memory, and Text writes the whole again in a fixed order. Compile
 * does not use the stored level directly: it parses the output of Text anew, checks it, and builds
 * and validates a map from the result. A bear is stored once, either as a letter in the grid or in
 * the bears list, and the text and the count rely on this.
 */
#include "level_document.h"

#include <algorithm>
#include <sstream>

namespace editor {

namespace {

bool Unique(char c) { return c == 'S' || c == 'E' || (c >= '1' && c <= '4'); }

}  // namespace

LevelDocument::LevelDocument() {
    source_.name = "New level";
    source_.medal = false;
    source_.silver = 60;
    source_.gold = 45;
    source_.platinum = 30;
    source_.rows.assign(mapc::kMinRows, std::string(mapc::kMinColumns, '.'));
    for (int y = mapc::kMinRows - 2; y < mapc::kMinRows; ++y) source_.rows[y].assign(mapc::kMinColumns, '#');
}

// Parses into a local source, so a failed parse leaves the document unchanged. Bears found at or
// after gridLine came from letters; if they were kept, Text would write them twice and BearCount
// would count them twice.
bool LevelDocument::Load(const std::string& text, const std::string& file, std::string& error) {
    mapc::LevelSource source;
    mapc::SourceError problem;
    if (!mapc::ParseLevelSource(text, file, source, problem)) {
        error = problem.Text();
        return false;
    }
    // the letters stay in the grid; only `bear:` lines are kept apart
    std::erase_if(source.bears, [&](const mapc::SourceBear& b) { return b.line >= source.gridLine; });
    source_ = std::move(source);
    return true;
}

std::string LevelDocument::Text() const {
    std::ostringstream out;
    out << "name: " << source_.name << "\n";
    out << "format: " << (source_.medal ? "medal" : "plain") << "\n";
    out << "tileset: " << source_.tileset << "\n";
    out << "music: " << source_.music << "\n";
    if (source_.medal || source_.timeLimit > 0) out << "time-limit: " << source_.timeLimit << "\n";
    if (!source_.medal || source_.silver > 0) out << "silver: " << source_.silver << "\n";
    if (!source_.medal || source_.gold > 0) out << "gold: " << source_.gold << "\n";
    if (!source_.medal || source_.platinum > 0) out << "platinum: " << source_.platinum << "\n";
    if (source_.umbrella > 0) out << "umbrella: " << source_.umbrella << "\n";
    for (const mapc::SourceBear& b : source_.bears) out << "bear: " << b.column << " " << b.row << " " << b.kind << "\n";
    out << "map:\n";
    for (const std::string& row : source_.rows) out << row << "\n";
    return out.str();
}

bool LevelDocument::Set(int x, int y, char c) {
    if (!inside(x, y) || source_.rows[y][x] == c || !mapc::IsGridCharacter(c)) return false;
    // The old one is cleared before the new one is written; the other way round the new one would
    // be wiped too.
    if (Unique(c)) {
        for (std::string& row : source_.rows) std::replace(row.begin(), row.end(), c, '.');
    }
    source_.rows[y][x] = c;
    return true;
}

bool LevelDocument::Resize(int left, int top, int right, int bottom) {
    const int w = width() + left + right, h = height() + top + bottom;
    if (w < mapc::kMinColumns || h < mapc::kMinRows || int64_t{w} * h > kMaxMapTiles) return false;
    if (left == 0 && top == 0 && right == 0 && bottom == 0) return false;
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Finds a new tile's place in the old grid: with left = 2 new column 2 takes old
            // column 0, with left = -1 new column 0 takes old column 1. inside still measures the
            // old grid, as source_.rows is replaced after the loop.
            const int ox = x - left, oy = y - top;
            if (inside(ox, oy)) rows[y][x] = source_.rows[oy][ox];
        }
    source_.rows = std::move(rows);
    for (mapc::SourceBear& b : source_.bears) {
        b.column += left;
        b.row += top;
    }
    return true;
}

void LevelDocument::SetMedal(bool medal) {
    if (medal == source_.medal) return;
    source_.medal = medal;
    for (std::string& row : source_.rows) std::replace(row.begin(), row.end(), medal ? 'E' : '1', medal ? '1' : 'E');
    // A missing limit is taken from silver, but is at least 60: silver 90 gives 90, silver 45
    // gives 60.
    if (medal && source_.timeLimit <= 0) source_.timeLimit = std::max(source_.silver, 60);
}

int LevelDocument::FishCount() const {
    int n = 0;
    for (const std::string& row : source_.rows) n += static_cast<int>(std::count(row.begin(), row.end(), '*'));
    return n;
}

int LevelDocument::BearCount() const {
    int n = static_cast<int>(source_.bears.size());
    for (const std::string& row : source_.rows)
        for (char c : row) n += mapc::BearKindOfLetter(c) >= 0;
    return n;
}

LevelDocument::Compiled LevelDocument::Compile(const std::string& manifestDir) const {
    Compiled out;
    // through the text, so that the check's lines and columns are the file's
    mapc::LevelSource source;
    mapc::SourceError error;
    const std::string text = Text();
    const bool parsed = mapc::ParseLevelSource(text, "", source, error);
    bool checked = parsed && mapc::CheckLevelSource(source, error);
    if (!checked) {
        out.problem.any = true;
        // Rows count from gridLine: with gridLine 12, an error at 15:7 gives row 3 and x 6. An
        // error above the grid or a failed parse leaves x at -1.
        const int row = error.line - source.gridLine;
        if (parsed && error.line >= source.gridLine && row < height()) {
            out.problem.y = row;
            out.problem.x = std::clamp(error.column - 1, 0, width() - 1);
            // a bear's message points at its letter; the body is above it
        }
        out.problem.message = std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.message;
    }
    if (!parsed) return out;
    const assetgen::TilesetManifest* manifest = mapc::Manifest(manifestDir, source.tileset);
    if (manifest == nullptr) {
        if (!out.problem.any)
            out.problem = {true, -1, -1, "no manifest for tileset " + std::to_string(source.tileset)};
        return out;
    }
    std::string why;
    out.built = mapc::CompileLevel(source, *manifest, out.map, why);
    if (!out.built) {
        if (!out.problem.any) out.problem = {true, -1, -1, why};
        return out;
    }
    // Validation runs only after a passed check, so its message cannot replace the check's own.
    if (checked) {
        why = validateMap(out.map);
        if (!why.empty()) {
            out.problem = {true, -1, -1, "the compiled map is refused: " + why};
            checked = false;
        }
    }
    out.valid = checked;
    return out;
}

}  // namespace editor
