/*
 * Works out how long a sound plays by walking the file's bytes in memory, without decoding any
 * audio. The first four bytes choose the path: a WAV's length comes from its format and data
 * chunks, an MP3's from adding up the samples of its frames. Both paths end in TicksFor, which
 * turns seconds into ticks. No state is kept between calls.
 */
#include "platform/audio_length.h"

#include <algorithm>
#include <cstring>

namespace {

// The top byte is widened to unsigned first, since 0x80 or more shifted by 24 would not fit an
// int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Rounds up, so 0.51 s (30.6 ticks) gives 31. The 1e-9 keeps floating-point noise from adding a
// tick to a whole count, and the 2e9 limit keeps the cast within int.
int TicksFor(double seconds) {
    double ticks = seconds * 60.0;
    if (ticks > 2e9) return -1;
    int whole = static_cast<int>(ticks);
    return whole + (ticks - whole > 1e-9 ? 1 : 0);
}

struct Mp3Frame {
    int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer;    // 1, 2, 3
    int sampleRate;
    // Whole frame, header included: the distance to the next frame.
    int bytes;
    int samples;
    bool mono;
};

// Reads four bytes, which the caller must have checked are there. On false, f may be unset.
bool ParseMp3Header(const uint8_t* h, Mp3Frame& f) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    int version = (h[1] >> 3) & 3;
    int layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    // Reserved values are refused, and so is bitrate index 0 (free format), which gives no rate to
    // compute a frame size from.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
    };
    static const int kRates[3] = {44100, 48000, 32000};
    f.version = version;
    f.layer = 4 - layerBits;
    bool mpeg1 = version == 3;
    int table = mpeg1 ? f.layer - 1 : (f.layer == 1 ? 3 : 4);
    int bitrate = kBitrates[table][bitrateIndex] * 1000;
    // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100, 22050, 11025.
    f.sampleRate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    int padding = (h[2] >> 1) & 1;
    if (f.layer == 1) {
        f.bytes = (12 * bitrate / f.sampleRate + padding) * 4;
        f.samples = 384;
    } else if (f.layer == 2 || mpeg1) {
        // At 128 kbit/s and 44100 Hz this is 417 bytes, or 418 with padding.
        f.bytes = 144 * bitrate / f.sampleRate + padding;
        f.samples = 1152;
    } else {
        f.bytes = 72 * bitrate / f.sampleRate + padding;
        f.samples = 576;
    }
    f.mono = (h[3] >> 6) == 3;
    return f.bytes >= 4;
}

// The encoder's "Xing"/"Info" frame carries no sound. Its LAME extension,
// when present, gives the encoder's delay and padding samples, which
// decoders leave out; `trim` receives their sum.
bool IsInfoFrame(const uint8_t* frame, const Mp3Frame& f, int& trim) {
    trim = 0;
    if (f.layer != 3) return false;
    // The tag follows the side information, whose size depends on version and channels; in MPEG-1
    // stereo it starts at byte 36.
    int sideInfo = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    int at = 4 + sideInfo;
    if (at + 8 > f.bytes) return false;
    if (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0) return false;
    uint32_t flags = (uint32_t(frame[at + 4]) << 24) | (frame[at + 5] << 16) | (frame[at + 6] << 8) | frame[at + 7];
    // Each flag bit announces an optional field that pushes the extension back; with all four set
    // and the tag at 36, it starts at 156.
    int lame = at + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    // Version string (9), revision, lowpass, replay gain (8), flags, bitrate, then delay and padding.
    if (lame + 24 <= f.bytes && std::memcmp(frame + lame, "LAME", 4) == 0) {
        const uint8_t* d = frame + lame + 21;
        // Two 12-bit numbers share three bytes: 24 03 E8 (hex) is 576 and 1000, so trim is 1576.
        trim = ((d[0] << 4) | (d[1] >> 4)) + (((d[1] & 0x0F) << 8) | d[2]);
    }
    return true;
}

}  // namespace

// The length is computed only after the walk, so the format chunk may come after the data. Only
// the first data chunk counts.
int WavLengthTicks(const std::vector<uint8_t>& bytes) {
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return -1;
    bool haveFormat = false;
    uint16_t formatTag = 0, blockAlign = 0;
    uint32_t sampleRate = 0, byteRate = 0;
    bool haveData = false;
    uint64_t dataBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = bytes.data() + pos;
        uint64_t size = Le32(chunk + 4);
        size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= n) {
            formatTag = Le16(chunk + 8);
            uint16_t channels = Le16(chunk + 10);
            sampleRate = Le32(chunk + 12);
            byteRate = Le32(chunk + 16);
            blockAlign = Le16(chunk + 20);
            haveFormat = channels > 0 && sampleRate > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            // A cut-off file plays what it holds.
            dataBytes = std::min<uint64_t>(size, n - body);
            haveData = true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6. A size past the end
        // simply ends the walk.
        pos = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return -1;
    bool plain = formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE;
    // The integer division drops an incomplete last sample frame: 176402 bytes in blocks of 4 are
    // 44100 frames, 60 ticks at 44100 Hz.
    if (plain && blockAlign > 0) return TicksFor(double(dataBytes / blockAlign) / sampleRate);
    // Other formats have no fixed bytes per sample, so the header's average byte rate has to do.
    if (byteRate > 0) return TicksFor(double(dataBytes) / byteRate);
    return -1;
}

int Mp3LengthTicks(const std::vector<uint8_t>& bytes) {
    const size_t n = bytes.size();
    size_t pos = 0;
    if (n >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        const uint8_t* h = bytes.data();
        // The tag size holds seven bits per byte and leaves out the ten-byte header: 00 00 02 01
        // is 257, so frames are sought from 267. A footer adds ten more.
        size_t tag = ((h[6] & 0x7F) << 21) | ((h[7] & 0x7F) << 14) | ((h[8] & 0x7F) << 7) | (h[9] & 0x7F);
        pos = 10 + tag + ((h[5] & 0x10) ? 10 : 0);
    }
    bool first = true;
    Mp3Frame stream{};
    uint64_t samples = 0;
    int trim = 0;
    while (pos + 4 <= n) {
        Mp3Frame f;
        const uint8_t* at = bytes.data() + pos;
        // Frames must agree with the first one; anything else is resynced past.
        if (!ParseMp3Header(at, f) || pos + f.bytes > n ||
            (!first && (f.version != stream.version || f.layer != stream.layer ||
                        f.sampleRate != stream.sampleRate))) {
            // Moves a single byte, so that a frame starting anywhere after junk is still found. A
            // frame cut off by the end of the file is not counted.
            ++pos;
            continue;
        }
        if (first) {
            stream = f;
            first = false;
            // Only the first frame can be the info frame. It adds no samples, but its trim is kept
            // for the end.
            if (!IsInfoFrame(at, f, trim)) samples += f.samples;
        } else {
            samples += f.samples;
        }
        pos += f.bytes;
    }
    // Also covers a file with no frame at all, where the sample rate below would still be zero.
    if (samples == 0) return -1;
    // The samples are unsigned, so a trim as large as the total is ignored rather than wrapping.
    // 100 frames of 1152 less 1576 leave 113624, or 155 ticks at 44100 Hz.
    if (uint64_t(trim) < samples) samples -= trim;
    return TicksFor(double(samples) / stream.sampleRate);
}

// A RIFF file that is not a usable WAV gives -1; it is not tried as MP3.
int AudioLengthTicks(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return WavLengthTicks(bytes);
    return Mp3LengthTicks(bytes);
}
