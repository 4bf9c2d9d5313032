/*
 * Turns a score into finished stereo samples. ExpandScore walks the song's section order and has
 * Expander append timed notes to one shared event list, which is then sorted by time. RenderScore
 * renders each event with its instrument's layers into a dry buffer and a reverb send, adds the
 * room, and then either folds the tail onto the loop's start or trims and fades it. LoadScore
 * fills the Score that both of them read. Pattern, progression and section names are looked up
 * with at(), so a missing one throws.
 */
#include "audio_sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio_pcm.h"
#include "audio_reverb.h"
#include "content_source.h"

namespace assetgen::audio {

namespace {

// Room after the song's last bar for releases and reverb to ring out. Sound lasting longer than
// this is cut.
constexpr double kTailSeconds = 6.0;

// ExpandScore initialises these fields by position, so their order matters. The score and the
// event list are held by reference and must outlive the expander.
struct Expander {
    const Score& score;
    std::vector<NoteEvent>& events;
    double beat = 0;  // seconds
    double bar = 0;
    // Must never be zero, because the xorshift in Add would then stay at zero.
    uint32_t noise = 1;  // for humanising, seeded by the score

    // The first instrument with the name wins, and an unknown name falls back to index 0.
    int InstrumentIndex(const std::string& name) const {
        for (size_t i = 0; i < score.instruments.size(); ++i)
            if (score.instruments[i].name == name) return static_cast<int>(i);
        return 0;
    }

    // Swing delays the off-beat eighths: the first half of each beat is
    // stretched, the second squeezed.
    double Swing(double t) const {
        if (score.swing <= 0) return t;
        double beats = t / beat;
        double whole = std::floor(beats);
        double p = beats - whole;
        // The middle of the beat moves while whole beats stay put. With swing 0.2, mid is 0.6, so
        // a note at 0.5 of a beat sounds at 0.6 and one at 0.75 sounds at 0.8.
        double mid = 0.5 + score.swing * 0.5;
        double q = p < 0.5 ? p / 0.5 * mid : mid + (p - 0.5) / 0.5 * (1.0 - mid);
        return (whole + q) * beat;
    }

    void Add(double start, double end, int midi, double velocity, int instrument) {
        NoteEvent e;
        e.time = Swing(start);
        // Both ends are swung, so neighbouring notes still meet. The gate then closes 10 ms early
        // to separate them, and the floor keeps very short notes from reaching zero or negative
        // length.
        e.duration = std::max(0.01, Swing(end) - e.time - 0.01);
        e.midi = midi;
        e.velocity = velocity;
        if (score.humanize > 0) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The top 24 bits map to -1 up to just under 1, so humanize 0.1 scales velocity by 0.9
            // to 1.1. Each note draws one number, so inserting a note changes the velocities of
            // those expanded after it.
            e.velocity *= 1.0 + score.humanize * ((noise >> 8) / 8388608.0 - 1.0);
        }
        e.instrument = instrument;
        events.push_back(e);
    }

    // Each line repeats on its own length until the section is full. With 8 steps per bar and 4
    // bars, a 16-step line plays twice, and a line longer than 32 steps is cut.
    void Pattern(const PartLine& part, int transpose, double t0, int bars) {
        const auto& pattern = score.patterns.at(part.source);
        const int total = bars * pattern.stepsPerBar;
        const double step = bar / pattern.stepsPerBar;
        for (const PatternLine& line : pattern.lines) {
            const int n = static_cast<int>(line.steps.size());
            if (n == 0) continue;
            int inst = InstrumentIndex(part.kind == PartLine::Drums ? line.instrument : part.instrument);
            for (int s = 0; s < total; ++s) {
                const Step& st = line.steps[s % n];
                if (st.kind != Step::Strike) continue;
                // Following ties lengthen the strike. The count wraps into the line's next repeat
                // but stops at the section's end, so a strike on the last step can be held by a
                // tie on the first.
                int len = 1;
                while (s + len < total && line.steps[(s + len) % n].kind == Step::Tie) ++len;
                double start = t0 + s * step, end = t0 + (s + len) * step;
                double vel = st.velocity * part.volume;
                // Midi -1 marks an unpitched hit, which takes no transposition.
                if (part.kind == PartLine::Drums || st.notes.empty()) {
                    Add(start, end, -1, vel, inst);
                } else {
                    for (int note : st.notes) Add(start, end, note + transpose, vel, inst);
                }
            }
        }
    }

