/*
 * Turns an effect's text description into a WAV file. MakeEffectFile reads the text, ParseEffect
 * fills an Effect from it line by line and checks ranges, and RenderEffect mixes the layers into
 * one interleaved float buffer, which then becomes 16-bit PCM. The steps after mixing run in a
 * fixed order: echo, low-pass, end fades, peak level. Parse errors travel back as text in a string
 * and are printed with the source name.
 */
#include "audio_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "audio_pcm.h"
#include "audio_text.h"
#include "content_source.h"

namespace assetgen::audio {

namespace {

// Four-pole Butterworth low-pass (two biquads), 24 dB an octave: soft sounds
// keep nothing bright above it, unlike the layers' gentler two-pole filters.
void SteepLowPass(std::vector<float>& samples, int channels, double cutoff) {
    constexpr double kPi = 3.14159265358979323846;
    // The cutoff is held to 45% of the sample rate, since the filter breaks down at half of it; at
    // 44.1 kHz a cutoff of 20000 becomes 19845.
    const double w = 2 * kPi * std::min(cutoff, kSampleRate * 0.45) / kSampleRate;
    // These two Q values are the pole pairs of a fourth-order Butterworth, so the two passes in
    // series stay flat up to the cutoff.
    for (double q : {0.54119610, 1.3065630}) {
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        const double b0 = (1 - std::cos(w)) / 2 / a0, b1 = (1 - std::cos(w)) / a0, b2 = b0;
        const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        for (int c = 0; c < channels; ++c) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (size_t i = c; i < samples.size(); i += channels) {
                const double x = samples[i];
                const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                samples[i] = static_cast<float>(y);
            }
        }
    }
}

}  // namespace

bool ParseEffect(const std::string& text, Effect& effect, std::string& error) {
    // Starting from the defaults keeps values of an earlier parse out; after a failure the effect
    // is left half filled.
    effect = Effect{};
    // A layer's settings may continue on indented lines below it.
    LayerReader layer;
    // Closes the open layer, if there is one, and requires a length, since RenderEffect takes the
    // layer's duration from it. The line number is read before Finish so the message can name the
    // line where the layer began.
    auto finishLayer = [&]() {
        if (!layer.IsOpen()) return true;
        const int at = layer.Line();
        if (!layer.Finish(effect.layers, error)) return false;
        if (effect.layers.back().length <= 0) {
            error = "line " + std::to_string(at) + ": a layer of an effect needs length=";
            return false;
        }
        return true;
    };
    for (const TextLine& line : SplitLines(text)) {
        const auto& w = line.words;
        const std::string at = "line " + std::to_string(line.number) + ": ";
        std::string bad;
        // Without an open layer, indentation means nothing and the line is read like any other.
        if (line.indented && layer.IsOpen()) {
            if (!layer.Add(w, 0, error)) {
                error = at + error;
                return false;
            }
            continue;
        }
        // A line that continues no layer ends the one before it.
        if (!finishLayer()) return false;
        double v = 0;
        if (w[0] == "layer") {
            layer.Begin(line.number);
            if (!layer.Add(w, 1, error)) {
                error = at + error;
                return false;
            }
        } else if (w[0] == "echo") {
            std::map<std::string, std::string> s;
            if (!ParseSettings(w, 1, s, bad)) {
                error = at + "expected key=value, found '" + bad + "'";
                return false;
            }
            for (const auto& [key, value] : s) {
                double* field = key == "delay" ? &effect.echoDelay
                                : key == "feedback" ? &effect.echoFeedback
                                : key == "mix" ? &effect.echoMix
                                               : nullptr;
                if (!field || !ParseNumber(value, *field)) {
                    error = at + "echo takes delay=, feedback= and mix=";
                    return false;
                }
            }
            // Checked after the settings are stored, so a first echo line without delay= still has
            // the default 0 and is refused. Feedback stays below 1 so the echoes die away and the
            // logarithm in RenderEffect is not zero.
            if (effect.echoDelay < 0.001 || effect.echoDelay > 2 || effect.echoFeedback < 0 ||
                effect.echoFeedback > 0.9) {
                error = at + "echo delay must be 0.001 to 2 seconds and feedback 0 to 0.9";
                return false;
            }
        } else if (w.size() == 2 && ParseNumber(w[1], v) &&
                   (w[0] == "channels" || w[0] == "peak" || w[0] == "seed" || w[0] == "length" ||
                    w[0] == "top")) {
            if (w[0] == "top") {
                if (v < 200 || v > 20000) {
                    error = at + "top must be 200 to 20000 Hz";
                    return false;
                }
                effect.top = v;
            } else if (w[0] == "channels") {
                if (v != 1 && v != 2) {
                    error = at + "channels must be 1 or 2";
                    return false;
                }
                effect.channels = static_cast<int>(v);
            } else if (w[0] == "peak") {
                if (v > 0 || v < -40) {
                    error = at + "peak must be -40 to 0 dBFS";
                    return false;
                }
                effect.peakDb = v;
            } else if (w[0] == "seed") {
                effect.seed = static_cast<uint32_t>(v);
            } else {
                if (v <= 0 || v > 30) {
                    error = at + "length must be above 0 and at most 30 seconds";
                    return false;
                }
                effect.length = v;
            }
        } else {
            // Also reached by a known word whose value is missing or no number.
            error = at + "unknown line '" + w[0] + "' (layer, echo, channels, peak, seed, length, top)";
            return false;
        }
    }
    if (!finishLayer()) return false;
    if (effect.layers.empty()) {
        error = "the effect has no layer";
        return false;
    }
    return true;
}

