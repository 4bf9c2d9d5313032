/*
 * Breaks source text into lines of words and reads the values those words hold. SplitLines comes
 * first and keeps the line numbers; ParseSettings then takes words apart into keys and values, and
 * the number, note and chord parsers read single values. The parsers report failure by returning
 * false and may have changed their output by then, so it counts only after true.
 */
#include "audio_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace assetgen::audio {

std::vector<TextLine> SplitLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts dropped lines too, so the number matches the source text.
        ++number;
        size_t hash = raw.find('#');
        // A '#' right after a letter is a sharp ("f#5"), not a comment.
        while (hash != std::string::npos && hash > 0 && std::isalpha(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        if (hash != std::string::npos) raw.resize(hash);
        TextLine line;
        line.number = number;
        line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::istringstream words(raw);
        std::string w;
        while (words >> w) line.words.push_back(w);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

bool ParseSettings(const std::vector<std::string>& words, size_t first, std::map<std::string, std::string>& out,
                   std::string& bad) {
    for (size_t i = first; i < words.size(); ++i) {
        // The first '=' splits, so a=b=c gives a the value b=c. A repeated key keeps its last
        // value, and words before a bad one stay in out.
        size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            bad = words[i];
            return false;
        }
        out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole string has to be used up, so 0.5s fails, and infinity and nan are refused although
    // strtod reads them.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

namespace {

// Reads a pitch class with its accidentals at s[pos]; advances pos.
bool ReadPitchClass(const std::string& s, size_t& pos, int& pc) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (pos >= s.size()) return false;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[pos])));
    if (c < 'a' || c > 'g') return false;
    pc = kSteps[c - 'a'];
    ++pos;
    // The first letter is already taken as the pitch, so a b here is a flat: bb gives 11 - 1 = 10.
    // cb reaches -1, which the last step wraps to 11.
    while (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) {
        pc += s[pos] == '#' ? 1 : -1;
        ++pos;
    }
    pc = (pc % 12 + 12) % 12;
    return true;
}

}  // namespace

bool ParseNote(const std::string& s, int& midi) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.empty()) return false;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    if (letter < 'a' || letter > 'g') return false;
    // Accidentals are kept unwrapped, so "cb4" is b3 and "b#3" is c4.
    int pitch = kSteps[letter - 'a'];
    size_t pos = 1;
    while (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) pitch += s[pos++] == '#' ? 1 : -1;
    if (pos >= s.size()) return false;
    char* end = nullptr;
    long octave = std::strtol(s.c_str() + pos, &end, 10);
    if (end != s.c_str() + s.size() || octave < -1 || octave > 9) return false;
    // a4 gives 5 * 12 + 9 = 69. g9 gives 127, the top of the range; a9 gives 129 and is refused.
    midi = static_cast<int>((octave + 1) * 12) + pitch;
    return midi >= 0 && midi <= 127;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

bool ParseChord(const std::string& s, Chord& chord) {
    size_t pos = 0;
    if (!std::isupper(static_cast<unsigned char>(s.empty() ? 'x' : s[0]))) return false;
    if (!ReadPitchClass(s, pos, chord.root)) return false;
    std::string rest = s.substr(pos);
    chord.bass = -1;
    // The slash part is cut off before the lookup, which needs an exact match: F#m7/E gives root 6
    // and bass 4 and leaves m7, so the tones are 0, 3, 7, 10.
    size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        size_t bpos = 0;
        std::string b = rest.substr(slash + 1);
        if (!ReadPitchClass(b, bpos, chord.bass) || bpos != b.size()) return false;
        rest.resize(slash);
    }
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},           {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},        {"sus4", {0, 5, 7}},       {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},       {"6", {0, 4, 7, 9}},        {"m6", {0, 3, 7, 9}},      {"add9", {0, 4, 7, 14}},
        {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}},  {"madd9", {0, 3, 7, 14}},  {"7sus4", {0, 5, 7, 10}},
        {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},    {"maj9", {0, 4, 7, 11, 14}},
    };
    auto q = kQualities.find(rest);
    if (q == kQualities.end()) return false;
    chord.tones = q->second;
    return true;
}

}  // namespace assetgen::audio
