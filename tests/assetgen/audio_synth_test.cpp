// The effect synthesiser: its text format, its rendering and the files it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "audio_effect.h"
#include "audio_mp3.h"
#include "audio_pcm.h"
#include "audio_text.h"

#include <lame/lame.h>

namespace {

using namespace assetgen::audio;

TEST(AudioText, NotesAndChords) {
    struct NoteCase {
        const char* text;
        int midi;  // -1: not a note
    } notes[] = {{"c4", 60}, {"a4", 69}, {"f#5", 78}, {"bb3", 58}, {"cb4", 59}, {"b#3", 60},
                 {"C4", 60}, {"h4", -1}, {"c", -1},  {"c10", -1}, {"e4x", -1}, {"", -1}};
    for (const NoteCase& n : notes) {
        int midi = -1;
        bool ok = ParseNote(n.text, midi);
        EXPECT_EQ(ok, n.midi >= 0) << n.text;
        if (ok) {
            EXPECT_EQ(midi, n.midi) << n.text;
        }
    }
    EXPECT_NEAR(MidiToHz(69), 440.0, 1e-9);

    Chord c;
    ASSERT_TRUE(ParseChord("Am", c));
    EXPECT_EQ(c.root, 9);
    EXPECT_EQ(c.tones, (std::vector<int>{0, 3, 7}));
    ASSERT_TRUE(ParseChord("Bb/D", c));
    EXPECT_EQ(c.root, 10);
    EXPECT_EQ(c.bass, 2);
    ASSERT_TRUE(ParseChord("F#m7", c));
    EXPECT_EQ(c.root, 6);
    EXPECT_EQ(c.tones, (std::vector<int>{0, 3, 7, 10}));
    for (const char* bad : {"am", "Hm", "Cxyz", "C/", "-"}) EXPECT_FALSE(ParseChord(bad, c)) << bad;
}

TEST(AudioEffect, BadSourcesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* inMessage;
    } cases[] = {
        {"layer wave=sine freq=440\n", "line 1"},                          // no length
        {"layer wave=organ length=0.1\n", "unknown wave"},
        {"layer wave=sine length=0.1 colour=red\n", "unknown setting"},
        {"layer wave=sine length=abc\n", "bad value"},
        {"layer wave=square duty=1.5 length=0.1\n", "out of range"},
        {"channels 3\nlayer length=0.1\n", "channels"},
        {"# only a comment\n", "no layer"},
        {"layer length=0.1\n  attack\n", "line 2"},
        {"shimmer 3\n", "unknown line"},
        {"echo delay=0 feedback=0.5 mix=1\nlayer length=0.1\n", "echo"},
        {"layer wave=sine freq=440 vibrato=5:40 length=0.1\n", "out of range"},
        {"layer wave=saw freq=1e300 length=0.1\n", "out of range"},
    };
    for (const Case& c : cases) {
        Effect e;
        std::string error;
        EXPECT_FALSE(ParseEffect(c.text, e, error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << " gave: " << error;
    }
}

// A square wave starting at full level and ending abruptly is exactly what
// would click: the render must still start and end at silence, peak at
// -1 dBFS and carry no offset.
TEST(AudioEffect, RenderIsNormalisedAndFadedAtBothEnds) {
    Effect e;
    std::string error;
    ASSERT_TRUE(ParseEffect("layer wave=square duty=0.25 freq=440 length=0.2 attack=0 decay=0 sustain=1 release=0\n"
                            "  gain=3\n",
                            e, error))
        << error;
    std::vector<float> s = RenderEffect(e);
    ASSERT_GT(s.size(), 0.19 * kSampleRate);
    float peak = 0;
    double sum = 0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
        sum += v;
    }
    EXPECT_NEAR(20 * std::log10(peak), -1.0, 0.05);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_LT(std::fabs(sum / s.size()), 0.01);  // a narrow pulse is centred
    EXPECT_EQ(s, RenderEffect(e));               // the same source, the same samples
}

TEST(AudioEffect, LayersStartWhenToldAndRepeat) {
    Effect e;
    std::string error;
    // Three short pings 0.1 s apart, the first one 0.05 s in.
    ASSERT_TRUE(ParseEffect("layer wave=sine freq=1000 start=0.05 length=0.01 attack=0.001 decay=0.01 sustain=0\n"
                            "  release=0.005 repeat=3 every=0.1\n",
                            e, error))
        << error;
    std::vector<float> s = RenderEffect(e);
    auto loud = [&](double t) {
        float m = 0;
        for (int i = 0; i < 200; ++i) m = std::max(m, std::fabs(s[static_cast<size_t>(t * kSampleRate) + i]));
        return m;
    };
    EXPECT_LT(loud(0.0), 0.01f);
    for (double t : {0.052, 0.152, 0.252}) EXPECT_GT(loud(t), 0.3f) << t;
    for (double t : {0.1, 0.2}) EXPECT_LT(loud(t), 0.01f) << t;
}

TEST(AudioEffect, ReadsWindowsLineEndingsAndTabs) {
    Effect e;
    std::string error;
    ASSERT_TRUE(ParseEffect("# a comment\r\nseed 4\r\nlayer wave=noise length=0.1\r\n\tdecay=0.05 sustain=0\r\n", e, error))
        << error;
    ASSERT_EQ(e.layers.size(), 1u);
    EXPECT_EQ(e.seed, 4u);
    EXPECT_DOUBLE_EQ(e.layers[0].decay, 0.05);
}

// A sweep from no pitch at all (a layer without freq where no note gives
// one) once filled the buffer with NaN.
TEST(AudioEffect, SweepWithoutAPitchStaysFinite) {
    Effect e;
    std::string error;
    ASSERT_TRUE(ParseEffect("layer wave=sine to=200 vibrato=9:12 length=0.1\n"
                            "layer wave=saw freq=50 vibrato=30:12 length=0.1\n",
                            e, error))
        << error;
    for (float v : RenderEffect(e)) ASSERT_TRUE(std::isfinite(v));
}

TEST(AudioPcm, WavHeaderAndSamples) {
    // A name of its own: other builds may run this test at the same time.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("skivvle_audio_test_" + std::to_string(std::random_device{}()) + ".wav"))
                           .string();
    ASSERT_TRUE(WriteWav(path, {0, 1000, -1000, 32767}, 2));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
    EXPECT_EQ(u16(22), 2);      // channels
    EXPECT_EQ(u16(24), 44100);  // low half of the rate
    EXPECT_EQ(u16(34), 16);     // bits
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -1000);
    std::filesystem::remove(path);
}

