#include "common/audio.h"

#include "platform/gamex.h"

float musicVolume = 1.0f;
float effectsVolume = 1.0f;

namespace {
MusicX* currentMusic = nullptr;
}

void PlayEffect(SoundX& sound, float volume, float pan, float speed) {
    sound.Play(volume * effectsVolume, pan, speed);
}

void PlayMusic(MusicX& music, int plays, float volume) {
    music.Play(plays, volume * musicVolume, 0.0f, 1.0f, 1.0f);
    currentMusic = &music;
}

void SetMusicVolume(float volume) {
    musicVolume = volume;
    if (currentMusic != nullptr) currentMusic->SetVolume(volume, 0.0f);
}

MusicX* CurrentMusic() { return currentMusic; }

void ForgetMusic(const MusicX* music) {
    if (currentMusic == music) currentMusic = nullptr;
}
