/*
 * Reads a level's text into a LevelSource, then judges whether it makes a valid level.
 * ParseLevelSource goes line by line, header first and grid after the map key, and settles syntax,
 * number ranges and row widths. CheckLevelSource must get a source that parsed successfully,
 * because it indexes the first row and relies on all rows sharing one width. Both clear the
 * SourceError on entry, stop at the first problem and describe it there. Columns in messages count
 * from 1, grid coordinates from 0.
 */
#include "level_source.h"

#include <sstream>

#include "tileset_manifest.h"

namespace mapc {

namespace {

// Text made only of blanks gives an empty string, which is how ParseLevelSource recognises a blank
// header line.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// CheckLevelSource uses this in two opposite ways: a bear's body may not overlap such a tile, yet
// both tiles beneath it must be one. A character added here changes both tests.
bool IsFloor(char c) {
    // solid, breakable, crumbling, slopes and one-way tiles: any even kind
    return c == '#' || c == '=' || c == 'B' || c == 'C' || c == '\\' || c == '/' || c == '-' || c == '_' ||
           c == ']' || c == '[' || c == 'r' || c == 'l';
}

}  // namespace

std::string SourceError::Text() const {
    std::ostringstream out;
    out << file << ":" << line << ":" << column << ": " << message;
    return out.str();
}

// ParseLevelSource refuses any grid character not listed here, so a new tile letter has to be
// added before a source can use it. The bear letters a, c and h must stay in the list, since this
// test runs before BearKindOfLetter.
bool IsGridCharacter(char c) {
    static const std::string kAll = ".#=BC\\/rl-_][o*SE1234achtkwnufmi";
    return kAll.find(c) != std::string::npos;
}

int BearKindOfLetter(char c) {
    switch (c) {
        case 'a': return 0;  // light swiper
        case 'c': return 1;  // charger
        case 'h': return 2;  // heavy swiper
        default: return -1;
    }
}

bool ParseLevelSource(const std::string& text, const std::string& file, LevelSource& out, SourceError& error) {
    out = LevelSource{};
    out.file = file;
    error = SourceError{file, 0, 0, ""};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inGrid = false;
    bool haveFormat = false;
    // Takes the line counter by reference, so an error names the line being read at that moment.
    // It returns false so that callers can report and leave in one statement.
    auto fail = [&](int column, const std::string& message) {
        error.line = number;
        error.column = column;
        error.message = message;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Grid rows are not trimmed, so a carriage return from a CRLF file would otherwise count
        // towards the width and be refused as an unknown character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (line.empty()) continue;
            // The header's comment sign # cannot serve here because it is itself a grid character.
            if (line[0] == ';') continue;  // a comment between grid rows
            // Points at the first missing or surplus character: after a first row of 20, a row of
            // 18 reports column 19 and a row of 22 reports column 21.
            if (!out.rows.empty() && line.size() != out.rows[0].size())
                return fail(static_cast<int>(std::min(line.size(), out.rows[0].size())) + 1,
                            "row of " + std::to_string(line.size()) + " characters; the first row has " +
                                std::to_string(out.rows[0].size()));
            for (size_t i = 0; i < line.size(); ++i) {
                if (!IsGridCharacter(line[i]))
                    return fail(static_cast<int>(i) + 1, std::string("unknown character '") + line[i] + "'");
                const int kind = BearKindOfLetter(line[i]);
                if (kind >= 0) {
                    // the letter marks the bear's lower-left tile: it stands on the row below
                    const int row = static_cast<int>(out.rows.size());
                    // A c as fifth character of the eighth row gives column 4, row 6, kind 1: the
                    // body covers rows 6 and 7, and CheckLevelSource looks for floor in row 8. A
                    // letter in the first row gives row -1, which is refused there for lack of
                    // room.
                    out.bears.push_back({static_cast<int>(i), row - 1, kind, number, static_cast<int>(i) + 1});
                }
            }
            if (out.rows.empty()) out.gridLine = number;
            out.rows.push_back(line);
            continue;
        }
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // Only the first colon splits, so "name: A: B" keeps "A: B" as its value. The key is not
        // trimmed again, so a blank before the colon makes it unknown.
        const size_t colon = trimmed.find(':');
        if (colon == std::string::npos) return fail(1, "expected 'key: value' or 'map:'");
        const std::string key = trimmed.substr(0, colon);
        const std::string value = Trim(trimmed.substr(colon + 1));
        int n = 0;
        // Writes target only on success. On failure the error is already filled in, so the
        // branches below just return false.
        auto number_of = [&](int lo, int hi, int& target) {
            if (!assetgen::ParseWholeNumber(value, lo, hi, n))
                return fail(static_cast<int>(colon) + 2, key + " needs a whole number from " + std::to_string(lo) +
                                                             " to " + std::to_string(hi));
            target = n;
            return true;
        };
        // There is no way back to the header: every later line is read as grid, so all keys must
        // come before this one.
        if (key == "map") {
            inGrid = true;
        } else if (key == "name") {
            out.name = value;
        } else if (key == "format") {
            if (value != "medal" && value != "plain") return fail(static_cast<int>(colon) + 2, "format is medal or plain");
            out.medal = value == "medal";
            haveFormat = true;
        } else if (key == "tileset") {
            if (!number_of(1, 999, out.tileset)) return false;
        } else if (key == "music") {
            if (!number_of(1, 14, out.music)) return false;
        } else if (key == "time-limit") {
            if (!number_of(1, 32767, out.timeLimit)) return false;
        } else if (key == "silver") {
            if (!number_of(1, 32767, out.silver)) return false;
        } else if (key == "gold") {
            if (!number_of(1, 32767, out.gold)) return false;
        } else if (key == "platinum") {
            if (!number_of(1, 32767, out.platinum)) return false;
        } else if (key == "umbrella") {
            if (!number_of(0, 4, out.umbrella)) return false;
        } else if (key == "bear") {
            // bear: COLUMN ROW KIND (the top-left tile of its 2 x 2 box)
            std::istringstream words(value);
            SourceBear b;
            b.line = number;
            b.col = 1;
            std::string extra;
            // The second read has to fail, since a fourth word makes the line malformed. The range
            // of the kind is left to CheckLevelSource.
            if (!(words >> b.column >> b.row >> b.kind) || (words >> extra))
                return fail(static_cast<int>(colon) + 2, "bear needs COLUMN ROW KIND");
            out.bears.push_back(b);
        } else {
            return fail(1, "unknown key '" + key + "'");
        }
    }
    // Keys may come in any order, so a missing format is known only after the last line. No line
    // is to blame, hence the counter that fail reports is set to 1.
    if (!haveFormat) {
        number = 1;
        return fail(1, "no 'format: medal' or 'format: plain' line");
    }
    // Also catches a source without any map line. The position given is one past the last line
    // read.
    if (out.rows.empty()) {
        number = number + 1;
        return fail(1, "no grid after 'map:'");
    }
    return true;
}

