/*
 * Scales each requested volume by a setting kept in the game context, and remembers the music
 * started last so that a new music volume reaches it while it plays. A new effects volume counts
 * from the next PlayEffect.
 */
#include "common/game_context.h"
#include "common/audio.h"

#include "platform/gamex.h"

float MusicVolume() { return Context().musicVolume; }
float EffectsVolume() { return Context().effectsVolume; }
void SetEffectsVolume(float volume) { Context().effectsVolume = volume; }

void PlayEffect(SoundX& sound, float volume, float pan, float speed) {
    sound.Play(volume * Context().effectsVolume, pan, speed);
}

void PlayMusic(MusicX& music, int plays, float volume) {
    music.Play(plays, volume * Context().musicVolume, 0.0f, 1.0f, 1.0f);
    Context().currentMusic = &music;
}

void SetMusicVolume(float volume) {
    GameContext& c = Context();
    c.musicVolume = volume;
    if (c.currentMusic != nullptr) c.currentMusic->SetVolume(volume, 0.0f);
}

MusicX* CurrentMusic() { return Context().currentMusic; }

// Clears the pointer only if it is this music, so destroying an older one leaves the current one
// adjustable.
void ForgetMusic(const MusicX* music) {
    if (Context().currentMusic == music) Context().currentMusic = nullptr;
}
