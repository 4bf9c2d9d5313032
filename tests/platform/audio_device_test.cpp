// Sound on a real mixer (SDL's dummy audio driver under the tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Wav(int rate, int frames) {
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back((v >> (8 * i)) & 0xFF);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    uint32_t data = frames * 2;
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (int i = 0; i < frames; ++i) put(static_cast<uint16_t>((i % 100) * 300), 2);
    return b;
}

class DataBackend : public Backend {
public:
    std::string data;
    bool Open(const char*, int, int, uint32_t) override { return true; }
    void Close() override {}
    bool PollEvents(InputState&) override { return true; }
    void Present(const ImageX&) override {}
    double MonotonicSeconds() override { return 0; }
    int64_t CalendarSeconds() override { return 0; }
    void Sleep(int) override {}
    bool DrawsPixels() const override { return false; }
    bool HasAudioDevice() const override { return true; }
    std::string DataFolder() const override { return data; }
    std::string UserFolder() const override { return data; }
};

TEST(AudioDevice, PlaysOnTheMixerAndLetsGoOfEverythingAtClose) {
    fs::path root = fs::temp_directory_path() / "skivvle-audio-device";
    fs::create_directories(root);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("long.wav", Wav(22050, 22050 * 3));  // 3 s
    write("tune.wav", Wav(22050, 22050 * 3));
    DataBackend backend;
    backend.data = root.string();
    Backend* previous = GameX.GetBackend();
    GameX.SetBackend(&backend);
    ResetKit();
    audio::Open(true);
    if (!audio::HasDevice()) GTEST_SKIP() << "no audio driver here";

    {
        SoundX sound;
        MusicX music;
        ASSERT_TRUE(sound.Load("long.wav"));
        EXPECT_EQ(sound.LengthTicks(), 180);
        sound.Play(0.8f, -1.0f, 1.0f);
        EXPECT_TRUE(sound.IsPlaying());
        sound.Play(1.0f, 0.5f, 1.7f);  // a resampled copy, alongside the first
        sound.Stop();
        EXPECT_FALSE(sound.IsPlaying());

        ASSERT_TRUE(music.Load("tune.wav"));
        music.Play(2, 0.5f);
        EXPECT_TRUE(music.IsPlaying());
        GameX.PauseMusic();
        EXPECT_TRUE(music.IsPlaying());  // held, not ended
        GameX.ResumeMusic();
        music.SetVolume(0.0f, 0.1f);
        for (int i = 0; i < 10; ++i) audio::Tick();
        music.Stop(0.05f);
        music.Play(0);
        EXPECT_TRUE(music.IsPlaying());

        sound.Play();
        audio::Close();  // the kit shuts down while both still exist
        EXPECT_FALSE(sound.IsLoaded());
        EXPECT_FALSE(music.IsLoaded());
        EXPECT_FALSE(music.IsPlaying());
        sound.Play();
        music.Play(0);
        EXPECT_FALSE(sound.IsPlaying());
    }  // destroyed after the mixer closed: nothing left to free twice
    GameX.SetBackend(previous);
    ResetKit();
    fs::remove_all(root);
}

}  // namespace
