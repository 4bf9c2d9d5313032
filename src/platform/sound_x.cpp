// Sound effects: SDL_mixer chunks on a device, tick counting without one.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/audio_device.h"
#include "platform/audio_length.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"

// Plays each effect as a mixer chunk when a device is present, and otherwise only counts the ticks
// it would last. Load fills the Impl, Play starts a channel and pushes virtualEnd forward, and the
// queries and Stop work from those two records. The mixer may give a remembered channel to another
// sound, so a channel is halted or counted only after Owns confirms its chunk. LiveSounds lists
// each Impl, so ReleaseAllSounds can drop the chunks while the SoundX objects live on, silent
// until loaded again.
struct SoundX::Impl {
    bool loaded = false;
    int lengthTicks = 0;
    // Owned here. It stays null when loaded without a device, and that null is what sends Play and
    // IsPlaying down the tick-counting path.
    Mix_Chunk* chunk = nullptr;
    // Resampled copies for speeds other than 1, made on first use.
    std::vector<std::pair<float, Mix_Chunk*>> speedChunks;
    std::vector<int> channels;  // channels started by Play (may have moved on)
    int64_t virtualEnd = 0;     // tick at which the last virtual play ends

    bool Owns(Mix_Chunk* c) const {
        if (c && c == chunk) return true;
        for (auto& [speed, sc] : speedChunks)
            if (sc == c) return true;
        return false;
    }
    // Channels are halted first, because Owns needs the chunk pointers that the later lines free
    // and clear. Calling it again does nothing.
    void ReleaseDevice() {
        for (int ch : channels)
            if (Mix_Playing(ch) && Owns(Mix_GetChunk(ch))) Mix_HaltChannel(ch);
        channels.clear();
        for (auto& [speed, sc] : speedChunks) Mix_FreeChunk(sc);
        speedChunks.clear();
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
};

namespace {

std::set<SoundX::Impl*>& LiveSounds() {
    static std::set<SoundX::Impl*> live;
    return live;
}

// The chunk resampled (linear) so that it plays `speed` times as fast. Only
// the device's 16-bit format is resampled; others play unchanged.
Mix_Chunk* Resampled(const Mix_Chunk* source, float speed) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // A null result makes Play fall back to the unchanged chunk.
    if (!Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(source->abuf);
    // Two bytes per sample: 4000 bytes of stereo are 1000 frames, which become 500 at speed 2 and
    // 2000 at speed 0.5.
    size_t frames = source->alen / (2 * channels);
    size_t outFrames = static_cast<size_t>(frames / speed);
    if (frames < 2 || outFrames == 0) return nullptr;
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * channels * 2));
    if (!out) return nullptr;
    for (size_t i = 0; i < outFrames; ++i) {
        // At speed 1.5, output frame 1 reads position 1.5, the average of input frames 1 and 2.
        // Slow speeds can read past the last frame, so both indices are clamped and that frame
        // repeats.
        double at = i * static_cast<double>(speed);
        size_t a = std::min(static_cast<size_t>(at), frames - 1);
        size_t b = std::min(a + 1, frames - 1);
        double t = at - a;
        for (int c = 0; c < channels; ++c) {
            double v = in[a * channels + c] * (1 - t) + in[b * channels + c] * t;
            out[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    // The chunk points at `out` without copying it, so the buffer is freed here only when no chunk
    // was made.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), outFrames * channels * 2);
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}

}  // namespace

namespace audio {
void ReleaseAllSounds() {
    for (SoundX::Impl* s : LiveSounds()) {
        s->ReleaseDevice();
        s->loaded = false;
        s->lengthTicks = 0;
        s->virtualEnd = 0;
    }
}
}  // namespace audio

// The Impl leaves the live set before it is deleted, or ReleaseAllSounds would reach a dangling
// pointer.
SoundX::~SoundX() {
    if (!impl_) return;
    impl_->ReleaseDevice();
    LiveSounds().erase(impl_);
    delete impl_;
}

// The old sound is dropped before anything is read, so a failed load leaves the object unloaded,
// not playing its former sound.
bool SoundX::Load(const std::string& gameFile) {
    if (!impl_) {
        impl_ = new Impl;
        LiveSounds().insert(impl_);
    }
    impl_->ReleaseDevice();
    impl_->loaded = false;
    impl_->lengthTicks = 0;
    impl_->virtualEnd = 0;

    int ticks = -1;
    if (!audio::HasDevice()) {
        if (!audio::VirtualLength(gameFile, "sound", WavLengthTicks, ticks)) return false;
    } else {
        std::vector<uint8_t> bytes;
        if (!audio::ReadGameFile(gameFile, "sound", bytes)) return false;
        ticks = WavLengthTicks(bytes);
        // The stream reads `bytes` in place, so the vector must outlive the decoding; the 1 passed
        // below closes the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        impl_->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!impl_->chunk) {
            audio::ReportBroken(gameFile, "sound");
            return false;
        }
        // The length comes from the decoded data instead: 88200 bytes of 16-bit stereo at 44100 Hz
        // are 22050 frames, or 30 ticks at 60 a second.
        if (ticks < 0) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
            ticks = frameBytes > 0 && freq > 0
                        ? static_cast<int>(std::ceil(impl_->chunk->alen / double(frameBytes) * 60.0 / freq))
                        : 0;
        }
    }
    if (ticks < 0) {
        audio::ReportBroken(gameFile, "sound");
        return false;
    }
    impl_->lengthTicks = ticks;
    impl_->loaded = true;
    return true;
}