std::vector<float> RenderEffect(const Effect& effect) {
    double seconds = effect.length;
    if (seconds <= 0) {
        for (const Layer& l : effect.layers) seconds = std::max(seconds, LayerDuration(l, l.length));
        if (effect.echoFeedback > 0 && effect.echoMix > 0) {
            // Until the echoes have fallen by 40 dB.
            double repeats = std::ceil(std::log(0.01) / std::log(effect.echoFeedback));
            // With feedback 0.5 the level needs ceil(6.64) = 7 repeats to reach 1%, so a delay of
            // 0.25 s adds 1.75 s.
            seconds += effect.echoDelay * std::max(repeats, 1.0);
        }
        seconds = std::min(seconds, 30.0);
    }
    const int ch = effect.channels;
    // The extra frame makes up for the fraction cut off by the cast and keeps the buffer from
    // being empty.
    const int64_t frames = static_cast<int64_t>(seconds * kSampleRate) + 1;
    std::vector<float> out(static_cast<size_t>(frames * ch), 0.0f);
    // Seeds differ by layer index: effect seed 1 gives 7919, 7920 and so on, the same on each run.
    for (size_t i = 0; i < effect.layers.size(); ++i)
        RenderLayer(effect.layers[i], 0.0, effect.layers[i].length, 1.0, out, ch == 2, 0,
                    effect.seed * 7919u + static_cast<uint32_t>(i));
    if (effect.echoDelay > 0 && effect.echoMix > 0) {
        // Whole frames times channels, so an echo comes back in the channel it left; 0.25 s of
        // stereo is 22050 samples.
        const int64_t d = static_cast<int64_t>(effect.echoDelay * kSampleRate) * ch;
        std::vector<float> wet(out.size(), 0.0f);
        // The echo line is built apart from out, so it reads the dry sound and not its own mixed
        // result. With mix 0.5 and feedback 0.4 the repeats come at 0.5, 0.2 and 0.08 of the dry
        // level.
        for (size_t i = 0; i < out.size(); ++i) {
            float back = static_cast<int64_t>(i) >= d ? wet[i - d] : 0.0f;
            float dry = static_cast<int64_t>(i) >= d ? out[i - d] : 0.0f;
            wet[i] = dry + static_cast<float>(effect.echoFeedback) * back;
        }
        for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(effect.echoMix) * wet[i];
    }
    // The filter and the fades both change the peak, so the level is set after them.
    if (effect.top > 0) SteepLowPass(out, ch, effect.top);
    FadeEnds(out, ch, 0.002, 0.01);
    NormalisePeak(out, effect.peakDb);
    return out;
}

bool MakeEffectFile(const std::string& source, const std::string& outPath) {
    std::string text, error;
    Effect effect;
    if (!ReadContentText(source, text)) return false;
    if (!ParseEffect(text, effect, error)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", source.c_str(), error.c_str());
        return false;
    }
    return WriteWav(outPath, ToPcm16(RenderEffect(effect)), effect.channels);
}

}  // namespace assetgen::audio
