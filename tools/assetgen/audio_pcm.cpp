/*
 * Brings rendered float samples to their final level and shape and writes them as 16-bit WAV. The
 * level and fade functions change the buffer in place; ToPcm16 then cuts to full scale and rounds,
 * and WriteWav puts a 44-byte header before the data. Full scale is 1.0 throughout, so a level in
 * dB becomes a factor through 10^(dB/20).
 */
#include "audio_pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "audio_synth.h"

namespace assetgen::audio {

namespace {

double PeakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void PutLe(std::string& out, uint32_t v, int bytes) {
    // Lowest byte first, as RIFF wants: 0x1234 in two bytes is 34 12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void NormalisePeak(std::vector<float>& samples, double peakDb) {
    double peak = PeakOf(samples);
    // Silence is left alone, since the gain would divide by zero.
    if (peak <= 1e-9) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s *= gain;
}

void MasterLoudness(std::vector<float>& samples, double rmsDb, double ceilingDb) {
    // Measured as the ear weighs it: through a high-pass at about 200 Hz, so a
    // held sub bass does not count for more than the tune.
    double sum = 0;
    const double a = std::exp(-2.0 * 3.14159265358979 * 200.0 / kSampleRate);
    double x1[2] = {0, 0}, y1[2] = {0, 0};
    for (size_t i = 0; i < samples.size(); ++i) {
        const int c = static_cast<int>(i & 1);
        // One-pole high-pass with separate memory for left and right, picked by the lowest bit of
        // the index.
        double y = a * (y1[c] + samples[i] - x1[c]);
        x1[c] = samples[i];
        y1[c] = y;
        sum += y * y;
    }
    double rms = samples.empty() ? 0 : std::sqrt(sum / samples.size());
    if (rms <= 1e-9) return;
    const double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const double knee = ceiling * 0.75;  // below this, samples pass unchanged
    const double room = ceiling - knee;
    for (float& s : samples) {
        double v = s * gain;
        double a = std::fabs(v);
        // The curve leaves the knee with slope 1 and does not pass the ceiling: with ceiling 1, a
        // level of 1.0 becomes 0.75 + 0.25 * tanh(1) = 0.94.
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        s = static_cast<float>(v < 0 ? -a : a);
    }
}

void FadeEnds(std::vector<float>& samples, int channels, double inSeconds, double outSeconds) {
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    // A sound shorter than the fade fades over its whole length; with 0 frames the loop does not
    // run, so nothing is divided by 0.
    const int64_t in = std::min<int64_t>(frames, static_cast<int64_t>(inSeconds * kSampleRate));
    const int64_t out = std::min<int64_t>(frames, static_cast<int64_t>(outSeconds * kSampleRate));
    for (int64_t i = 0; i < in; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] *= static_cast<float>(i) / in;
    for (int64_t i = 0; i < out; ++i) {
        float g = static_cast<float>(i) / out;
        int64_t f = frames - 1 - i;
        // Counts back from the last frame, which becomes 0; squaring makes the end gentler than a
        // straight line.
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g * g;
    }
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps the cast in range; 1.0 and -1.0 map to 32767 and -32767.
        float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<int16_t>(std::lrint(v));
    }
    return pcm;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string head;
    head += "RIFF";
    // The size after these first 8 bytes: the remaining 36 bytes of header plus the data.
    PutLe(head, 36 + dataBytes, 4);
    head += "WAVEfmt ";
    PutLe(head, 16, 4);
    PutLe(head, 1, 2);  // PCM
    PutLe(head, static_cast<uint32_t>(channels), 2);
    PutLe(head, kSampleRate, 4);
    PutLe(head, static_cast<uint32_t>(kSampleRate * channels * 2), 4);
    PutLe(head, static_cast<uint32_t>(channels * 2), 2);
    PutLe(head, 16, 2);
    head += "data";
    PutLe(head, dataBytes, 4);
    std::string body;
    body.reserve(dataBytes);
    for (int16_t s : samples) PutLe(body, static_cast<uint16_t>(s), 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::audio
