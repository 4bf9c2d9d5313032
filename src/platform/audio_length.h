// Playing lengths read from the files themselves, so that sound without a
// device (headless, tests) lasts exactly as long as the real thing would.
#pragma once

#include <cstdint>
#include <vector>

// Length in ticks of 1/60 s (rounded up), or -1 if the data is not a usable
// file of that kind.
int WavLengthTicks(const std::vector<uint8_t>& bytes);
int Mp3LengthTicks(const std::vector<uint8_t>& bytes);
// WAV if the data starts like one, else MP3.
int AudioLengthTicks(const std::vector<uint8_t>& bytes);
