/*
 * Turns key=value settings into layers and mixes their samples into a float buffer. LayerReader
 * gathers words between Begin and Finish, and Finish passes them to ParseLayer, whose range checks
 * RenderTrigger depends on. RenderLayer works out pitch, gain and start for each repeat and picks
 * the RenderTrigger instance for the wave. Each trigger runs oscillator, low-pass, high-pass,
 * tremolo and envelope in that order and adds the result to the buffer, so layers stack. One Rng
 * made from the seed serves the repeats in turn, so a change in how many numbers one repeat draws
 * alters the noise and scatter of later ones.
 */
#include "audio_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "audio_text.h"

namespace assetgen::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rng {
    uint32_t state;
    // An xorshift state of 0 would stay 0 for good, and since the multiplier is odd exactly one
    // seed leads there, so it is moved to 1.
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) state = 1;
    }
    // Uniform in [-1, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// sin(2 pi x) for x in [0, 1), from a table: the libm call was most of the
// synthesis time.
class SineTable {
public:
    SineTable() {
        // The extra entry at kSize lets the lookup read table_[i + 1] in the last slot. That holds
        // only for x below 1, so callers wrap first.
        for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(2.0 * kPi * i / kSize);
    }
    double operator()(double x) const {
        double pos = x * kSize;
        int i = static_cast<int>(pos);
        double frac = pos - i;
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    static constexpr int kSize = 8192;
    double table_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Wraps x into [0, 1).
double Wrap(double x) { return x - std::floor(x); }

// Smooths the jumps of saw and square so that high notes do not alias.
double PolyBlep(double t, double dt) {
    // t is the phase and dt the phase step per sample. The correction is nonzero only within one
    // sample of the wrap: it rises from 0 to 1 just before it and from -1 to 0 just after.
    // Subtracted from a saw that jumps from 1 to -1, it leads the wave through 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Two-pole state-variable filter (trapezoidal form): stable under sweeps.
struct Svf {
    double a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    // Computes coefficients only and leaves ic1 and ic2 alone, so the cutoff can move in mid-sound
    // without restarting the filter. The clamp tops out at 19845 Hz because tan has its pole at
    // half the sample rate.
    void Set(double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        double g = std::tan(kPi * cutoff / kSampleRate);
        k = 1.0 / std::max(q, 0.1);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // One step of the filter: its low-pass and high-pass outputs.
    struct Out {
        double low, high;
    };
    // Each call advances the stored state by one sample, so one Svf serves one signal and takes
    // one call per sample, through either Low or High.
    Out Step(double v0) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v0 - k * v1 - v2};
    }
    double Low(double v0) { return Step(v0).low; }
    double High(double v0) { return Step(v0).high; }
};

// One trigger of a layer: hz0 sweeping to hz1 over glide seconds. The wave
// is a template argument so that the sample loop carries no switch.
template <Wave W>
void RenderTrigger(const Layer& L, double hz0, double hz1, double glide, double gate, double gain,
                   std::vector<float>& out, bool stereo, int64_t at, Rng& rng) {
    const double sr = kSampleRate;
    const double attack = std::max(L.attack, 0.001);
    const double release = std::max(L.release, 0.002);
    const int64_t gateFrames = static_cast<int64_t>(gate * sr);
    const int64_t total = static_cast<int64_t>((gate + release) * sr) + 1;
    const int channels = stereo ? 2 : 1;
    const int64_t bufferFrames = static_cast<int64_t>(out.size()) / channels;
    if (at >= bufferFrames) return;
    const int64_t frames = std::min(total, bufferFrames - std::max<int64_t>(at, 0));

    // Equal-power pan.
    double angle = (std::clamp(L.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // The factor sqrt(2) makes the centre match mono: pan 0 gives 1 on both sides, pan -1 gives
    // 1.414 left and 0 right.
    float gl = static_cast<float>(gain * (stereo ? std::cos(angle) * std::sqrt(2.0) : 1.0));
    float gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));

    double freq = hz0;
    const int64_t glideFrames = std::max<int64_t>(1, static_cast<int64_t>(glide * sr));
    // A constant ratio per frame makes the sweep even in semitones: 880 to 440 Hz over 0.1 s is
    // 4410 steps of about 0.99984. Without two positive pitches there is no ratio, and the pitch
    // stays at hz0.
    const double sweep = hz0 > 0 && hz1 > 0 && hz1 != hz0 ? std::pow(hz1 / hz0, 1.0 / glideFrames) : 1.0;
    double phase = 0.0;
    float held = rng.Next();

    Svf low, high;
    const bool useLow = L.lowpass > 0;
    const bool useHigh = L.highpass > 0;
    double cutoff = L.lowpass;
    const double cutoffSweep =
        useLow && L.lowpassTo > 0 ? std::pow(L.lowpassTo / L.lowpass, 1.0 / std::max<int64_t>(gateFrames, 1)) : 1.0;
    if (useLow) low.Set(cutoff, L.resonance);
    if (useHigh) high.Set(L.highpass, L.resonance);

    // exp(-4.6) is about 0.01, so decay is the time to drop 40 dB towards sustain, and the -80 dB
    // exit below comes after about two decay times. A decay of 0 falls to sustain after one frame.
    const double decayFactor = L.decay > 0 ? std::exp(-4.6 / (L.decay * sr)) : 0.0;
    double decayLevel = 1.0;  // part above sustain, falling from 1
    double releaseFrom = -1.0;
    const SineTable& sine = Sine();
    const double vibStep = L.vibratoRate / sr;  // cycles per frame
    const double vibScale = L.vibratoDepth * std::log(2.0) / 12.0;
    const int64_t vibStart = static_cast<int64_t>(L.vibratoDelay * sr);
    const double tremStep = L.tremoloRate / sr;
    const int64_t attackFrames = static_cast<int64_t>(attack * sr);
    const int64_t releaseFrames = std::max<int64_t>(1, total - gateFrames - 1);

    for (int64_t i = 0; i < frames; ++i) {
        // Envelope.
        double env;
        if (i < gateFrames) {
            if (i < attackFrames) {
                env = static_cast<double>(i) / attackFrames;
            } else {
                env = L.sustain + (1.0 - L.sustain) * decayLevel;
                decayLevel *= decayFactor;
                // A struck sound that has died away (-80 dB) has nothing left to add.
                if (L.sustain == 0.0 && decayLevel < 1e-4) break;
            }
        } else {
            if (releaseFrom < 0) {
                // The release starts from the level reached when the gate closed, fixed once. With
                // an attack of 4410 frames and a gate of 2205 that is 0.5; starting from 1 or from
                // sustain would make a jump.
                releaseFrom = i < attackFrames || gateFrames < attackFrames
                                  ? static_cast<double>(gateFrames) / attackFrames
                                  : L.sustain + (1.0 - L.sustain) * decayLevel;
            }
            double x = 1.0 - static_cast<double>(i - gateFrames) / releaseFrames;
            env = x > 0 ? releaseFrom * x * x : 0.0;
        }

        // Pitch.
        double f = freq;
        if (i < glideFrames) freq *= sweep;
        if (vibScale != 0 && i >= vibStart) f *= 1.0 + vibScale * sine(Wrap(vibStep * (i - vibStart)));
        double dt = f / sr;
        phase += dt;
        bool wrapped = phase >= 1.0 || phase < 0.0;
        if (wrapped) phase -= std::floor(phase);

        double v;
        switch (W) {
            case Wave::Sine: v = sine(phase); break;
            case Wave::Square: {
                // Centred: a narrow pulse would otherwise carry a DC offset.
                v = (phase < L.duty ? 1.0 : -1.0) - (2.0 * L.duty - 1.0);
                v += PolyBlep(phase, dt);
                // Moves the falling edge, at phase = duty, to 0 so that the same correction fits
                // it: with duty 0.25, phase 0.25 plus 0.75 wraps to 0.
                double shifted = phase + (1.0 - L.duty);
                v -= PolyBlep(shifted - std::floor(shifted), dt);
                break;
            }
            case Wave::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Triangle: v = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Wave::Noise:
            default:
                // With a pitch, noise is held between cycles: a rougher, tuned hiss.
                if (hz0 <= 0 || wrapped) held = rng.Next();
                v = held;
                break;
        }
        if (useLow) {
            // Set calls tan, so the cutoff moves once every 32 frames, by the 32nd power of the
            // per-frame ratio. From 4000 to 1000 Hz over 1 s, each step multiplies by about 0.999.
            // After the gate the cutoff holds.
            if (cutoffSweep != 1.0 && i < gateFrames && (i & 31) == 0) {
                cutoff *= std::pow(cutoffSweep, 32.0);
                low.Set(cutoff, L.resonance);
            }
            v = low.Low(v);
        }
        if (useHigh) v = high.High(v);
        // The offset of 0.25 starts the sine at its peak, so the gain begins at 1 and dips to 1 -
        // depth: depth 0.4 swings between 1 and 0.6.
        if (tremStep != 0) v *= 1.0 - L.tremoloDepth * 0.5 * (1.0 - sine(Wrap(tremStep * i + 0.25)));
        v *= env;

        int64_t frame = at + i;
        // Frames before the buffer start are skipped only here, after envelope, phase and filters
        // have moved on, so the sound enters in mid-course.
        if (frame < 0) continue;
        if (stereo) {
            out[frame * 2] += static_cast<float>(v) * gl;
            out[frame * 2 + 1] += static_cast<float>(v) * gr;
        } else {
            out[frame] += static_cast<float>(v) * gl;
        }
    }
}

}  // namespace

// Settings overwrite the defaults in layer through setters that hold references to its fields, so
// the table is built anew on each call. On false the layer may be partly filled;
// LayerReader::Finish drops it.
bool ParseLayer(const std::map<std::string, std::string>& settings, Layer& layer, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    auto number = [](double& field) -> Setter {
        return [&field](const std::string& v) { return ParseNumber(v, field); };
    };
    // Frequencies may be given as notes ("a4").
    auto hz = [](double& field) -> Setter {
        return [&field](const std::string& v) {
            int midi = 0;
            // Notes are tried first. This cannot swallow a number, as a note has to begin with a
            // letter: a4 becomes 440.
            if (ParseNote(v, midi)) {
                field = MidiToHz(midi);
                return true;
            }
            return ParseNumber(v, field) && field >= 0;
        };
    };
    auto pair = [](double& a, double& b) -> Setter {
        return [&a, &b](const std::string& v) {
            size_t colon = v.find(':');
            return colon != std::string::npos && ParseNumber(v.substr(0, colon), a) &&
                   ParseNumber(v.substr(colon + 1), b);
        };
    };
    double repeat = 1;
    std::map<std::string, Setter> keys = {
        {"freq", hz(layer.freq)},          {"ratio", number(layer.ratio)},       {"detune", number(layer.detune)},
        {"to", hz(layer.to)},              {"bend", number(layer.bend)},         {"glide", number(layer.glide)},
        {"start", number(layer.start)},    {"length", number(layer.length)},     {"attack", number(layer.attack)},
        {"decay", number(layer.decay)},    {"sustain", number(layer.sustain)},   {"release", number(layer.release)},
        {"gain", number(layer.gain)},      {"pan", number(layer.pan)},           {"duty", number(layer.duty)},
        {"lowpass", hz(layer.lowpass)},    {"lowpassto", hz(layer.lowpassTo)},   {"highpass", hz(layer.highpass)},
        {"q", number(layer.resonance)},    {"vibrato", pair(layer.vibratoRate, layer.vibratoDepth)},
        {"vibratodelay", number(layer.vibratoDelay)},
        {"tremolo", pair(layer.tremoloRate, layer.tremoloDepth)},
        {"repeat", number(repeat)},        {"every", number(layer.every)},       {"step", number(layer.step)},
        {"fall", number(layer.fall)},      {"spread", number(layer.spread)},
    };
    for (const auto& [key, value] : settings) {
        if (key == "wave") {
            static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},   {"square", Wave::Square},
                                                               {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                                                               {"noise", Wave::Noise}};
            auto w = kWaves.find(value);
            if (w == kWaves.end()) {
                error = "unknown wave '" + value + "' (sine, square, saw, triangle, noise)";
                return false;
            }
            layer.wave = w->second;
            continue;
        }
        auto k = keys.find(key);
        if (k == keys.end()) {
            error = "unknown setting '" + key + "'";
            return false;
        }
        if (!k->second(value)) {
            error = "bad value '" + value + "' for '" + key + "'";
            return false;
        }
    }
    // Bounds that keep every oscillator finite and its pitch positive.
    const bool pitchesOk = layer.freq <= 100000 && layer.to <= 100000 && layer.lowpass <= 100000 &&
                           layer.lowpassTo <= 100000 && layer.highpass <= 100000 && layer.ratio <= 64 &&
                           std::fabs(layer.detune) <= 2400 && std::fabs(layer.bend) <= 48 &&
                           std::fabs(layer.step) <= 48 && layer.spread >= 0 && layer.spread <= 24;
    const bool modulationOk = layer.vibratoRate >= 0 && layer.vibratoRate <= 100 && layer.vibratoDepth >= 0 &&
                              layer.vibratoDepth <= 12 && layer.tremoloRate >= 0 && layer.tremoloRate <= 100 &&
                              layer.tremoloDepth >= 0 && layer.tremoloDepth <= 1;
    if (!pitchesOk || !modulationOk) {
        error = "a pitch or modulation setting is out of range (frequencies up to 100000 Hz, ratio up to 64, "
                "detune 2400 cents, bend and step 48 semitones, vibrato depth 0..12, tremolo depth 0..1)";
        return false;
    }
    if (repeat < 1 || repeat > 256) {
        error = "repeat must be 1 to 256";
        return false;
    }
    // The range check comes before the cast, which drops fractions: 2.9 gives 2 copies.
    layer.repeat = static_cast<int>(repeat);
    // pan and q have no bound here: RenderTrigger clamps pan, and Svf::Set raises q to at least
    // 0.1.
    if (layer.duty <= 0.0 || layer.duty >= 1.0 || layer.sustain < 0 || layer.sustain > 1 || layer.attack < 0 ||
        layer.decay < 0 || layer.release < 0 || layer.length < 0 || layer.start < 0 || layer.every < 0 ||
        layer.ratio <= 0) {
        error = "a setting is out of range (duty 0..1, sustain 0..1, times not negative, ratio above 0)";
        return false;
    }
    return true;
}

