#include "audio_reverb.h"

#include <algorithm>

namespace assetgen::audio {

namespace {
// Mutually prime delay lengths (frames at 44.1 kHz); the right channel is a
// little longer so the tail is wide.
constexpr int kCombFrames[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassFrames[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))) {
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 8; ++i) combs_[c][i].buffer.assign(kCombFrames[i] + c * kStereoSpread, 0.0f);
        for (int i = 0; i < 4; ++i) allPasses_[c][i].buffer.assign(kAllPassFrames[i] + c * kStereoSpread, 0.0f);
    }
}

void Reverb::Process(const std::vector<float>& send, std::vector<float>& out, double wet) {
    const size_t frames = std::min(send.size(), out.size()) / 2;
    const float inputGain = 0.015f;
    const float w = static_cast<float>(wet) * 3.0f;
    const float w1 = w * 0.8f, w2 = w * 0.2f;  // mostly each side's own tail, a little of the other's
    for (size_t f = 0; f < frames; ++f) {
        const float in = (send[2 * f] + send[2 * f + 1]) * inputGain;
        float y[2];
        for (int c = 0; c < 2; ++c) {
            float acc = 0;
            for (Comb& comb : combs_[c]) {
                float o = comb.buffer[comb.pos];
                comb.store = o * (1.0f - damp_) + comb.store * damp_;
                if (comb.store < 1e-15f && comb.store > -1e-15f) comb.store = 0.0f;  // no denormals in silence
                comb.buffer[comb.pos] = in + comb.store * feedback_;
                if (++comb.pos == comb.buffer.size()) comb.pos = 0;
                acc += o;
            }
            for (AllPass& ap : allPasses_[c]) {
                float b = ap.buffer[ap.pos];
                float o = b - acc;
                ap.buffer[ap.pos] = acc + b * 0.5f;
                if (++ap.pos == ap.buffer.size()) ap.pos = 0;
                acc = o;
            }
            y[c] = acc;
        }
        out[2 * f] += y[0] * w1 + y[1] * w2;
        out[2 * f + 1] += y[1] * w1 + y[0] * w2;
    }
}

}  // namespace assetgen::audio
