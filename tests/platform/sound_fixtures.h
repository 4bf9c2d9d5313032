// Tiny sound files made in the tests.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {

inline void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A 16-bit PCM WAV holding a saw wave. With `list`, a chunk of odd size
// comes first, which readers must skip (SDL_mixer's music reader refuses
// it); dataClaim overrides the data chunk's stated size.
inline std::vector<uint8_t> Wav(int rate, int channels, int frames, int64_t dataClaim = -1, bool list = true) {
    std::vector<uint8_t> b;
    uint32_t data = frames * channels * 2;
    PutTag(b, "RIFF");
    Put(b, (list ? 48 : 36) + data, 4);
    PutTag(b, "WAVE");
    if (list) {
        PutTag(b, "LIST");
        Put(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    PutTag(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * 2, 4);
    Put(b, channels * 2, 2);
    Put(b, 16, 2);
    PutTag(b, "data");
    Put(b, dataClaim >= 0 ? static_cast<uint32_t>(dataClaim) : data, 4);
    for (int i = 0; i < frames * channels; ++i) Put(b, static_cast<uint16_t>((i % 100) * 300), 2);
    return b;
}

}  // namespace fixtures
