// A piece of music as written in content/audio/music/*.txt: instruments made
// of synthesiser layers, note patterns, chord progressions, sections that
// combine them, and the song's order of sections. The format is described in
// content/audio/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio_synth.h"
#include "audio_text.h"

namespace assetgen::audio {

struct Instrument {
    std::string name;
    std::vector<Layer> layers;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.2;  // send to the reverb, 0..1
};

// One step of a pattern line: notes to strike, or a tie, or a rest.
struct Step {
    enum Kind { Rest, Tie, Strike } kind = Rest;
    std::vector<int> notes;  // MIDI notes; a drum hit has none
    double velocity = 0.8;
};

struct PatternLine {
    std::string instrument;  // drum lines name their instrument; melody lines leave it empty
    std::vector<Step> steps;
};

struct Pattern {
    int stepsPerBar = 8;
    std::vector<PatternLine> lines;
};

struct ChordStep {
    enum Kind { Rest, Tie, Change } kind = Rest;
    Chord chord;
};

struct Progression {
    int stepsPerBar = 1;
    std::vector<ChordStep> steps;
};

// One line of a section: what plays, from which pattern or progression.
struct PartLine {
    enum Kind { Play, Drums, Pad, Bass, Arp } kind = Play;
    int line = 0;           // source line, for messages
    std::string instrument;  // empty for Drums
    std::string source;      // pattern or progression name
    std::string style;       // Bass and Arp
    int transpose = 0;       // semitones
    int octave = -1;         // Pad, Bass, Arp: centre octave (-1 = the kind's default)
    int rate = 0;            // Arp: notes per bar (0 = 8)
    double volume = 1.0;
};

struct Section {
    int bars = 4;
    int transpose = 0;
    std::vector<PartLine> parts;
};

struct Score {
    double tempo = 120.0;  // beats per minute
    int meter = 4;          // beats per bar
    double swing = 0.0;     // delay of off-beat eighths, fraction of an eighth
    double reverbRoom = 0.7, reverbDamp = 0.4, reverbWet = 0.25;
    bool loop = true;       // a seamless loop (level themes) or played once (stories)
    double fadeOut = 4.0;   // seconds of fade at the end of a piece played once
    double loudnessDb = -20.0;  // weighted average level, dBFS
    double humanize = 0.0;  // random spread of note velocities, 0..0.3
    uint32_t seed = 1;
    std::vector<Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Progression> progressions;
    std::map<std::string, Section> sections;
    std::vector<std::string> song;  // section names in playing order
};

// Gives the text of a file named by an `include` line (a plain file name
// beside the score); false if there is none.
using IncludeReader = std::function<bool(const std::string& name, std::string& text)>;

// Reads and checks a score: every name it uses must be defined.
bool ParseScore(const std::string& text, Score& score, std::string& error, const IncludeReader& include = {});

double BarSeconds(const Score& score);
double SongSeconds(const Score& score);

}  // namespace assetgen::audio