bool CheckLevelSource(const LevelSource& s, SourceError& error) {
    error = SourceError{s.file, 0, 0, ""};
    auto fail = [&](int line, int column, const std::string& message) {
        error.line = line;
        error.column = column;
        error.message = message;
        return false;
    };
    const int w = static_cast<int>(s.rows[0].size());
    const int h = static_cast<int>(s.rows.size());
    if (w < kMinColumns || h < kMinRows)
        return fail(s.gridLine, 1,
                    "the grid is " + std::to_string(w) + " x " + std::to_string(h) + "; a level is at least " +
                        std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + " (one screen)");
    if (w * h > 1048576) return fail(s.gridLine, 1, "the grid has more than 1048576 tiles");
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };

    int starts = 0, fish = 0;
    int exits[5] = {0, 0, 0, 0, 0};  // E, 1, 2, 3, 4
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = s.rows[y][x];
            if (c == 'S' && ++starts > 1) return fail(s.gridLine + y, x + 1, "a second start 'S'");
            if (c == '*') ++fish;
            // The position found is the slot in exits: E is 0, and 1 to 4 are their own numbers.
            // Duplicates end the scan, so the later tests need only look for zero.
            const size_t e = std::string("E1234").find(c);
            if (e != std::string::npos) {
                if (++exits[e] > 1) return fail(s.gridLine + y, x + 1, std::string("a second exit '") + c + "'");
                if (!s.medal && c != 'E')
                    return fail(s.gridLine + y, x + 1, std::string("medal exit '") + c + "' in a plain level");
                if (s.medal && c == 'E') return fail(s.gridLine + y, x + 1, "exit 'E' in a medal level (use 1 to 4)");
            }
        }
    }
    if (starts == 0) return fail(s.gridLine, 1, "no start 'S'");
    if (!s.medal && exits[0] == 0) return fail(s.gridLine, 1, "no exit 'E'");
    if (s.medal) {
        for (int e = 1; e <= 4; ++e)
            if (exits[e] == 0) return fail(s.gridLine, 1, "no exit '" + std::to_string(e) + "'");
        if (fish != 50) return fail(s.gridLine, 1, "a medal level holds exactly 50 fish '*'; this one " + std::to_string(fish));
        if (s.timeLimit <= 0) return fail(1, 1, "a medal level needs 'time-limit:'");
    } else if (s.silver <= 0 || s.gold <= 0 || s.platinum <= 0) {
        // A time that was never given is still 0 and stops here, before the order is compared.
        // Equal times pass: platinum 60, gold 60, silver 90 is accepted.
        return fail(1, 1, "a plain level needs 'silver:', 'gold:' and 'platinum:'");
    } else if (!(s.platinum <= s.gold && s.gold <= s.silver)) {
        return fail(1, 1, "the times must keep platinum <= gold <= silver");
    }
    for (const SourceBear& b : s.bears) {
        // Grid letters yield 0 to 2, so only a bear line can fail this.
        if (b.kind < 0 || b.kind > 2) return fail(b.line, b.col, "bear kind " + std::to_string(b.kind) + " (0 to 2)");
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int x = b.column + dx, y = b.row + dy;
                // The bounds test must come first, as it guards the indexing after it. The o is
                // named separately because it blocks a body without counting as floor.
                if (!inside(x, y) || IsFloor(s.rows[y][x]) || s.rows[y][x] == 'o')
                    return fail(b.line, b.col, "the bear at column " + std::to_string(b.column + 1) +
                                                   " has no room for its 2 x 2 body");
            }
        // Both halves of the bear need support. A body whose lower half is in the last row puts
        // floorRow at h, outside the grid, and is refused.
        const int floorRow = b.row + 2;
        if (!inside(b.column, floorRow) || !inside(b.column + 1, floorRow) ||
            !IsFloor(s.rows[floorRow][b.column]) || !IsFloor(s.rows[floorRow][b.column + 1]))
            return fail(b.line, b.col, "the bear at column " + std::to_string(b.column + 1) + " has no floor under it");
    }
    return true;
}

}  // namespace mapc
