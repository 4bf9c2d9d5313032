// The text source of a level: a header of `key: value` lines, then the grid
// after `map:`, one character per tile (legend in the README, "How to make a
// level"). Parsing and checking report the file, line and column.
#pragma once

#include <string>
#include <vector>

namespace mapc {

struct SourceBear {
    int column = 0;  // the bear's top-left tile
    int row = 0;
    int kind = 0;
    int line = 0;
    int col = 0;  // where it was written, for messages
};

struct LevelSource {
    std::string file;
    std::string name;
    bool medal = false;  // four exits and 50 fish, else one exit
    int tileset = 1;
    int music = 1;
    int timeLimit = 0;  // medal levels
    int silver = 0, gold = 0, platinum = 0;  // one-exit levels
    int umbrella = 0;   // the umbrella level a custom level is played with (0 to 4)
    int gridLine = 0;   // source line of the first grid row
    std::vector<std::string> rows;
    std::vector<SourceBear> bears;  // from the grid letters and `bear:` lines
};

struct SourceError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    std::string Text() const;  // "file:line:column: message"
};

// Grid characters and the kinds they stand for.
bool IsGridCharacter(char c);
int BearKindOfLetter(char c);  // -1 when c is no bear

// Reads the source; on a problem fills `error` and returns false.
bool ParseLevelSource(const std::string& text, const std::string& file, LevelSource& out, SourceError& error);
// Checks what the grid must hold (start, exits, bears with floor and room, fish).
bool CheckLevelSource(const LevelSource& source, SourceError& error);

// The screen in tiles: no level is smaller.
constexpr int kMinColumns = 16;
constexpr int kMinRows = 12;

}  // namespace mapc
