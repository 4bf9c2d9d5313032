// A small stereo room: parallel damped combs into series all-passes, the
// classic arrangement for a smooth, dense tail.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::audio {

class Reverb {
public:
    // room 0..1 (tail length), damp 0..1 (darkness of the tail).
    Reverb(double room, double damp);
    // Adds the wet signal of the interleaved stereo `send` into `out`, scaled by wet.
    void Process(const std::vector<float>& send, std::vector<float>& out, double wet);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t pos = 0;
    };
    Comb combs_[2][8];
    AllPass allPasses_[2][4];
    float feedback_;
    float damp_;
};

}  // namespace assetgen::audio
