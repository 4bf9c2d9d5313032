// Plays a score: turns its sections into notes, renders them with the
// score's instruments, adds the room and masters the result.
#pragma once

#include <string>
#include <vector>

#include "audio_score.h"

namespace assetgen::audio {

struct NoteEvent {
    double time = 0;      // seconds from the start of the song
    double duration = 0;  // gate in seconds
    int midi = -1;        // -1 = a drum hit (the layers carry their own pitch)
    double velocity = 0.8;
    int instrument = 0;
};

// Every note of the song in time order.
std::vector<NoteEvent> ExpandScore(const Score& score);

// Interleaved stereo at 44.1 kHz, mastered. A looping score is exactly one
// loop long with its tail wrapped onto its start; a score played once ends
// after its last tail with a fade.
std::vector<float> RenderScore(const Score& score);

// Reads a score source (relative to the content folder) and the files it
// includes from its folder; false with a message on stderr.
bool LoadScore(const std::string& source, Score& score);

}  // namespace assetgen::audio
