// MP3 encoding of rendered music with fixed settings, so the same samples
// always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

// 44.1 kHz interleaved stereo to 128 kbit/s CBR MP3 with an Info frame that
// tells decoders the encoder delay and padding (for gapless loops).
bool EncodeMp3(const std::vector<int16_t>& stereo, std::vector<unsigned char>& mp3, std::string& error);

}  // namespace assetgen::audio