void SoundX::Play(float volume, float pan, float speed) {
    if (!impl_ || !impl_->loaded) return;
    if (!(speed > 0.05f)) speed = 0.05f;  // also catches NaN
    speed = std::min(speed, 20.0f);
    // std::clamp would let NaN through, so it is turned into silence first.
    volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    pan = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);

    // Counted with a device too, for TicksLeft.
    const int ticks = static_cast<int>(std::ceil(impl_->lengthTicks / speed - 1e-6));
    // Overlapping plays keep the latest end: one ending at tick 130 is not shortened by another
    // ending at 125.
    impl_->virtualEnd = std::max(impl_->virtualEnd, Kit().ticks + ticks);
    if (!impl_->chunk) return;
    Mix_Chunk* chunk = impl_->chunk;
    if (std::fabs(speed - 1.0f) > 0.001f) {
        Mix_Chunk* found = nullptr;
        for (auto& [s, c] : impl_->speedChunks)
            if (s == speed) found = c;
        // Copies are cached by exact speed, at most 16 per sound. Past that, or if resampling
        // fails, the original chunk plays.
        if (!found && impl_->speedChunks.size() < 16 && (found = Resampled(impl_->chunk, speed)))
            impl_->speedChunks.emplace_back(speed, found);
        if (found) chunk = found;
    }
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {  // all busy: the oldest makes room
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) return;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    // Equal at the centre, the far side fading out towards either end.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    // A pan of 0.5 gives left 128 and right 255.
    Mix_SetPanning(channel, left, right);
    auto& chs = impl_->channels;
    // Drops channels that ended or now carry another sound, and keeps the new channel from being
    // listed twice.
    chs.erase(std::remove_if(chs.begin(), chs.end(),
                             [&](int ch) { return ch == channel || !Mix_Playing(ch) || !impl_->Owns(Mix_GetChunk(ch)); }),
              chs.end());
    chs.push_back(channel);
}

void SoundX::Stop() {
    if (!impl_) return;
    impl_->virtualEnd = 0;
    for (int ch : impl_->channels)
        if (Mix_Playing(ch) && impl_->Owns(Mix_GetChunk(ch))) Mix_HaltChannel(ch);
    impl_->channels.clear();
}

bool SoundX::IsPlaying() const {
    if (!impl_ || !impl_->loaded) return false;
    if (!impl_->chunk) return Kit().ticks < impl_->virtualEnd;
    for (int ch : impl_->channels)
        if (Mix_Playing(ch) && impl_->Owns(Mix_GetChunk(ch))) return true;
    return false;
}

// At least 1 while playing, since a channel may still sound after the tick count has run out.
int SoundX::TicksLeft() const {
    if (!IsPlaying()) return 0;
    return static_cast<int>(std::max<int64_t>(1, impl_->virtualEnd - Kit().ticks));
}

// Moves only the counted end; a positive value leaves the mixer channels alone.
void SoundX::SetTicksLeft(int ticks) {
    if (ticks <= 0) {
        Stop();
        return;
    }
    if (impl_ && impl_->loaded) impl_->virtualEnd = Kit().ticks + ticks;
}

bool SoundX::IsLoaded() const { return impl_ && impl_->loaded; }
int SoundX::LengthTicks() const { return impl_ && impl_->loaded ? impl_->lengthTicks : 0; }
