// The game's two volume settings and the helpers every screen plays sound and
// music through, so that both settings apply everywhere.
#pragma once

class SoundX;
class MusicX;

// The two factors, 0.0 to 1.0, live in the game context. The options
// screen and loading a game set them.
float MusicVolume();
float EffectsVolume();
void SetEffectsVolume(float volume);

// Plays from the start with the volume scaled by the effects volume.
void PlayEffect(SoundX& sound, float volume = 1.0f, float pan = 0.0f, float speed = 1.0f);
// Starts the music (plays 0 = forever) scaled by the music volume and makes it
// the current music.
void PlayMusic(MusicX& music, int plays, float volume);
// Sets the music volume and passes it to the current music at once.
void SetMusicVolume(float volume);
// The music last started with PlayMusic, or null.
MusicX* CurrentMusic();
// Whoever destroys a music object calls this first, so that no later volume
// change reaches a music that no longer exists.
void ForgetMusic(const MusicX* music);
