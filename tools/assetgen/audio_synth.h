// The voice of every sound: one oscillator through an envelope, a pitch
// sweep and a filter. Sound effects are stacks of layers; instruments of the
// music are layers whose pitch comes from the note played.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen::audio {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 0.0;       // Hz; 0 = take the note's pitch (instruments)
    double ratio = 1.0;      // multiplies the note's pitch
    double detune = 0.0;     // cents
    double to = 0.0;         // sweep target in Hz (0 = none)
    double bend = 0.0;       // sweep in semitones, used when `to` is 0
    double glide = 0.0;      // sweep time in seconds (0 = the whole gate)
    double start = 0.0;      // seconds after the trigger
    double length = 0.0;     // gate in seconds (0 = the note's length)
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
    double gain = 1.0;
    double pan = 0.0;        // -1 left .. 1 right
    double duty = 0.5;       // square pulse width
    double lowpass = 0.0, lowpassTo = 0.0;  // Hz; 0 = off
    double highpass = 0.0;
    double resonance = 0.7;  // filter Q
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
    double vibratoDelay = 0.0;                     // seconds before the vibrato sets in
    double tremoloRate = 0.0, tremoloDepth = 0.0;  // Hz, 0..1
    // Retriggers: count copies, every seconds apart, each step semitones
    // higher, gain multiplied by fall, pitch scattered by spread semitones.
    int repeat = 1;
    double every = 0.1, step = 0.0, fall = 1.0, spread = 0.0;
};

// Reads "key=value" settings into a layer. False with a message on an unknown
// key or a bad value.
bool ParseLayer(const std::map<std::string, std::string>& settings, Layer& layer, std::string& error);

// Gathers one layer's settings from its `layer` line and the indented lines
// below it, then builds it; shared by the effect and score readers.
class LayerReader {
public:
    void Begin(int line);
    bool IsOpen() const { return open_; }
    int Line() const { return line_; }
    // Adds the key=value words from index first; false with a message otherwise.
    bool Add(const std::vector<std::string>& words, size_t first, std::string& error);
    // Appends the gathered layer to out (nothing if none is open); false with
    // a message naming the layer's line.
    bool Finish(std::vector<Layer>& out, std::string& error);

private:
    bool open_ = false;
    int line_ = 0;
    std::map<std::string, std::string> settings_;
};

// Seconds from the trigger until the layer (with all retriggers) is silent.
double LayerDuration(const Layer& layer, double gate);

// Adds the layer, triggered at frame `at` with note pitch noteHz (ignored when
// the layer has its own freq), into a stereo interleaved buffer (or mono when
// stereo is false). seed fixes the noise and the scatter.
void RenderLayer(const Layer& layer, double noteHz, double gate, double velocity, std::vector<float>& out,
                 bool stereo, int64_t at, uint32_t seed);

}  // namespace assetgen::audio
