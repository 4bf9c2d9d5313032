// A sound effect: a stack of synthesiser layers read from a text file
// (content/audio/README.md describes the format), rendered to a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio_synth.h"

namespace assetgen::audio {

struct Effect {
    int channels = 1;
    double peakDb = -1.0;
    uint32_t seed = 1;
    double length = 0.0;  // 0 = until the last layer has faded
    double echoDelay = 0.0, echoFeedback = 0.0, echoMix = 0.0;
    double top = 0.0;  // Hz: the whole effect through a steep low-pass (0 = off)
    std::vector<Layer> layers;
};

bool ParseEffect(const std::string& text, Effect& effect, std::string& error);

// Interleaved samples, peak-normalised, faded at both ends.
std::vector<float> RenderEffect(const Effect& effect);

// Reads the source (relative to the content folder), renders it and writes
// the WAV. False with a message.
bool MakeEffectFile(const std::string& source, const std::string& outPath);

}  // namespace assetgen::audio