    // The chord sounding at each step of a progression over the section, with
    // where it started and ends (in steps); chord kind Rest for silence.
    struct Span {
        // The end is exclusive. Silence appears as a gap between spans, and the chord pointer
        // refers into the score's own progression.
        int start, end;
        const Chord* chord;
    };
    std::vector<Span> Spans(const Progression& prog, int total) const {
        std::vector<Span> spans;
        const int n = static_cast<int>(prog.steps.size());
        for (int s = 0; s < total; ++s) {
            const ChordStep& cs = prog.steps[s % n];
            // A tie extends a span only if that span reaches the current step. Change, Tie, Rest,
            // Tie therefore gives one span from 0 to 2, and the last tie stays silent. A repeated
            // chord written as a change is struck again.
            if (cs.kind == ChordStep::Change) {
                spans.push_back({s, s + 1, &cs.chord});
            } else if (cs.kind == ChordStep::Tie && !spans.empty() && spans.back().end == s) {
                spans.back().end = s + 1;
            }
        }
        return spans;
    }

    // Chord tones in close position inside the octave window around `octave`.
    static std::vector<int> Voicing(const Chord& c, int octave, int transpose) {
        int base = 12 * (octave + 1);
        std::vector<int> notes;
        for (int tone : c.tones) {
            int pc = ((c.root + tone + transpose) % 12 + 12) % 12;
            // Puts each tone in the twelve semitones starting at base - 5. Octave 4 has base 60
            // and window 55 to 66, so C major becomes 55, 60, 64. The second modulo is needed
            // because % keeps a negative sign.
            int m = base - 5 + ((pc - (base - 5)) % 12 + 12) % 12;
            notes.push_back(m);
        }
        // Sorting puts equal notes side by side for unique, which drops tones that share a pitch
        // class. It also gives Arpeggio its low-to-high order.
        std::sort(notes.begin(), notes.end());
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
        return notes;
    }

    // A chord's own bass note takes precedence over its root. Octave 2 gives the window 34 to 45,
    // so C lands on 36 and A on 45.
    static int BassRoot(const Chord& c, int octave, int transpose) {
        int pc = ((c.bass >= 0 ? c.bass : c.root) + transpose) % 12;
        pc = (pc + 12) % 12;
        int low = 12 * (octave + 1) - 2;
        return low + ((pc - low) % 12 + 12) % 12;
    }

    void Chords(const PartLine& part, int transpose, double t0, int bars) {
        const auto& prog = score.progressions.at(part.source);
        const int total = bars * prog.stepsPerBar;
        const double step = bar / prog.stepsPerBar;
        const int inst = InstrumentIndex(part.instrument);
        const std::vector<Span> spans = Spans(prog, total);
        for (size_t k = 0; k < spans.size(); ++k) {
            const Span& sp = spans[k];
            const double a = t0 + sp.start * step, b = t0 + sp.end * step;
            const Chord& c = *sp.chord;
            if (part.kind == PartLine::Pad) {
                for (int note : Voicing(c, part.octave < 0 ? 4 : part.octave, transpose))
                    Add(a, b, note, 0.7 * part.volume, inst);
            } else if (part.kind == PartLine::Bass) {
                const int root = BassRoot(c, part.octave < 0 ? 2 : part.octave, transpose);
                // Takes the fifth below when the one above would pass the limit. At octave 2 the
                // limit is 48, so root 41 gets 48 but root 43 gets 38.
                const int fifth = root + 7 > 12 * ((part.octave < 0 ? 2 : part.octave) + 2) ? root - 5 : root + 7;
                // The last chord leads back to the section's first, so a walking bass also steps
                // smoothly into a repeat.
                const Chord* next = k + 1 < spans.size() ? spans[k + 1].chord : spans[0].chord;
                const int nextRoot = BassRoot(*next, part.octave < 0 ? 2 : part.octave, transpose);
                Bass(part.style, a, b, root, fifth, c, nextRoot, part.volume, inst);
            } else {
                Arpeggio(part, c, transpose, a, b, inst);
            }
        }
    }

