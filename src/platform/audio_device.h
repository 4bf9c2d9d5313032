// The mixer behind SoundX and MusicX. Without a device, sound is virtual:
// effects and music only count ticks (GameX.GetTickCount) for their lengths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// Opens SDL_mixer on the audio device when wantDevice; on failure (or
// without) sound is virtual. Writes one line to stderr when the device fails.
void Open(bool wantDevice);
// Halts everything and frees every chunk and music still loaded; the objects
// stay usable and empty, and sound is virtual again.
void Close();
bool HasDevice();

// Once per tick, after GameRun: music volume fades and repeats.
void Tick();

// The game's pause of the current music.
void PauseMusic();
void ResumeMusic();
// The kit's own pause while the window is inactive (effects and music).
void SetSuspended(bool suspended);

// Reads a game file whole; false (and one line naming it on stderr) if missing.
bool ReadGameFile(const std::string& gameFile, const char* what, std::vector<uint8_t>& bytes);
void ReportBroken(const std::string& gameFile, const char* what);
// Without a device only a file's playing length matters: `measure` reads it
// from the bytes once per file (again when the file changes), and later loads
// take it from memory. False (with the same lines as ReadGameFile) when the
// file is missing; `ticks` is -1 for a broken file.
bool VirtualLength(const std::string& gameFile, const char* what, int (*measure)(const std::vector<uint8_t>&),
                   int& ticks);

// Defined beside each class: free the device data of every live object.
void ReleaseAllSounds();
void ReleaseAllMusic();
// Music state handled by music_x.cpp.
void TickMusic();
void PauseCurrentMusic(bool pause);
void SuspendMusic(bool suspend);

}  // namespace audio
