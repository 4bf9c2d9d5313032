/*
 * Parses the text of a score into a Score and checks that it fits together. ParseScore clears the
 * result, ParseInto walks the lines and calls itself for includes, and Check runs once at the end
 * over the merged whole, so a name may be used before it is defined. Unindented lines set a value
 * or open a block, and the indented lines below go to the code for that block. Errors share one
 * string, and the first failure ends the parse. BarSeconds and SongSeconds give the length of the
 * result.
 */
#include "audio_score.h"

#include <cmath>

namespace assetgen::audio {

namespace {

// Reads the body lines of blocks into score. ParseInto sets at to the line's prefix before calling
// in, so messages name the right line.
struct Reader {
    Score& score;
    std::string& error;
    std::string at;

    // Returns false so callers can end with return Fail(...). The message may be error itself,
    // because at + message is built before the assignment.
    bool Fail(const std::string& message) {
        error = at + message;
        return false;
    }

    // Reads through a double so that 4.5 is refused rather than cut to 4; out is left as it was on
    // failure.
    bool Int(const std::string& s, int& out, int lo, int hi, const char* what) {
        double v = 0;
        if (!ParseNumber(s, v) || v != std::floor(v) || v < lo || v > hi)
            return Fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ", found '" + s + "'");
        out = static_cast<int>(v);
        return true;
    }

    // One token is one step. c4+e4+g4! gives a strike of three notes at velocity 1.0; without a
    // mark the velocity is 0.8, with ? it is 0.5.
    bool MelodyStep(const std::string& token, Step& step) {
        if (token == "-") {
            step.kind = Step::Tie;
            return true;
        }
        if (token == ".") {
            step.kind = Step::Rest;
            return true;
        }
        std::string body = token;
        step.velocity = 0.8;
        if (!body.empty() && body.back() == '!') {
            step.velocity = 1.0;
            body.pop_back();
        } else if (!body.empty() && body.back() == '?') {
            step.velocity = 0.5;
            body.pop_back();
        }
        step.kind = Step::Strike;
        size_t pos = 0;
        // With <= a '+' at the end still sends an empty name to ParseNote instead of being
        // dropped.
        while (pos <= body.size()) {
            size_t plus = body.find('+', pos);
            std::string name = body.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
            int midi = 0;
            if (!ParseNote(name, midi)) return Fail("'" + token + "' is not a note (c4, f#5, bb3), '-' or '.'");
            step.notes.push_back(midi);
            if (plus == std::string::npos) break;
            pos = plus + 1;
        }
        return true;
    }

    // One character is one step, so 'x.o. X---' is eight steps: spaces and bar marks are there for
    // the eye and take no time.
    bool DrumSteps(const std::string& text, std::vector<Step>& steps) {
        for (char c : text) {
            Step s;
            switch (c) {
                // Goes on with the for loop, past the push_back.
                case ' ': case '|': continue;
                case '.': s.kind = Step::Rest; break;
                case '-': s.kind = Step::Tie; break;
                case 'x': s.kind = Step::Strike; s.velocity = 0.8; break;
                case 'X': s.kind = Step::Strike; s.velocity = 1.0; break;
                case 'o': s.kind = Step::Strike; s.velocity = 0.45; break;
                default: return Fail(std::string("drum steps are x X o . - (found '") + c + "')");
            }
            steps.push_back(s);
        }
        return true;
    }

    // A colon in the first word marks a drum line: 'kick:x... x...' gives instrument kick and the
    // steps of both groups joined. Without one, the line is melody and its PatternLine has an
    // empty instrument name.
    bool PatternBody(const TextLine& line, Pattern& pattern) {
        const auto& w = line.words;
        size_t colon = w[0].find(':');
        if (colon != std::string::npos) {
            PatternLine pl;
            pl.instrument = w[0].substr(0, colon);
            std::string text = w[0].substr(colon + 1);
            for (size_t i = 1; i < w.size(); ++i) text += w[i];
            if (!DrumSteps(text, pl.steps)) return false;
            // Lines of the same instrument continue each other.
            for (PatternLine& existing : pattern.lines) {
                if (existing.instrument == pl.instrument) {
                    existing.steps.insert(existing.steps.end(), pl.steps.begin(), pl.steps.end());
                    return true;
                }
            }
            pattern.lines.push_back(pl);
            return true;
        }
        // Melody lines in a row continue one PatternLine; a new one starts if the last belongs to
        // a named instrument.
        if (pattern.lines.empty() || !pattern.lines.back().instrument.empty()) pattern.lines.push_back({});
        for (const std::string& token : w) {
            if (token == "|") continue;
            Step s;
            if (!MelodyStep(token, s)) return false;
            pattern.lines.back().steps.push_back(s);
        }
        return true;
    }

