// The built sound and music: every file the game opens is there, decodes,
// is audible, starts and ends without a click, and lasts as its use needs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "audio_sequencer.h"
#include "audio_sources.h"
#include "common/content_names.h"

namespace {

namespace fs = std::filesystem;
using assetgen::audio::AudioSource;
using assetgen::audio::AudioSources;
using assetgen::audio::LoadScore;
using assetgen::audio::PartLine;
using assetgen::audio::Score;
using assetgen::audio::SongSeconds;

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

// 16-bit PCM WAV only, which is what the game's effects are.
bool ReadWav(const fs::path& p, Pcm& pcm, std::string& why) {
    std::string b = ReadAll(p);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            why = "chunk " + id + " runs past the end";
            return false;
        }
        if (id == "fmt " && size >= 16) {
            if (Le(b, at + 8, 2) != 1 || Le(b, at + 22, 2) != 16) {
                why = "not 16-bit PCM";
                return false;
            }
            pcm.channels = static_cast<int>(Le(b, at + 10, 2));
            pcm.rate = static_cast<int>(Le(b, at + 12, 4));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), b.data() + at + 8, pcm.samples.size() * 2);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    why = "no fmt and data chunks";
    return false;
}

// Decodes with the mixer the game plays music through, so gapless handling
// is the game's own.
class Mixer {
public:
    Mixer() {
        ok_ = SDL_Init(SDL_INIT_AUDIO) == 0;
        Mix_Init(MIX_INIT_MP3);
        ok_ = ok_ && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    ~Mixer() {
        if (ok_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Ok() const { return ok_; }
    bool Decode(const fs::path& p, Pcm& pcm) const {
        Mix_Chunk* c = Mix_LoadWAV(p.string().c_str());
        if (!c) return false;
        pcm.channels = 2;
        pcm.rate = 44100;
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        pcm.samples.assign(s, s + c->alen / 2);
        Mix_FreeChunk(c);
        return true;
    }

private:
    bool ok_ = false;
};

double Db(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

double RmsDb(const Pcm& pcm) {
    double sum = 0;
    for (int16_t s : pcm.samples) sum += static_cast<double>(s) * s;
    return Db(std::sqrt(sum / std::max<size_t>(pcm.samples.size(), 1)) / 32768.0);
}

double PeakDb(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return Db(peak / 32768.0);
}

fs::path Built(const std::string& name) {
    std::string rel = name;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return fs::path(SKIVVLE_BUILD_DATA) / rel;
}

bool ContentBuilt() {
    std::error_code ec;
    return fs::is_directory(fs::path(SKIVVLE_BUILD_DATA) / "SFX", ec) &&
           fs::is_directory(fs::path(SKIVVLE_BUILD_DATA) / "Music", ec);
}

// Every sound and music name the game opens is made by the audio sources.
TEST(AudioSources, CoverEverySoundTheGameOpens) {
    std::vector<std::string> wanted;
    for (const std::string& n : names::AllFixedFiles())
        if (n.starts_with("SFX\\") || n.starts_with("Music\\")) wanted.push_back(n);
    for (int m = 1; m <= 14; ++m) wanted.push_back(names::LevelMusic(m));
    std::map<std::string, int> made;
    for (const AudioSource& s : AudioSources()) ++made[s.name];
    for (const std::string& n : wanted) EXPECT_EQ(made[n], 1) << n;
    EXPECT_EQ(made.size(), AudioSources().size());  // no name made twice
}

// Seconds each effect may last, from how it is used: sounds that repeat
// quickly (every swing, every bounce, every fish) stay short.
const std::map<std::string, std::pair<double, double>> kEffectSeconds = {
    {names::kSfxBlockBreak, {0.2, 1.0}},    {names::kSfxCrumble, {0.3, 1.2}},
    {names::kSfxCollectFish, {0.1, 0.4}},   {names::kSfxBearSwipe, {0.2, 0.8}},
    {names::kSfxNewMedal, {0.5, 2.5}},      {names::kSfxAllFish, {0.8, 2.5}},
    {names::kSfxTimeUp, {0.5, 2.0}},        {names::kSfxUmbrellaOpen, {0.1, 0.5}},
    {names::kSfxUmbrellaHit, {0.05, 0.3}},  {names::kSfxGrapple, {0.2, 0.7}},
    {names::kSfxSlide, {0.8, 2.0}},         {names::kSfxDizzy, {0.5, 1.5}},
    {names::kSfxPogo, {0.2, 0.6}},          {names::kSfxTapBreakable, {0.05, 0.3}},
    {names::kJingleBronzeSilver, {2.0, 9.0}}, {names::kJingleGoldPlatinum, {3.0, 9.0}},
    // The answers to actions: steps and ticks come many a second, the roar
    // and the chimes stand alone.
    {names::kSfxJump, {0.05, 0.3}},       {names::kSfxLand, {0.05, 0.3}},      {names::kSfxWallKick, {0.05, 0.4}},
    {names::kSfxSlideStart, {0.05, 0.4}}, {names::kSfxStepSnow, {0.02, 0.15}}, {names::kSfxStepIce, {0.02, 0.15}},
    {names::kSfxStepRock, {0.02, 0.15}},  {names::kSfxFloatClose, {0.05, 0.3}}, {names::kSfxPogoSpring, {0.05, 0.3}},
    {names::kSfxGrappleHook, {0.05, 0.4}}, {names::kSfxBearStep, {0.05, 0.25}}, {names::kSfxBearRoar, {0.4, 1.2}},
    {names::kSfxCountBeep, {0.05, 0.3}},  {names::kSfxCountGo, {0.2, 0.8}},    {names::kSfxMenuHover, {0.01, 0.1}},
    {names::kSfxMenuClick, {0.02, 0.15}}, {names::kSfxMenuBack, {0.05, 0.25}}, {names::kSfxKeySet, {0.1, 0.4}},
    {names::kSfxSaved, {0.3, 1.2}},       {names::kSfxShopBuy, {0.2, 0.8}},    {names::kSfxMapStep, {0.02, 0.15}},
};

TEST(AudioBuilt, EffectsAndJinglesAreCleanAndAudible) {
    if (!ContentBuilt()) GTEST_SKIP() << "content not built in " << SKIVVLE_BUILD_DATA;
    for (const AudioSource& s : AudioSources()) {
        if (s.kind == AudioSource::MusicMp3) continue;
        SCOPED_TRACE(s.name);
        Pcm pcm;
        std::string why;
        ASSERT_TRUE(ReadWav(Built(s.name), pcm, why)) << why;
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
        ASSERT_FALSE(pcm.samples.empty());
        auto range = kEffectSeconds.at(s.name);
        EXPECT_GE(pcm.Seconds(), range.first);
        EXPECT_LE(pcm.Seconds(), range.second);
        EXPECT_GT(RmsDb(pcm), -35.0);  // not silent, not a whisper
        EXPECT_LE(PeakDb(pcm), -0.5);  // headroom: never clipped
        EXPECT_GE(PeakDb(pcm), -6.0);
        // No click: the first and last frames sit near silence.
        for (int c = 0; c < pcm.channels; ++c) {
            EXPECT_LT(std::abs(pcm.samples[c]), 330);
            EXPECT_LT(std::abs(pcm.samples[pcm.samples.size() - pcm.channels + c]), 330);
        }
    }
}

// In place FFT (radix 2) of a power-of-two length.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * 3.14159265358979323846 / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t j = 0; j < len / 2; ++j) {
                const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The loudest component above `hz` against the loudest of all, in dB, over
// short windows (2048 samples, a quarter apart) of the first channel.
double BrightnessDb(const Pcm& pcm, double hz) {
    constexpr size_t kWindow = 2048;
    const size_t frames = pcm.samples.size() / pcm.channels;
    double peak = 0, bright = 0;
    for (size_t at = 0; at < frames; at += kWindow / 4) {
        std::vector<std::complex<double>> bins(kWindow);
        for (size_t i = 0; i < kWindow; ++i) {
            const double x = at + i < frames ? pcm.samples[(at + i) * pcm.channels] : 0.0;
            bins[i] = x * 0.5 * (1 - std::cos(2 * 3.14159265358979323846 * i / kWindow));  // Hann
        }
        Fft(bins);
        for (size_t b = 1; b < kWindow / 2; ++b) {
            const double m = std::abs(bins[b]);
            peak = std::max(peak, m);
            if (b * static_cast<double>(pcm.rate) / kWindow >= hz) bright = std::max(bright, m);
        }
    }
    return peak > 0 ? Db(bright / peak) : 0.0;
}

// The answers to actions, the remade slide and grapple, and the block break
// play often and close together: each decodes through the game's mixer, and
// nothing above 12 kHz comes within 30 dB of its loudest part, so none hisses.
TEST(AudioBuilt, FeedbackSoundsAreSoftAtTheTop) {
    if (!ContentBuilt()) GTEST_SKIP() << "content not built in " << SKIVVLE_BUILD_DATA;
    Mixer mixer;
    ASSERT_TRUE(mixer.Ok()) << Mix_GetError();
    std::vector<std::string> gentle(std::begin(names::kFeedbackSounds), std::end(names::kFeedbackSounds));
    gentle.push_back(names::kSfxSlide);
    gentle.push_back(names::kSfxGrapple);
    gentle.push_back(names::kSfxBlockBreak);
    for (const std::string& name : gentle) {
        SCOPED_TRACE(name);
        Pcm decoded;
        ASSERT_TRUE(mixer.Decode(Built(name), decoded)) << Mix_GetError();
        EXPECT_GT(RmsDb(decoded), -35.0);
        Pcm pcm;
        std::string why;
        ASSERT_TRUE(ReadWav(Built(name), pcm, why)) << why;
        EXPECT_LT(BrightnessDb(pcm, 12000.0), -30.0);
    }
}

// The measure itself: a tone at 1 kHz is dark, white noise is bright.
TEST(AudioBuilt, BrightnessMeasureTellsToneFromNoise) {
    Pcm tone, noise;
    tone.channels = noise.channels = 1;
    tone.rate = noise.rate = 44100;
    uint32_t state = 1;
    for (int i = 0; i < 8192; ++i) {
        tone.samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * 3.14159265358979323846 * 1000 * i / 44100.0)));
        state = state * 1664525u + 1013904223u;
        noise.samples.push_back(static_cast<int16_t>(static_cast<int32_t>(state >> 16) - 32768) / 3);
    }
    EXPECT_LT(BrightnessDb(tone, 12000.0), -45.0);
    EXPECT_GT(BrightnessDb(noise, 12000.0), -10.0);
}

TEST(AudioBuilt, MusicDecodesAndIsLongEnough) {
    if (!ContentBuilt()) GTEST_SKIP() << "content not built in " << SKIVVLE_BUILD_DATA;
    Mixer mixer;
    ASSERT_TRUE(mixer.Ok()) << Mix_GetError();
    for (const AudioSource& s : AudioSources()) {
        if (s.kind != AudioSource::MusicMp3) continue;
        SCOPED_TRACE(s.name);
        Pcm pcm;
        ASSERT_TRUE(mixer.Decode(Built(s.name), pcm)) << Mix_GetError();
        // The stories follow their pictures: the introduction's run 104 s, the
        // ending's pictures and credits about 183 s; level themes loop.
        double least = s.name == names::kIntroMusic ? 104.0 : s.name == names::kEndingMusic ? 185.0 : 60.0;
        EXPECT_GE(pcm.Seconds(), least);
        EXPECT_GT(RmsDb(pcm), -26.0);
        EXPECT_LE(PeakDb(pcm), -0.2);

        Score score;
        ASSERT_TRUE(LoadScore(s.source, score));
        if (!score.loop) continue;
        // A loop decodes to exactly its bars (no encoder delay or padding left
        // in), and its end runs into its start like any two neighbouring samples.
        EXPECT_EQ(static_cast<long>(pcm.samples.size() / 2), std::lround(SongSeconds(score) * 44100));
        double meanJump = 0;
        for (size_t i = 2; i < pcm.samples.size(); ++i) meanJump += std::abs(pcm.samples[i] - pcm.samples[i - 2]);
        meanJump /= pcm.samples.size();
        for (int c = 0; c < 2; ++c)
            EXPECT_LT(std::abs(pcm.samples[c] - pcm.samples[pcm.samples.size() - 2 + c]), 6 * meanJump + 64);
    }
}

// A loop has no intro or outro inside it: the sections on either side of the
// join carry the tune, and the beat where the piece has one, so the music does
// not thin out once a minute.
TEST(AudioBuilt, LoopsKeepTheirDensityAcrossTheJoin) {
    for (const AudioSource& s : AudioSources()) {
        if (s.kind != AudioSource::MusicMp3) continue;
        SCOPED_TRACE(s.name);
        Score score;
        ASSERT_TRUE(LoadScore(s.source, score));
        if (!score.loop) continue;
        auto has = [&](const std::string& section, PartLine::Kind kind) {
            for (const PartLine& p : score.sections.at(section).parts)
                if (p.kind == kind) return true;
            return false;
        };
        bool drums = false;
        for (const std::string& name : score.song) drums = drums || has(name, PartLine::Drums);
        for (const std::string& edge : {score.song.front(), score.song.back()}) {
            SCOPED_TRACE(edge);
            EXPECT_TRUE(has(edge, PartLine::Play));
            if (drums) {
                EXPECT_TRUE(has(edge, PartLine::Drums));
            }
        }
    }
}

}  // namespace
