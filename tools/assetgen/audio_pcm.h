// Finishing touches on rendered sound and the WAV file writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

// Scales interleaved samples so the highest peak sits at peakDb (dBFS).
void NormalisePeak(std::vector<float>& samples, double peakDb);

// Sets the level so that the average, weighted as the ear hears it (bass
// counts less), is rmsDb (dBFS), and rounds off peaks above ceilingDb with a
// soft knee, sample by sample (no state, so loops stay seamless). Samples
// are interleaved stereo.
void MasterLoudness(std::vector<float>& samples, double rmsDb, double ceilingDb);

// Short fades at both ends so a sound never starts or stops with a click.
void FadeEnds(std::vector<float>& samples, int channels, double inSeconds, double outSeconds);

std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

// 16-bit PCM WAV, 44.1 kHz. False with a message on stderr on failure.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels);

}  // namespace assetgen::audio