    // A tie or a rest takes a step like a chord does, so the count of steps gives the bars.
    bool ChordBody(const TextLine& line, Progression& prog) {
        for (const std::string& token : line.words) {
            if (token == "|") continue;
            ChordStep s;
            if (token == "-") {
                s.kind = ChordStep::Tie;
            } else if (token == ".") {
                s.kind = ChordStep::Rest;
            } else {
                s.kind = ChordStep::Change;
                if (!ParseChord(token, s.chord))
                    return Fail("'" + token + "' is not a chord (C, Am, F#m7, Bb/D, Gsus4, ...)");
            }
            prog.steps.push_back(s);
        }
        return true;
    }

    // Reads key=value words from index first on into part. A vol outside 0 to 4 fails its
    // condition and ends in the same message as an unknown key.
    bool Options(const std::vector<std::string>& w, size_t first, PartLine& part) {
        std::map<std::string, std::string> s;
        std::string bad;
        if (!ParseSettings(w, first, s, bad)) return Fail("expected key=value, found '" + bad + "'");
        for (const auto& [key, value] : s) {
            double v = 0;
            if (key == "transpose") {
                if (!Int(value, part.transpose, -24, 24, "transpose")) return false;
            } else if (key == "octave") {
                if (!Int(value, part.octave, 0, 8, "octave")) return false;
            } else if (key == "rate") {
                if (!Int(value, part.rate, 1, 64, "rate")) return false;
            } else if (key == "vol" && ParseNumber(value, v) && v >= 0 && v <= 4) {
                part.volume = v;
            } else {
                return Fail("unknown or bad option '" + key + "=" + value + "' (transpose, octave, rate, vol)");
            }
        }
        return true;
    }

    bool SectionBody(const TextLine& line, Section& section) {
        const auto& w = line.words;
        PartLine part;
        // Kept for Check, which runs when the text lines are gone.
        part.line = line.number;
        static const std::map<std::string, PartLine::Kind> kKinds = {{"play", PartLine::Play},
                                                                     {"drums", PartLine::Drums},
                                                                     {"pad", PartLine::Pad},
                                                                     {"bass", PartLine::Bass},
                                                                     {"arp", PartLine::Arp}};
        auto k = kKinds.find(w[0]);
        if (k == kKinds.end()) return Fail("unknown part '" + w[0] + "' (play, drums, pad, bass, arp)");
        part.kind = k->second;
        // Words needed, the part's own included: drums take a pattern, play and pad an instrument
        // and a source, bass and arp a style as well. 'bass low verse walk' has 4.
        size_t need = part.kind == PartLine::Drums ? 2 : part.kind == PartLine::Play || part.kind == PartLine::Pad ? 3 : 4;
        if (w.size() < need) return Fail("'" + w[0] + "' needs " + std::to_string(need - 1) + " names");
        size_t i = 1;
        if (part.kind != PartLine::Drums) part.instrument = w[i++];
        part.source = w[i++];
        if (need == 4) part.style = w[i++];
        if (!Options(w, i, part)) return false;
        section.parts.push_back(part);
        return true;
    }

