// Which text source in content/audio/ makes which sound or music file.
#pragma once

#include <string>
#include <vector>

namespace assetgen::audio {

struct AudioSource {
    std::string name;    // game file name
    std::string source;  // relative to the content folder
    enum Kind { EffectWav, JingleWav, MusicMp3 } kind;
};

const std::vector<AudioSource>& AudioSources();

}  // namespace assetgen::audio