    void Bass(const std::string& style, double a, double b, int root, int fifth, const Chord& c, int nextRoot,
              double vol, int inst) {
        auto grid = [&](double unit, auto pick) {
            int i = 0;
            // The small tolerance stops rounding in the summed times from adding a sliver of a
            // note at the end. The last note is cut at b if the unit does not fit evenly.
            for (double t = a; t < b - 1e-6; t += unit, ++i) {
                int note = pick(i);
                if (note >= 0) Add(t, std::min(t + unit, b), note, (i == 0 ? 0.9 : 0.75) * vol, inst);
            }
        };
        if (style == "whole") {
            Add(a, b, root, 0.85 * vol, inst);
        } else if (style == "root4") {
            grid(beat, [&](int) { return root; });
        } else if (style == "root8") {
            grid(beat / 2, [&](int) { return root; });
        } else if (style == "octave8") {
            grid(beat / 2, [&](int i) { return i % 2 ? root + 12 : root; });
        } else if (style == "rootfifth") {
            grid(beat * 2, [&](int i) { return i % 2 ? fifth : root; });
        } else if (style == "walk") {
            // The chord's second tone serves as the third. A chord with a single tone uses a major
            // third, 4 semitones.
            const int third = root + (c.tones.size() > 1 ? c.tones[1] : 4);
            const int beats = static_cast<int>(std::lround((b - a) / beat));
            grid(beat, [&](int i) {
                // The last beat approaches the next chord, choosing the side nearer the fifth.
                // From root 36 with fifth 43 towards 41, the choice is 40 or 42, and 42 wins. A
                // chord of one beat just plays its root.
                if (i == beats - 1 && beats > 1) {
                    // A step into the next chord's bass, from whichever side is not the root again.
                    int below = nextRoot - 1, above = nextRoot + 1;
                    if (below == root) return above;
                    if (above == root) return below;
                    return std::abs(below - fifth) <= std::abs(above - fifth) ? below : above;
                }
                return i % 4 == 0 ? root : i % 4 == 1 ? third : i % 4 == 2 ? fifth : third;
            });
        } else {  // pulse: a syncopated figure of eighths in each bar
            // Lengths in eighths, with 0 where no note starts. They add up to 8, so the figure has
            // no gaps. Counting starts at the chord's start, so a chord change restarts the
            // figure.
            static const int kLen[8] = {3, 0, 0, 1, 2, 0, 2, 0};
            const double e = beat / 2;
            int i = 0;
            for (double t = a; t < b - 1e-6; t += e, ++i) {
                int len = kLen[i % 8];
                if (len == 0) continue;
                Add(t, std::min(t + len * e, b), i % 8 == 6 ? root + 12 : root, (i % 8 == 0 ? 0.9 : 0.7) * vol,
                    inst);
            }
        }
    }

    void Arpeggio(const PartLine& part, const Chord& c, int transpose, double a, double b, int inst) {
        std::vector<int> tones = Voicing(c, part.octave < 0 ? 5 : part.octave, transpose);
        const size_t n = tones.size();
        // Repeats the voicing an octave higher. The count n is taken beforehand because the vector
        // grows inside the loop.
        for (size_t i = 0; i < n; ++i) tones.push_back(tones[i] + 12);
        std::vector<int> order;
        const std::string& s = part.style;
        if (s == "up" || s == "whole" || s.empty()) {
            for (size_t i = 0; i < tones.size(); ++i) order.push_back(static_cast<int>(i));
        } else if (s == "down") {
            for (size_t i = tones.size(); i-- > 0;) order.push_back(static_cast<int>(i));
        } else if (s == "updown") {
            for (size_t i = 0; i < tones.size(); ++i) order.push_back(static_cast<int>(i));
            // Leaves out the top and bottom tones on the way down so neither sounds twice at the
            // turn. Six tones give 0 1 2 3 4 5 4 3 2 1.
            for (size_t i = tones.size() - 1; i-- > 1;) order.push_back(static_cast<int>(i));
        } else {  // broken: root, fifth, third, fifth, octave, fifth, third, fifth
            // Indices count from the lowest voiced tone, and index n is that tone an octave up.
            // Chords of one or two tones reuse the ones they have.
            int fifthIdx = n > 2 ? 2 : static_cast<int>(n - 1);
            int thirdIdx = n > 1 ? 1 : 0;
            order = {0, fifthIdx, thirdIdx, fifthIdx, static_cast<int>(n), fifthIdx, thirdIdx, fifthIdx};
        }
        const double unit = bar / (part.rate > 0 ? part.rate : 8);
        int i = 0;
        for (double t = a; t < b - 1e-6; t += unit, ++i) {
            int note = tones[order[i % order.size()]];
            Add(t, std::min(t + unit, b), note, (i % 4 == 0 ? 0.8 : 0.65) * part.volume, inst);
        }
    }
};

// Removes the slow offset that short asymmetric drum sweeps leave behind.
// It is linear and runs before the loop is folded, so the loop stays seamless.
void BlockDc(std::vector<float>& stereo) {
    // A one-pole high-pass with its corner near 3.5 Hz at 44.1 kHz, well below hearing. Each
    // channel keeps its own state.
    const double r = 0.9995;
    for (int c = 0; c < 2; ++c) {
        double x1 = 0, y1 = 0;
        for (size_t i = c; i < stereo.size(); i += 2) {
            double y = stereo[i] - x1 + r * y1;
            x1 = stereo[i];
            y1 = y;
            stereo[i] = static_cast<float>(y);
        }
    }
}

}  // namespace

