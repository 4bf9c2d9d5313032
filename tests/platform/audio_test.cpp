/*
 * Checks how long sounds and music last, counted in ticks of a sixtieth of a second. The first
 * tests build WAV and MP3 bytes in memory and hand them straight to the length functions. The
 * VirtualAudio tests write such bytes to a folder, point GameX at it through a backend, and then
 * move Kit().ticks by hand while asking SoundX and MusicX whether they still play. The last test
 * compares the computed lengths with those SDL_mixer finds for the built content, and is skipped
 * when there is none.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio_length.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"
#include "folder_backend.h"
#include "sound_fixtures.h"

namespace fs = std::filesystem;

namespace {

using fixtures::Wav;

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz (417 bytes, 1152 samples
// each), optionally after an ID3v2 tag and with an encoder info frame first,
// whose LAME extension may give delay and padding samples.
std::vector<uint8_t> Mp3(int frames, bool id3, bool infoFrame, int delay = -1, int padding = 0) {
    std::vector<uint8_t> b;
    if (id3) {
        // The tag size holds seven bits per byte, so 0x01 0x00 means 128, not 256. It leaves out
        // the ten bytes of this header.
        b.insert(b.end(), {'I', 'D', '3', 3, 0, 0, 0, 0, 0x01, 0x00});  // 128-byte tag
        b.insert(b.end(), 128, 0xFF);  // sync-like bytes inside the tag must not count
    }
    auto frame = [&](bool info) {
        size_t at = b.size();
        b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
        // With the four header bytes this makes 417, which is 144 * 128000 / 44100 rounded down.
        b.insert(b.end(), 413, 0);
        if (!info) return;
        // In an MPEG-1 stereo frame the info tag follows the 4-byte header and 32 bytes of side
        // information.
        std::memcpy(&b[at + 4 + 32], "Info", 4);
        b[at + 4 + 32 + 7] = 1;  // flags: a frame count follows
        if (delay < 0) return;
        // Skips the tag name and flags (8 bytes) and the frame count (4 bytes). The count itself
        // stays zero, so a right length cannot come from reading it.
        size_t lame = at + 4 + 32 + 8 + 4;
        std::memcpy(&b[lame], "LAME3.100", 9);
        // Delay and padding are 12 bits each, packed into three bytes, so neither may exceed 4095.
        // 576 and 576 become 0x24, 0x02, 0x40.
        b[lame + 21] = static_cast<uint8_t>(delay >> 4);
        b[lame + 22] = static_cast<uint8_t>(((delay & 15) << 4) | (padding >> 8));
        b[lame + 23] = static_cast<uint8_t>(padding & 255);
    };
    // The info frame comes on top of the requested count: 100 frames with it make 101 in the file.
    if (infoFrame) frame(true);
    for (int i = 0; i < frames; ++i) frame(false);
    return b;
}

class VirtualAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKit();
        // Named after the running test, so tests do not share files. It is emptied first in case
        // an earlier run left something behind.
        root = fs::temp_directory_path() /
               ("skivvle-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "SFX");
        fs::create_directories(root / "Music");
        backend.data = backend.user = root.string();
        previous = GameX.GetBackend();
        GameX.SetBackend(&backend);
    }
    void TearDown() override {
        // GameX must let go of the fixture's backend before that object is destroyed with the
        // fixture.
        GameX.SetBackend(previous);
        fs::remove_all(root);
        ResetKit();
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Ticks from now on during which the object reports playing.
    template <class T>
    int PlayingTicks(const T& obj, int limit = 10000) {
        // Moves the shared clock itself, so after the call the time has really passed for
        // everything else too. A result equal to the limit means the object was still playing.
        int n = 0;
        while (obj.IsPlaying() && n < limit) {
            ++n;
            ++Kit().ticks;
        }
        return n;
    }
    fs::path root;
    FolderBackend backend;
    Backend* previous = nullptr;
};

TEST(AudioLength, WavLengthsRoundUpToWholeTicks) {
    EXPECT_EQ(WavLengthTicks(Wav(44100, 2, 4410)), 6);   // exactly 0.1 s
    EXPECT_EQ(WavLengthTicks(Wav(22050, 1, 1000)), 3);   // 2.72 ticks
    EXPECT_EQ(WavLengthTicks(Wav(8000, 1, 1)), 1);
    EXPECT_EQ(WavLengthTicks(Wav(44100, 2, 44100, 1u << 30)), 60);  // cut off: what it holds
    // No samples is a valid length of 0, while bytes that cannot be read as a WAV give -1, as
    // below.
    EXPECT_EQ(WavLengthTicks(Wav(44100, 2, 0)), 0);
    // The RIFF and WAVE marks are right, but the data ends in the middle of a chunk name.
    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 'f', 'm'};
    EXPECT_EQ(WavLengthTicks(junk), -1);
    auto noFormat = Wav(44100, 2, 10);
    std::memcpy(&noFormat[24], "xxxx", 4);  // the fmt chunk renamed
    EXPECT_EQ(WavLengthTicks(noFormat), -1);
    EXPECT_EQ(WavLengthTicks({}), -1);
}

TEST(AudioLength, Mp3CountsFramesPastTagsAndTheInfoFrame) {
    // 100 frames = 115200 samples = 2.612 s = 156.7 ticks.
    EXPECT_EQ(Mp3LengthTicks(Mp3(100, false, false)), 157);
    // Counting the info frame as sound would give 101 frames, 158.3 ticks, and so 159.
    EXPECT_EQ(Mp3LengthTicks(Mp3(100, true, true)), 157);
    // Less the encoder's delay and padding: 115200 - 1152 samples = 155.2 ticks.
    EXPECT_EQ(Mp3LengthTicks(Mp3(100, false, true, 576, 576)), 156);
    auto cut = Mp3(100, false, false);
    // 99 whole frames remain: 114048 samples, or 155.2 ticks, rounded up to 156.
    cut.resize(cut.size() - 10);  // the last frame is incomplete
    EXPECT_EQ(Mp3LengthTicks(cut), 156);
    EXPECT_EQ(Mp3LengthTicks(std::vector<uint8_t>(5000, 0x55)), -1);
    // No file name is passed, so the kind of file has to be told from the bytes.
    EXPECT_EQ(AudioLengthTicks(Wav(44100, 2, 4410)), 6);
    EXPECT_EQ(AudioLengthTicks(Mp3(100, true, false)), 157);
}

TEST_F(VirtualAudio, EffectPlaysForItsLengthDividedBySpeed) {
    Write("SFX/beep.wav", Wav(44100, 2, 4410));  // 6 ticks
    SoundX sound;
    // Asked for with a backslash and other letter case than it was written with, and it must still
    // be found.
    ASSERT_TRUE(sound.Load("SFX\\Beep.WAV"));
    EXPECT_EQ(sound.LengthTicks(), 6);
    EXPECT_FALSE(sound.IsPlaying());
    // Starting away from zero shows that the end is reckoned from the tick of the Play call.
    Kit().ticks = 100;
    sound.Play(1.0f, -0.5f, 1.0f);
    EXPECT_EQ(PlayingTicks(sound), 6);
    // Double speed halves the 6 ticks to 3, and half speed below stretches them to 12.
    sound.Play(0.5f, 0.0f, 2.0f);
    EXPECT_EQ(PlayingTicks(sound), 3);
    sound.Play(1.0f, 0.0f, 0.5f);
    EXPECT_EQ(PlayingTicks(sound), 12);
    sound.Play();
    Kit().ticks += 2;
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(VirtualAudio, MissingOrBrokenFilesAreEmptyAndNamedOnce) {
    Write("SFX/broken.wav", {'R', 'I', 'F', 'F', 'n', 'o', 'p', 'e'});
    for (const char* name : {"SFX\\none.wav", "SFX\\broken.wav"}) {
        SoundX sound;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(sound.Load(name));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(name), std::string::npos) << err;
        // One line break means one message per failed load. The capture ends before Play is
        // called.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        sound.Play();
        EXPECT_FALSE(sound.IsPlaying());
        EXPECT_FALSE(sound.IsLoaded());
    }
    MusicX music;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(music.Load("Music\\none.mp3"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Music\\none.mp3"), std::string::npos);
    music.Play(0);
    EXPECT_FALSE(music.IsPlaying());
    SoundX never;  // never loaded
    never.Play();
    never.Stop();
    EXPECT_FALSE(never.IsPlaying());
}

TEST_F(VirtualAudio, MusicCountsPlaysAndForever) {
    Write("Music/song.mp3", Mp3(100, true, true));  // 157 ticks
    MusicX music;
    ASSERT_TRUE(music.Load("Music\\song.mp3"));
    EXPECT_EQ(music.LengthTicks(), 157);
    // The first argument is the number of plays: 2 * 157 = 314. Zero below means without end, so
    // there the count runs into its limit of 5000, over 31 rounds.
    music.Play(2, 0.5f);
    EXPECT_EQ(PlayingTicks(music), 314);
    music.Play(1);
    EXPECT_EQ(PlayingTicks(music), 157);
    music.Play(0);
    EXPECT_EQ(PlayingTicks(music, 5000), 5000);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(VirtualAudio, FadeOutEndsAfterItsTicksAndPauseHoldsTheMusic) {
    Write("Music/song.mp3", Mp3(100, false, false));  // 157 ticks
    MusicX music;
    ASSERT_TRUE(music.Load("Music\\song.mp3"));
    music.Play(0);
    Kit().ticks += 10;
    // Half a second is 30 ticks, counted from this call. The music was set to play forever, so
    // only the fade can end it.
    music.Stop(0.5f);
    EXPECT_EQ(PlayingTicks(music), 30);

    music.Play(1);
    Kit().ticks += 100;
    GameX.PauseMusic();
    Kit().ticks += 1000;  // paused music does not advance
    EXPECT_TRUE(music.IsPlaying());
    GameX.ResumeMusic();
    // 157 less the 100 played before the pause leaves 57; the 1000 ticks during the pause do not
    // count.
    EXPECT_EQ(PlayingTicks(music), 57);

    music.Play(1);  // a fade longer than what is left ends with the music
    Kit().ticks += 150;
    // The fade would take 120 ticks, but only 157 - 150 = 7 are left to play.
    music.Stop(2.0f);
    EXPECT_EQ(PlayingTicks(music), 7);
}

TEST_F(VirtualAudio, OneMusicAtATime) {
    Write("Music/a.mp3", Mp3(100, false, false));
    Write("Music/b.mp3", Mp3(50, false, false));
    MusicX a, b;
    ASSERT_TRUE(a.Load("Music\\a.mp3"));
    ASSERT_TRUE(b.Load("Music\\b.mp3"));
    a.Play(0);
    GameX.PauseMusic();
    b.Play(1);  // a new music is not held by the old one's pause
    EXPECT_FALSE(a.IsPlaying());
    // 50 frames are 57600 samples, 78.4 ticks, rounded up to 79. Had the pause carried over, this
    // would run to the limit instead.
    EXPECT_EQ(PlayingTicks(b), 79);
    b.Play(0);
    a.Stop();  // stopping the one not playing leaves the other alone
    EXPECT_TRUE(b.IsPlaying());
    {
        MusicX gone;
        ASSERT_TRUE(gone.Load("Music\\a.mp3"));
        // Takes over from b, then is destroyed while playing. That ends the music and does not
        // bring b back.
        gone.Play(0);
    }
    EXPECT_FALSE(b.IsPlaying());
}

// Our lengths agree with the mixer's own decoding of the built content.
TEST(AudioLength, AgreesWithTheMixerOnBuiltContent) {
    std::vector<fs::path> files;
    for (const char* folder : {"Music", "SFX"}) {
        // With an error code a folder that does not exist ends the loop quietly instead of
        // throwing, so a tree without built content reaches the skip below.
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(SKIVVLE_BUILD_DATA) / folder, ec), end; !ec && it != end;
             it.increment(ec))
            files.push_back(it->path());
    }
    if (files.empty()) GTEST_SKIP() << "no built sound in " << SKIVVLE_BUILD_DATA;
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        double mixerTicks = -1;
        if (file.extension() == ".mp3") {
            Mix_Music* m = Mix_LoadMUS(file.string().c_str());
            ASSERT_NE(m, nullptr) << Mix_GetError();
            mixerTicks = Mix_MusicDuration(m) * 60.0;
            Mix_FreeMusic(m);
        } else {
            Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
            ASSERT_NE(c, nullptr) << Mix_GetError();
            // Mix_LoadWAV converts to the format the mixer was opened with, so the 4 bytes per
            // sample pair and the 44100 here must match the Mix_OpenAudio call above.
            mixerTicks = c->alen / 4.0 / 44100 * 60.0;  // 16-bit stereo at 44.1 kHz
            Mix_FreeChunk(c);
        }
        // Our lengths are rounded up to whole ticks and the mixer's are not, so up to one tick of
        // difference is expected.
        EXPECT_NEAR(AudioLengthTicks(bytes), mixerTicks, 1.0);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
