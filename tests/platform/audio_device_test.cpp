// Sound on a real mixer (SDL's dummy audio driver under the tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"
#include "folder_backend.h"
#include "sound_fixtures.h"

namespace fs = std::filesystem;

namespace {

TEST(AudioDevice, PlaysOnTheMixerAndLetsGoOfEverythingAtClose) {
    fs::path root = fs::temp_directory_path() / "skivvle-audio-device";
    fs::create_directories(root);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // 66150 samples at 22050 Hz make 3 s, or 180 ticks at 60 a second, long enough that the sound
    // does not run out by itself between the checks.
    write("long.wav", fixtures::Wav(22050, 1, 22050 * 3));  // 3 s
    write("tune.wav", fixtures::Wav(22050, 1, 22050 * 3, -1, false));
    FolderBackend backend;
    backend.data = backend.user = root.string();
    backend.audioDevice = true;
    Backend* previous = GameX.GetBackend();
    GameX.SetBackend(&backend);
    ResetKit();
    audio::Open(true);
    if (!audio::HasDevice()) GTEST_SKIP() << "no audio driver here";

    {
        // The inner scope makes both objects outlive audio::Close() but end before the backend is
        // put back and the folder removed.
        SoundX sound;
        MusicX music;
        ASSERT_TRUE(sound.Load("long.wav"));
        EXPECT_EQ(sound.LengthTicks(), 180);
        sound.Play(0.8f, -1.0f, 1.0f);
        EXPECT_TRUE(sound.IsPlaying());
        sound.Play(1.0f, 0.5f, 1.7f);  // a resampled copy, alongside the first
        // One Stop has to silence both plays, the plain one and the resampled one.
        sound.Stop();
        EXPECT_FALSE(sound.IsPlaying());

        ASSERT_TRUE(music.Load("tune.wav"));
        music.Play(2, 0.5f);
        EXPECT_TRUE(music.IsPlaying());
        GameX.PauseMusic();
        EXPECT_TRUE(music.IsPlaying());  // held, not ended
        GameX.ResumeMusic();
        music.SetVolume(0.0f, 0.1f);
        // Ten ticks are a sixth of a second, which carries the volume change past its 0.1 s.
        for (int i = 0; i < 10; ++i) audio::Tick();
        music.Stop(0.05f);
        // Started straight after a stop with a fade, so the new play must not be ended by the old
        // one's fade.
        music.Play(0);
        EXPECT_TRUE(music.IsPlaying());

        sound.Play();
        // Both are playing at this point, so closing has to end them and drop their data. The Play
        // calls that follow must then do nothing.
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
