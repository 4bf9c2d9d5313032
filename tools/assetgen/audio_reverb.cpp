/*
 * Adds a reverb tail to a stereo mix. Both sides of the send are summed to mono, pass through
 * eight parallel combs per output side, then through four all-passes in series, and the two
 * results are blended into out. The delay lines keep their content and position between calls, so
 * a long signal may be fed in pieces and the tail carries on.
 */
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

// Feedback runs from 0.7 to 0.98 and stays below 1 so the tail dies away; a room of 0.5 gives
// 0.84.
Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))) {
    for (int c = 0; c < 2; ++c) {
        // The first comb on the right has 1116 + 23 = 1139 frames.
        for (int i = 0; i < 8; ++i) combs_[c][i].buffer.assign(kCombFrames[i] + c * kStereoSpread, 0.0f);
        for (int i = 0; i < 4; ++i) allPasses_[c][i].buffer.assign(kAllPassFrames[i] + c * kStereoSpread, 0.0f);
    }
}

void Reverb::Process(const std::vector<float>& send, std::vector<float>& out, double wet) {
    // The shorter buffer sets the length, and an odd last sample is ignored.
    const size_t frames = std::min(send.size(), out.size()) / 2;
    const float inputGain = 0.015f;
    const float w = static_cast<float>(wet) * 3.0f;
    const float w1 = w * 0.8f, w2 = w * 0.2f;  // mostly each side's own tail, a little of the other's
    // Block by block, one delay line at a time: the lines stay in cache.
    constexpr size_t kBlock = 256;
    float in[kBlock];
    float acc[2][kBlock];
    for (size_t start = 0; start < frames; start += kBlock) {
        const size_t n = std::min(kBlock, frames - start);
        for (size_t f = 0; f < n; ++f) in[f] = (send[2 * (start + f)] + send[2 * (start + f) + 1]) * inputGain;
        for (int c = 0; c < 2; ++c) {
            float* a = acc[c];
            std::fill(a, a + n, 0.0f);
            for (Comb& comb : combs_[c]) {
                float* buf = comb.buffer.data();
                const size_t size = comb.buffer.size();
                size_t pos = comb.pos;
                float store = comb.store;
                for (size_t f = 0; f < n; ++f) {
                    float o = buf[pos];
                    // A low-pass inside the loop: highs lose more on each round, and damp_ 0 lets
                    // all through.
                    store = o * (1.0f - damp_) + store * damp_;
                    if (store < 1e-15f && store > -1e-15f) store = 0.0f;  // no denormals in silence
                    // Written where o was just read, so the input comes out again after one buffer
                    // length, 1116 frames or about 25 ms for the first.
                    buf[pos] = in[f] + store * feedback_;
                    if (++pos == size) pos = 0;
                    a[f] += o;
                }
                comb.pos = pos;
                comb.store = store;
            }
            // In series: each all-pass overwrites a with its output for the next one.
            for (AllPass& ap : allPasses_[c]) {
                float* buf = ap.buffer.data();
                const size_t size = ap.buffer.size();
                size_t pos = ap.pos;
                for (size_t f = 0; f < n; ++f) {
                    float b = buf[pos];
                    float o = b - a[f];
                    buf[pos] = a[f] + b * 0.5f;
                    if (++pos == size) pos = 0;
                    a[f] = o;
                }
                ap.pos = pos;
            }
        }
        for (size_t f = 0; f < n; ++f) {
            out[2 * (start + f)] += acc[0][f] * w1 + acc[1][f] * w2;
            out[2 * (start + f) + 1] += acc[1][f] * w1 + acc[0][f] * w2;
        }
    }
}

}  // namespace assetgen::audio
