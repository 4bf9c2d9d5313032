/*
 * Turns script text into a list of commands, or into one error naming the first bad line. Each
 * line is cut into words, and its first word picks the branch that checks the rest and fills in a
 * command. Checks that need only the line itself are made there and report back a reason, empty
 * when the line is sound. The loop over the lines keeps what spans them: the line number and the
 * names saved so far. The first reason found ends the reading and discards the commands already
 * gathered.
 */
#include "platform/runner_script.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <set>

#include "platform/key_names.h"

namespace headless {

namespace {

// One line cut into words. An empty command means the line was blank or held only a comment.
struct Line {
    std::string command;
    std::vector<std::string> args;
};

// '#' at a word's start begins a comment, except a KEY of the form #N.
Line Tokenize(std::string_view text) {
    Line out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Blanks at the end of the line leave no further word to read.
        if (i == text.size()) break;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::string word(text.substr(start, i - start));
        if (word[0] == '#') {
            // A '#' word is kept only after a command and only if digits alone follow it. In "hold
            // #30 #jump" the word #30 becomes an argument and #jump starts a comment; a line
            // beginning with #30 is all comment.
            bool scanCode = word.size() > 1 && !out.command.empty();
            for (size_t k = 1; k < word.size() && scanCode; ++k)
                scanCode = std::isdigit(static_cast<unsigned char>(word[k]));
            if (!scanCode) break;
        }
        if (out.command.empty())
            out.command = word;
        else
            out.args.push_back(word);
    }
    return out;
}

// The whole word must be the number: "12x", "+5" and an empty word fail, as does a value too large
// for 64 bits. `value` may already be overwritten when the range test fails, so callers use it
// only after true.
bool ParseInt(const std::string& word, int64_t lo, int64_t hi, int64_t& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

// A decimal number in plain notation ("-0.5", "1e-3"). Read by strtod, as
// the browser build's library has no from_chars for floats; the "C" locale the
// game never leaves gives '.' as the point.
bool ParseFloat(const std::string& word, double lo, double hi) {
    // strtod by itself would also take leading blanks, "inf", "nan" and hexadecimal, so the
    // characters are restricted before it is called.
    if (word.empty() || word[0] == '+') return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // A sign may stand first or straight after the exponent letter, so "1e-3" passes and "1-3"
        // does not.
        const bool sign = (c == '-' || c == '+') && (i == 0 || word[i - 1] == 'e' || word[i - 1] == 'E');
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && !sign) return false;
    }
    char* stop = nullptr;
    const double value = std::strtod(word.c_str(), &stop);
    // The filter above lets through shapes such as "1.2.3" or "1e"; strtod stops early on those,
    // and the end pointer shows it.
    return stop == word.c_str() + word.size() && value >= lo && value <= hi;
}

// A shot name becomes a file name inside the shots folder, so it may not
// name a folder or climb out of it.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".."; the character set below rules out path
    // separators.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// The controller's button names, in the order of the kit's PadButton values.
int PadButtonOf(const std::string& word) {
    // The index found is the value stored in the command, so reordering this table changes which
    // button a script presses.
    static const char* const kButtons[] = {"a",    "b",    "x",      "y",      "start",  "back",
                                           "dpup", "dpdown", "dpleft", "dpright"};
    for (int i = 0; i < 10; ++i)
        if (word == kButtons[i]) return i;
    return -1;
}

// Checks one line and writes into the caller's command as it goes. After a failure that command
// may be half filled, for instance with the keys before an unknown one, so it must be dropped.
// Both references must outlive the parser.
class LineParser {
public:
    LineParser(const Line& line, Command& command) : line_(line), command_(command) {}