// Discards the settings of a layer still open, so Finish has to come first.
void LayerReader::Begin(int line) {
    open_ = true;
    line_ = line;
    settings_.clear();
}

bool LayerReader::Add(const std::vector<std::string>& words, size_t first, std::string& error) {
    std::string bad;
    if (ParseSettings(words, first, settings_, bad)) return true;
    error = "expected key=value, found '" + bad + "'";
    return false;
}

bool LayerReader::Finish(std::vector<Layer>& out, std::string& error) {
    if (!open_) return true;
    // Closed before parsing, so a layer that fails is not tried again by a later Finish.
    open_ = false;
    Layer layer;
    std::string why;
    if (!ParseLayer(settings_, layer, why)) {
        error = "line " + std::to_string(line_) + ": " + why;
        return false;
    }
    out.push_back(layer);
    return true;
}

double LayerDuration(const Layer& layer, double gate) {
    double g = layer.length > 0 ? layer.length : gate;
    // Uses the same 2 ms release floor as RenderTrigger and has to stay in step with it. With 3
    // repeats 0.1 s apart, gate 0.2 and release 0.05 the result is 0.45 s.
    return layer.start + (layer.repeat - 1) * layer.every + g + std::max(layer.release, 0.002);
}

void RenderLayer(const Layer& layer, double noteHz, double gate, double velocity, std::vector<float>& out,
                 bool stereo, int64_t at, uint32_t seed) {
    Rng rng(seed);
    double g = layer.length > 0 ? layer.length : gate;
    double base = layer.freq > 0 ? layer.freq : noteHz * layer.ratio;
    // Pitch 0 tells RenderTrigger to draw fresh noise for each sample instead of holding it for a
    // cycle.
    if (layer.wave == Wave::Noise && layer.freq <= 0 && noteHz <= 0) base = 0;
    base *= std::pow(2.0, layer.detune / 1200.0);
    double gain = layer.gain * velocity;
    for (int r = 0; r < layer.repeat; ++r) {
        // With step 2 and no spread, the fourth copy (r = 3) shifts by 6 semitones, so 440 Hz
        // becomes about 622 Hz.
        double shift = layer.step * r + (layer.spread > 0 ? layer.spread * rng.Next() : 0.0);
        double hz0 = base * std::pow(2.0, shift / 12.0);
        double hz1 = 0;
        // The target takes the same shift as the start, so each copy sweeps over the same
        // interval. It wins over bend, and hz1 left at 0 means no sweep.
        if (layer.to > 0)
            hz1 = layer.to * std::pow(2.0, shift / 12.0);
        else if (layer.bend != 0)
            hz1 = hz0 * std::pow(2.0, layer.bend / 12.0);
        double glide = layer.glide > 0 ? layer.glide : g;
        int64_t start = at + static_cast<int64_t>((layer.start + layer.every * r) * kSampleRate);
        switch (layer.wave) {
            case Wave::Sine: RenderTrigger<Wave::Sine>(layer, hz0, hz1, glide, g, gain, out, stereo, start, rng); break;
            case Wave::Square: RenderTrigger<Wave::Square>(layer, hz0, hz1, glide, g, gain, out, stereo, start, rng); break;
            case Wave::Saw: RenderTrigger<Wave::Saw>(layer, hz0, hz1, glide, g, gain, out, stereo, start, rng); break;
            case Wave::Triangle:
                RenderTrigger<Wave::Triangle>(layer, hz0, hz1, glide, g, gain, out, stereo, start, rng);
                break;
            case Wave::Noise: RenderTrigger<Wave::Noise>(layer, hz0, hz1, glide, g, gain, out, stereo, start, rng); break;
        }
        gain *= layer.fall;
    }
}

}  // namespace assetgen::audio