    // Appends to the song, so it may run over several lines: 'a*3 b' adds a, a, a, b. Names are
    // not looked up until Check, as the sections may come later.
    bool SongBody(const std::vector<std::string>& w, size_t first) {
        for (size_t i = first; i < w.size(); ++i) {
            std::string name = w[i];
            int times = 1;
            size_t star = name.find('*');
            if (star != std::string::npos) {
                if (!Int(name.substr(star + 1), times, 1, 64, "a repeat count")) return false;
                name.resize(star);
            }
            for (int t = 0; t < times; ++t) score.song.push_back(name);
        }
        return true;
    }
};

// Fifteen minutes. At tempo 120 and meter 4 a bar lasts 2 s, so 450 bars just pass and 451 do not.
constexpr double kMaxSongSeconds = 900.0;

// Used as a set: the lookup asks for the key and not for the value.
const std::map<std::string, bool> kStyles = {
    {"whole", true}, {"root4", true}, {"root8", true}, {"rootfifth", true}, {"octave8", true},
    {"walk", true},  {"pulse", true}, {"up", true},    {"down", true},      {"updown", true}, {"broken", true},
};

// Checks what a single line cannot show: references between blocks, whole bars and the total
// length. Once it passes, the sections, sources and instruments that are named do exist.
bool Check(const Score& score, std::string& error) {
    std::map<std::string, bool> instruments;
    for (const Instrument& i : score.instruments) {
        if (i.layers.empty()) {
            error = "instrument '" + i.name + "' has no layer";
            return false;
        }
        instruments[i.name] = true;
    }
    for (const auto& [name, pattern] : score.patterns) {
        if (pattern.lines.empty()) {
            error = "pattern '" + name + "' is empty";
            return false;
        }
        for (const PatternLine& l : pattern.lines) {
            // An empty name means melody; its instrument is named by the part that plays it and is
            // checked with the sections.
            if (!l.instrument.empty() && !instruments.count(l.instrument)) {
                error = "pattern '" + name + "' uses the unknown instrument '" + l.instrument + "'";
                return false;
            }
            // A step too many or too few would shift every later bar.
            if (l.steps.size() % pattern.stepsPerBar != 0) {
                // With 8 steps per bar, 16 steps pass and 12 leave a remainder of 4. The divisor
                // is at least 1, as ParseInto takes 1 to 64.
                error = "pattern '" + name + "'" + (l.instrument.empty() ? "" : " (" + l.instrument + ")") +
                        " has " + std::to_string(l.steps.size()) + " steps, not whole bars of " +
                        std::to_string(pattern.stepsPerBar);
                return false;
            }
        }
    }
    for (const auto& [name, prog] : score.progressions) {
        if (prog.steps.empty()) {
            error = "chords '" + name + "' are empty";
            return false;
        }
        if (prog.steps.size() % prog.stepsPerBar != 0) {
            error = "chords '" + name + "' have " + std::to_string(prog.steps.size()) +
                    " steps, not whole bars of " + std::to_string(prog.stepsPerBar);
            return false;
        }
    }
    for (const auto& [name, section] : score.sections) {
        for (const PartLine& p : section.parts) {
            std::string at = "line " + std::to_string(p.line) + ": ";
            if (!p.instrument.empty() && !instruments.count(p.instrument)) {
                error = at + "unknown instrument '" + p.instrument + "'";
                return false;
            }
            // Pad, bass and arp take their source from the progressions, play and drums from the
            // patterns.
            bool fromChords = p.kind == PartLine::Pad || p.kind == PartLine::Bass || p.kind == PartLine::Arp;
            if (fromChords ? !score.progressions.count(p.source) : !score.patterns.count(p.source)) {
                error = at + "unknown " + (fromChords ? "chords" : "pattern") + " '" + p.source + "'";
                return false;
            }
            // Parts without a style keep it empty and pass.
            if (!p.style.empty() && !kStyles.count(p.style)) {
                error = at + "unknown style '" + p.style + "'";
                return false;
            }
        }
    }
    if (score.song.empty()) {
        error = "the score has no song line";
        return false;
    }
    // Has to come before SongSeconds, whose at() throws on an unknown section.
    for (const std::string& s : score.song)
        if (!score.sections.count(s)) {
            error = "the song names the unknown section '" + s + "'";
            return false;
        }
    // Keeps a slip of the pen (a*64 of long sections) from rendering for hours.
    if (SongSeconds(score) > kMaxSongSeconds) {
        error = "the song lasts " + std::to_string(static_cast<int>(SongSeconds(score))) +
                " seconds, more than the limit of " + std::to_string(static_cast<int>(kMaxSongSeconds));
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Reads one file's text. An include calls this again with the same score and error but its own
// Reader, block and layer, so an included file starts outside any block and cannot continue one of
// its includer.
bool ParseInto(const std::string& text, Score& score, std::string& error, const IncludeReader& include, int depth) {
    Reader r{score, error, ""};
    // The block that indented lines belong to; current holds its name.
    enum Block { None, InInstrument, InPattern, InChords, InSection, InSong } block = None;
    std::string current;
    LayerReader layer;
    // Only an instrument opens a layer, so back() is asked for only when one exists.
    auto finishLayer = [&]() { return !layer.IsOpen() || layer.Finish(score.instruments.back().layers, error); };
    for (const TextLine& line : SplitLines(text)) {
        const auto& w = line.words;
        r.at = "line " + std::to_string(line.number) + ": ";
        std::string bad;
        if (line.indented) {
            switch (block) {
                case None: return r.Fail("indented line outside a block");
                case InInstrument:
                    if (w[0] == "layer") {
                        // A further layer of the same instrument closes the one before.
                        if (!finishLayer()) return false;
                        layer.Begin(line.number);
                        // Puts the line prefix before the message Add left in error.
                        if (!layer.Add(w, 1, error)) return r.Fail(error);
                    } else if (layer.IsOpen()) {
                        if (!layer.Add(w, 0, error)) return r.Fail(error);
                    } else {
                        return r.Fail("an instrument holds 'layer' lines");
                    }
                    break;
                // The entry exists already: its header line made it and set the steps per bar.
                case InPattern: if (!r.PatternBody(line, score.patterns[current])) return false; break;
                case InChords: if (!r.ChordBody(line, score.progressions[current])) return false; break;
                case InSection: if (!r.SectionBody(line, score.sections[current])) return false; break;
                case InSong: if (!r.SongBody(w, 0)) return false; break;
            }
            continue;
        }
        // The layer is closed before the line is acted on. An instrument or include line can
        // append to score.instruments, and back() would then be the wrong instrument.
        if (!finishLayer()) return false;
        // Lines that open no block leave it at None, so an indented line after tempo, say, is an
        // error.
        block = None;
        const std::string& key = w[0];
        double v = 0;
        auto one = [&](double lo, double hi) {
            if (w.size() != 2 || !ParseNumber(w[1], v) || v < lo || v > hi)
                return r.Fail("'" + key + "' takes one number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return true;
        };
        if (key == "tempo") {
            if (!one(30, 300)) return false;
            score.tempo = v;
        } else if (key == "meter") {
            if (!r.Int(w.size() == 2 ? w[1] : "", score.meter, 2, 12, "meter")) return false;
        } else if (key == "swing") {
            if (!one(0, 0.6)) return false;
            score.swing = v;
        } else if (key == "fadeout") {
            if (!one(0, 30)) return false;
            score.fadeOut = v;
        } else if (key == "humanize") {
            if (!one(0, 0.3)) return false;
            score.humanize = v;
        } else if (key == "loudness") {
            if (!one(-30, -6)) return false;
            score.loudnessDb = v;
        } else if (key == "seed") {
            if (!one(0, 4294967295.0)) return false;
            // The upper limit is 2^32 - 1, so the cast fits.
            score.seed = static_cast<uint32_t>(v);
        } else if (key == "loop" || key == "once") {
            score.loop = key == "loop";
        } else if (key == "reverb") {
            std::map<std::string, std::string> s;
            if (!ParseSettings(w, 1, s, bad)) return r.Fail("expected key=value, found '" + bad + "'");
            for (const auto& [k, value] : s) {
                double* field = k == "room" ? &score.reverbRoom : k == "damp" ? &score.reverbDamp
                                : k == "wet" ? &score.reverbWet : nullptr;
                // ParseNumber writes straight into the score, so the range is tested on the stored
                // value; a bad one ends the parse.
                if (!field || !ParseNumber(value, *field) || *field < 0 || *field > 1)
                    return r.Fail("reverb takes room=, damp= and wet=, each 0 to 1");
            }
        } else if (key == "instrument" || key == "pattern" || key == "chords" || key == "section") {
            if (w.size() < 2) return r.Fail("'" + key + "' needs a name");
            current = w[1];
            if (key == "instrument") {
                // Instruments lie in a vector, so a duplicate is searched for; the other blocks
                // ask their map.
                for (const Instrument& i : score.instruments)
                    if (i.name == current) return r.Fail("instrument '" + current + "' is defined twice");
                Instrument inst;
                inst.name = current;
                std::map<std::string, std::string> s;
                if (!ParseSettings(w, 2, s, bad)) return r.Fail("expected key=value, found '" + bad + "'");
                for (const auto& [k, value] : s) {
                    double* field = k == "gain" ? &inst.gain : k == "pan" ? &inst.pan
                                    : k == "reverb" ? &inst.reverb : nullptr;
                    if (!field || !ParseNumber(value, *field))
                        return r.Fail("an instrument takes gain=, pan= and reverb=");
                }
                score.instruments.push_back(inst);
                block = InInstrument;
            } else if (key == "section") {
                if (score.sections.count(current)) return r.Fail("section '" + current + "' is defined twice");
                // Creates the entry. A reference into a std::map stays valid when more entries are
                // added.
                Section& s = score.sections[current];
                if (w.size() < 3 || !r.Int(w[2], s.bars, 1, 256, "a section's bar count")) {
                    // If Int refused the count, its own message is kept.
                    if (error.empty()) r.Fail("'section' needs a name and a bar count");
                    return false;
                }
                std::map<std::string, std::string> opts;
                if (!ParseSettings(w, 3, opts, bad)) return r.Fail("expected key=value, found '" + bad + "'");
                for (const auto& [k, value] : opts) {
                    if (k != "transpose") return r.Fail("a section takes transpose=");
                    if (!r.Int(value, s.transpose, -24, 24, "transpose")) return false;
                }
                block = InSection;
            } else {
                int steps = 0;
                // Pattern and chords share this header: a name and 1 to 64 steps per bar, which
                // Check later divides by.
                if (w.size() != 3 || !r.Int(w[2], steps, 1, 64, "steps per bar")) {
                    if (error.empty()) r.Fail("'" + key + "' needs a name and its steps per bar");
                    return false;
                }
                if (key == "pattern") {
                    if (score.patterns.count(current)) return r.Fail("pattern '" + current + "' is defined twice");
                    score.patterns[current].stepsPerBar = steps;
                    block = InPattern;
                } else {
                    if (score.progressions.count(current)) return r.Fail("chords '" + current + "' are defined twice");
                    score.progressions[current].stepsPerBar = steps;
                    block = InChords;
                }
            }
        } else if (key == "include") {
            // Plain file names only: a score reads its neighbours, nothing else.
            std::string inner;
            if (w.size() != 2 || w[1].find_first_of("/\\:") != std::string::npos || w[1].starts_with("."))
                return r.Fail("'include' takes one file name from the same folder");
            // The top file has depth 0, so files nest up to depth 4. This also bounds a file that
            // includes itself.
            if (depth >= 4) return r.Fail("includes nest too deep");
            // An empty reader refuses all includes.
            if (!include || !include(w[1], inner)) return r.Fail("cannot read the included file '" + w[1] + "'");
            if (!ParseInto(inner, score, error, include, depth + 1)) {
                error = w[1] + ", " + error;
                return false;
            }
        } else if (key == "song") {
            // Sections may follow on this line and on indented ones; a second song line adds to
            // the first.
            if (!r.SongBody(w, 1)) return false;
            block = InSong;
        } else {
            return r.Fail("unknown line '" + key + "'");
        }
    }
    // The text may end inside a layer, which no later line would close.
    return finishLayer();
}

}  // namespace

bool ParseScore(const std::string& text, Score& score, std::string& error, const IncludeReader& include) {
    score = Score{};
    // Check runs here and not in ParseInto, since an included file may be incomplete alone,
    // lacking a song line for instance.
    return ParseInto(text, score, error, include, 0) && Check(score, error);
}

// Here meter counts beats in a bar: tempo 120 and meter 4 give 60 / 120 * 4 = 2 s.
double BarSeconds(const Score& score) { return 60.0 / score.tempo * score.meter; }

// Repeats are already spread out in song, so 'a*3' with 8 bars counts 24. An unknown section makes
// at() throw, so the names must have been checked first.
double SongSeconds(const Score& score) {
    int bars = 0;
    for (const std::string& s : score.song) bars += score.sections.at(s).bars;
    return bars * BarSeconds(score);
}

}  // namespace assetgen::audio
