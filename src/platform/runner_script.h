// The runner's script language: one command a line, '#' starts a comment.
// The whole script is read before the first tick so a typo on the last line
// costs no run time. The kit holds it because a replay is such a script: the
// game watches one with the same reader that the headless runner plays it with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class CommandKind {
    Wait,         // count ticks
    Hold,         // keys down from the next tick on
    Release,      // keys up from the next tick on
    Press,        // keys down for one tick
    Click,        // mouse to (x, y), left button for one tick
    Mouse,        // mouse to (x, y)
    MouseDown,    // mouse to (x, y), left button held
    MouseUp,      // left button released
    Shot,         // name: write the last frame
    UntilResult,  // count ticks at most
    UntilState,   // name (a screen state), count ticks at most
    PadHold,      // controller buttons (PadButton values) down from the next tick on
    PadRelease,   // controller buttons up from the next tick on
    PadPress,     // controller buttons down for one tick
    Stick,        // the left stick at (stickX, stickY)
    Close,        // the player asks to close the game (the window's close button)
    StateSave,    // name: keep the level (and the input) as it stands
    StateLoad,    // name: back to a state kept by StateSave
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    std::vector<int> keys;  // scan codes
    int x = 0;
    int y = 0;
    int64_t count = 0;
    std::string name;
    float stickX = 0;
    float stickY = 0;
};

struct ScriptError {
    int line = 0;
    std::string text;    // the line as written
    std::string reason;
    std::string Message() const;  // "script line N: "TEXT": REASON"
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // the first bad line; commands then is empty
};

constexpr int64_t kDefaultTickLimit = 36000;

Script ParseScript(std::string_view source);

}  // namespace headless
