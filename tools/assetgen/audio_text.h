// Small helpers shared by the sound and score readers: lines split into
// words, key=value settings, note and chord names.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen::audio {

struct TextLine {
    int number = 0;      // 1-based line number in its file
    bool indented = false;
    std::vector<std::string> words;
};

// Splits text into lines of words; '#' starts a comment, blank lines are dropped.
std::vector<TextLine> SplitLines(const std::string& text);

// "key=value" words; returns false (with the offending word in bad) on a word
// without '='.
bool ParseSettings(const std::vector<std::string>& words, size_t first, std::map<std::string, std::string>& out,
                   std::string& bad);

bool ParseNumber(const std::string& s, double& out);

// "c4", "f#5", "bb3" to a MIDI note number (c4 = 60). False if not a note.
bool ParseNote(const std::string& s, int& midi);

double MidiToHz(double midi);

// "C", "Am", "F#m7", "Bb/D", "Gsus4": root pitch class and intervals above it.
struct Chord {
    int root = 0;            // 0..11, C = 0
    int bass = -1;           // pitch class of a slash bass, or -1
    std::vector<int> tones;  // semitones above the root, starting with 0
};
bool ParseChord(const std::string& s, Chord& chord);

}  // namespace assetgen::audio