std::vector<NoteEvent> ExpandScore(const Score& score) {
    std::vector<NoteEvent> events;
    // The final | 1u keeps the noise state non-zero for any seed.
    Expander x{score, events, 60.0 / score.tempo, BarSeconds(score), score.seed * 2654435761u | 1u};
    double t = 0;
    for (const std::string& name : score.song) {
        const Section& section = score.sections.at(name);
        for (const PartLine& part : section.parts) {
            int transpose = section.transpose + part.transpose;
            if (part.kind == PartLine::Play || part.kind == PartLine::Drums)
                x.Pattern(part, transpose, t, section.bars);
            else
                x.Chords(part, transpose, t, section.bars);
        }
        t += section.bars * x.bar;
    }
    // Stable, so simultaneous notes keep their expansion order. RenderScore numbers its notes in
    // this order to seed their layers.
    std::stable_sort(events.begin(), events.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<float> RenderScore(const Score& score) {
    const std::vector<NoteEvent> events = ExpandScore(score);
    const double songSeconds = SongSeconds(score);
    const int64_t songFrames = static_cast<int64_t>(std::llround(songSeconds * kSampleRate));
    const int64_t frames = songFrames + static_cast<int64_t>(kTailSeconds * kSampleRate);
    std::vector<float> dry(static_cast<size_t>(frames) * 2, 0.0f);
    std::vector<float> send(dry.size(), 0.0f);

    // The instruments' levels and pans folded into their layers.
    std::vector<std::vector<Layer>> layers;
    for (const Instrument& inst : score.instruments) {
        layers.emplace_back(inst.layers);
        for (Layer& l : layers.back()) {
            l.gain *= inst.gain;
            l.pan = std::clamp(l.pan + inst.pan, -1.0, 1.0);
        }
    }

    std::vector<float> note;
    uint32_t serial = 0;
    for (const NoteEvent& e : events) {
        const Instrument& inst = score.instruments[e.instrument];
        const int64_t at = static_cast<int64_t>(std::llround(e.time * kSampleRate));
        if (at >= frames) continue;
        double seconds = 0;
        // The longest layer decides how much of the buffer the note needs.
        for (const Layer& l : layers[e.instrument]) seconds = std::max(seconds, LayerDuration(l, e.duration));
        const int64_t len = std::min<int64_t>(static_cast<int64_t>(seconds * kSampleRate) + 2, frames - at);
        note.assign(static_cast<size_t>(len) * 2, 0.0f);
        const double hz = e.midi >= 0 ? MidiToHz(e.midi) : 0.0;
        // Numbering the notes gives repeated hits different seeds, while the same score always
        // yields the same ones.
        ++serial;
        for (size_t k = 0; k < layers[e.instrument].size(); ++k)
            RenderLayer(layers[e.instrument][k], hz, e.duration, e.velocity, note, true, 0,
                        score.seed * 1000003u + serial * 31u + static_cast<uint32_t>(k));
        float* d = dry.data() + at * 2;
        float* s = send.data() + at * 2;
        const float r = static_cast<float>(inst.reverb);
        for (size_t i = 0; i < note.size(); ++i) {
            d[i] += note[i];
            s[i] += note[i] * r;
        }
    }

    Reverb room(score.reverbRoom, score.reverbDamp);
    room.Process(send, dry, score.reverbWet);
    send = {};
    BlockDc(dry);

    if (score.loop) {
        // What rings past the loop point sounds again over the loop's start, as
        // it would when the piece repeats: the loop joins without a seam.
        // A tail longer than the loop wraps more than once.
        const int64_t loop = songFrames * 2;
        // With a 4 s loop and the 6 s tail, seconds 4 to 8 land on 0 to 4 and seconds 8 to 10 on 0
        // to 2. The loop length is even in samples, so left stays on left.
        for (int64_t i = loop; i < frames * 2; ++i) dry[i % loop] += dry[i];
        dry.resize(static_cast<size_t>(songFrames) * 2);
        MasterLoudness(dry, score.loudnessDb, -1.0);
    } else {
        // Mastering comes before the trim because the silence threshold applies to the final
        // level. The trim never goes back past the song's end, so written rests survive.
        MasterLoudness(dry, score.loudnessDb, -1.0);
        // Trim the tail once it has fallen below -54 dBFS, then fade the end.
        int64_t last = frames - 1;
        while (last > songFrames && std::fabs(dry[last * 2]) < 2e-3f && std::fabs(dry[last * 2 + 1]) < 2e-3f) --last;
        dry.resize(static_cast<size_t>(last + 1) * 2);
        FadeEnds(dry, 2, 0.005, std::max(score.fadeOut, 0.05));
    }
    return dry;
}

bool LoadScore(const std::string& source, Score& score) {
    std::string text, error;
    if (!ReadContentText(source, text)) return false;
    // Keeps the trailing slash, as in "audio/music/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder = source.substr(0, source.find_last_of('/') + 1);
    auto include = [&folder](const std::string& name, std::string& inner) {
        return ReadContentText(folder + name, inner);
    };
    if (!ParseScore(text, score, error, include)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", source.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::audio
