#include "platform/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "platform/file_stamp.h"
#include "platform/gamex.h"

namespace audio {
namespace {
bool gDevice = false;
bool gSuspended = false;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a screenful of "cannot find card" lines
// before SDL gives up; our own one line says it better. The library is asked
// for its message hook only if SDL has it loaded or it is on the system.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
    // Kept loaded: the hook must outlive every call SDL makes into ALSA.
}
#else
void QuietAlsa() {}
#endif
}  // namespace

void Open(bool wantDevice) {
    if (gDevice || !wantDevice) return;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "skivvle: no audio device (%s); playing silently\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "skivvle: cannot open the audio device (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    gDevice = true;
    gSuspended = false;
}

void Close() {
    if (gDevice) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    ReleaseAllSounds();
    ReleaseAllMusic();
    if (gDevice) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDevice = false;
    }
    gSuspended = false;
}

bool HasDevice() { return gDevice; }

void Tick() { TickMusic(); }

void PauseMusic() { PauseCurrentMusic(true); }
void ResumeMusic() { PauseCurrentMusic(false); }

void SetSuspended(bool suspended) {
    if (suspended == gSuspended) return;
    gSuspended = suspended;
    if (gDevice) {
        if (suspended)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    SuspendMusic(suspended);
}

bool ReadGameFile(const std::string& gameFile, const char* what, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* f = GameX.OpenFile(gameFile, "rb");
    if (!f) {
        std::fprintf(stderr, "skivvle: %s file missing: %s\n", what, gameFile.c_str());
        return false;
    }
    // Read in place into a buffer of the file's size (music files are
    // megabytes), growing it by doubling should the file be longer by now.
    size_t used = 0;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    bytes.resize(std::max(size_t(size > 0 ? size : 0) + 1, size_t{1} << 12));
    size_t got;
    while ((got = std::fread(bytes.data() + used, 1, bytes.size() - used, f)) > 0) {
        used += got;
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        std::fprintf(stderr, "skivvle: cannot read %s file: %s\n", what, gameFile.c_str());
        return false;
    }
    return true;
}

bool VirtualLength(const std::string& gameFile, const char* what, int (*measure)(const std::vector<uint8_t>&),
                   int& ticks) {
    // Holds only numbers, so it may outlive the kit.
    static std::unordered_map<std::string, int> known;
    const std::string path = GameX.ResolvePath(gameFile, false);
    if (path.empty()) {
        std::fprintf(stderr, "skivvle: %s file missing: %s\n", what, gameFile.c_str());
        return false;
    }
    std::string key = path + "\n", error;
    const bool stamped = AppendFileStamp(path, key, error);
    if (stamped) {
        auto found = known.find(key);
        if (found != known.end()) {
            ticks = found->second;
            return true;
        }
    }
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(gameFile, what, bytes)) return false;
    ticks = measure(bytes);
    if (stamped) {
        if (known.size() >= 4096) known.clear();  // far more files than the game has
        known[key] = ticks;
    }
    return true;
}

void ReportBroken(const std::string& gameFile, const char* what) {
    std::fprintf(stderr, "skivvle: broken %s file: %s\n", what, gameFile.c_str());
}

}  // namespace audio
