/*
 * Encodes interleaved 16-bit stereo through LAME in blocks, gathering the bytes in memory. The
 * encoder is set up once, fed block by block, flushed, and then asked for its Info frame, which
 * overwrites the start of the output. Each way out after lame_init succeeds closes the encoder.
 */
#include "audio_mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

#include "audio_synth.h"

namespace assetgen::audio {

bool EncodeMp3(const std::vector<int16_t>& stereo, std::vector<unsigned char>& mp3, std::string& error) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        error = "cannot start the MP3 encoder";
        return false;
    }
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "the MP3 encoder refused its settings";
        return false;
    }
    // The tag is copied to offset 0 at the end, so nothing may stand before the encoder's first
    // byte.
    mp3.clear();
    const int chunk = 8192;  // frames per call
    // LAME's stated worst case for a block: 1.25 * 8192 + 7200 = 17440 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
    const size_t frames = stereo.size() / 2;
    for (size_t f = 0; f < frames; f += chunk) {
        int n = static_cast<int>(std::min<size_t>(chunk, frames - f));
        // A result of 0 is normal, as LAME holds samples back until it has a full frame.
        int got = lame_encode_buffer_interleaved(lame, const_cast<short*>(stereo.data() + f * 2), n, buffer.data(),
                                                 static_cast<int>(buffer.size()));
        if (got < 0) {
            lame_close(lame);
            error = "MP3 encoding failed (" + std::to_string(got) + ")";
            return false;
        }
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + got);
    }
    // Pushes out the samples LAME still holds, without which the end of the music would be
    // missing.
    int got = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (got < 0) {
        lame_close(lame);
        error = "MP3 encoding failed at the end";
        return false;
    }
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + got);
    // The first frame was kept free for the Info frame, known only now.
    unsigned char tag[2880];
    size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagBytes > 0 && tagBytes <= mp3.size()) std::memcpy(mp3.data(), tag, tagBytes);
    lame_close(lame);
    return true;
}

}  // namespace assetgen::audio