    // Returns "" when the line is sound, else the reason it is not.
    std::string Parse() {
        const std::string& c = line_.command;
        const size_t n = line_.args.size();
        if (c == "wait") {
            command_.kind = CommandKind::Wait;
            if (n != 1) return "wait takes one tick count";
            return Count(line_.args[0], command_.count);
        }
        if (c == "hold" || c == "release" || c == "press") {
            command_.kind = c == "hold"      ? CommandKind::Hold
                            : c == "release" ? CommandKind::Release
                                             : CommandKind::Press;
            if (n == 0) return c + " needs at least one key";
            for (const std::string& word : line_.args) {
                int code = ScriptKeyCode(word);
                // Code 0 is the lookup's answer for an unknown key, so it can never be stored as
                // one.
                if (code == 0) return "unknown key '" + word + "'";
                command_.keys.push_back(code);
            }
            return "";
        }
        if (c == "click" || c == "mouse" || c == "mouse-down") {
            command_.kind = c == "click"   ? CommandKind::Click
                            : c == "mouse" ? CommandKind::Mouse
                                           : CommandKind::MouseDown;
            if (n != 2) return c + " takes a game pixel X Y";
            int64_t x = 0, y = 0;
            // Limiting the range to that of int keeps the casts below lossless. Negative
            // coordinates are accepted.
            if (!ParseInt(line_.args[0], INT_MIN, INT_MAX, x) ||
                !ParseInt(line_.args[1], INT_MIN, INT_MAX, y))
                return "X and Y must be whole numbers";
            command_.x = static_cast<int>(x);
            command_.y = static_cast<int>(y);
            return "";
        }
        if (c == "close") {
            command_.kind = CommandKind::Close;
            return n == 0 ? "" : "close takes nothing";
        }
        if (c == "mouse-up") {
            command_.kind = CommandKind::MouseUp;
            return n == 0 ? "" : "mouse-up takes nothing";
        }
        if (c == "shot") {
            command_.kind = CommandKind::Shot;
            if (n != 1) return "shot takes one name";
            if (!IsPlainFileName(line_.args[0]))
                return "a shot name is letters, digits, '-', '_' and '.', not starting with '.'";
            command_.name = line_.args[0];
            return "";
        }
        // Whether a loaded name was saved earlier depends on other lines, so ParseScript checks
        // that.
        if (c == "state-save" || c == "state-load") {
            command_.kind = c == "state-save" ? CommandKind::StateSave : CommandKind::StateLoad;
            if (n != 1) return c + " takes one name";
            command_.name = line_.args[0];
            return "";
        }
        if (c == "until-result") {
            command_.kind = CommandKind::UntilResult;
            command_.count = kDefaultTickLimit;
            return n == 0 ? "" : "until-result takes nothing";
        }
        if (c == "until-state") {
            command_.kind = CommandKind::UntilState;
            if (n < 1 || n > 2) return "until-state takes a state and an optional tick count";
            for (char ch : line_.args[0]) {
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_')
                    return "'" + line_.args[0] + "' is not a screen state name";
                // The name is stored in upper case, so "menu_1" and "MENU_1" wait for the same
                // state.
                command_.name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            // The default stands unless a second argument replaces it.
            command_.count = kDefaultTickLimit;
            return n == 2 ? Count(line_.args[1], command_.count) : "";
        }
        if (c == "pad-hold" || c == "pad-release" || c == "pad-press") {
            command_.kind = c == "pad-hold"      ? CommandKind::PadHold
                            : c == "pad-release" ? CommandKind::PadRelease
                                                 : CommandKind::PadPress;
            if (n == 0) return c + " needs at least one button";
            for (const std::string& word : line_.args) {
                // A copy is lowered, so the message can quote the word as it was written.
                std::string lower = word;
                for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const int button = PadButtonOf(lower);
                if (button < 0) return "unknown controller button '" + word + "'";
                command_.keys.push_back(button);
            }
            return "";
        }
        if (c == "stick") {
            command_.kind = CommandKind::Stick;
            if (n != 2 || !ParseFloat(line_.args[0], -1, 1) || !ParseFloat(line_.args[1], -1, 1))
                return "stick takes X Y, each from -1 to 1";
            command_.stickX = std::stof(line_.args[0]);
            command_.stickY = std::stof(line_.args[1]);
            return "";
        }
        return "unknown command '" + c + "'";
    }

private:
    // Zero is a valid count, and the upper limit is INT_MAX although the field has 64 bits.
    static std::string Count(const std::string& word, int64_t& count) {
        if (!ParseInt(word, 0, INT_MAX, count)) return "'" + word + "' is not a tick count";
        return "";
    }

    const Line& line_;
    Command& command_;
};

}  // namespace

std::string ScriptError::Message() const {
    return "script line " + std::to_string(line) + ": \"" + text + "\": " + reason;
}

Script ParseScript(std::string_view source) {
    Script script;
    // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
    // command.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    int lineNumber = 0;
    std::set<std::string> saved;
    while (!source.empty()) {
        size_t end = source.find('\n');
        std::string_view text = source.substr(0, end);
        // The last line may lack a newline, in which case the rest is taken whole. A newline at
        // the very end adds no extra line.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        // Counted before blank lines are skipped, so the number agrees with a text editor's.
        ++lineNumber;
        // The tokenizer would skip a carriage return as a blank; removing it here keeps it out of
        // the quoted error text.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);

        Line line = Tokenize(text);
        if (line.command.empty()) continue;
        Command command;
        command.line = lineNumber;
        std::string reason = LineParser(line, command).Parse();
        // The script runs straight through, so a load can only find what an earlier line saved.
        if (reason.empty() && command.kind == CommandKind::StateSave) saved.insert(command.name);
        if (reason.empty() && command.kind == CommandKind::StateLoad && saved.count(command.name) == 0)
            reason = "no earlier state-save line names '" + command.name + "'";
        if (!reason.empty()) {
            // Keeps the rule that a script with an error holds no commands, so none of it can be
            // run by mistake.
            script.commands.clear();
            script.error = ScriptError{lineNumber, std::string(text), reason};
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace headless