TEST(AudioMp3, EncodesWithGaplessInfoAndKeepsTheLength) {
    std::vector<int16_t> pcm(static_cast<size_t>(kSampleRate) * 2 * 2);
    for (size_t i = 0; i < pcm.size() / 2; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / kSampleRate));
    std::vector<unsigned char> mp3, again;
    std::string error;
    ASSERT_TRUE(EncodeMp3(pcm, mp3, error)) << error;
    ASSERT_TRUE(EncodeMp3(pcm, again, error));
    EXPECT_EQ(mp3, again);
    // The first frame carries the Info tag (encoder delay and padding).
    std::string head(mp3.begin(), mp3.begin() + std::min<size_t>(mp3.size(), 200));
    EXPECT_NE(head.find("Info"), std::string::npos);

    hip_t hip = hip_decode_init();
    std::vector<short> left(1152 * 32), right(1152 * 32);
    long decoded = 0;
    for (size_t at = 0; at < mp3.size(); at += 1024) {
        size_t n = std::min<size_t>(1024, mp3.size() - at);
        int got = hip_decode(hip, mp3.data() + at, n, left.data(), right.data());
        while (got > 0) {
            decoded += got;
            got = hip_decode(hip, nullptr, 0, left.data(), right.data());
        }
    }
    hip_decode_exit(hip);
    // Two seconds, plus at most the encoder's delay and last-frame padding.
    EXPECT_GE(decoded, 2 * kSampleRate);
    EXPECT_LE(decoded, 2 * kSampleRate + 4 * 1152);
}

}  // namespace
