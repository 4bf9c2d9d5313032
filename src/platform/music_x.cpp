// Music: one at a time, SDL_mixer on a device, tick counting without one.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio_device.h"
#include "platform/audio_length.h"
#include "platform/gamex.h"
#include "platform/kit_state.h"

// A null `music` means playback is only counted in ticks, or nothing is loaded; a non-null one
// means the mixer decides what is playing.
struct MusicX::Impl {
    bool loaded = false;
    int lengthTicks = 0;
    std::vector<uint8_t> data;  // the mixer streams from it
    Mix_Music* music = nullptr;

    int plays = 0;  // 0 = forever
    float volume = 1.0f;
    // Timing of the current play, in ticks that count only while not paused.
    int64_t startTick = 0;
    int64_t pausedTicks = 0;
    int64_t stopAt = -1;  // elapsed ticks at which a fade-out ends, -1 none
    // On a device: plays still to start after this one, and a volume fade.
    int repeatsLeft = 0;
    float fadeFrom = 1.0f, fadeTo = 1.0f;
    int fadeTicks = 0, fadeDone = 0;

    void ReleaseDevice();
};

namespace {

MusicX::Impl* gCurrent = nullptr;
bool gPaused = false;     // by the game
bool gSuspended = false;  // by the kit (window inactive)
// Meaningful only while Held() is true.
int64_t gPauseStart = 0;

// Raw pointers to each Impl from its first Load until its destructor, so ReleaseAllMusic can reach
// them. The destructor must erase its entry before deleting.
std::set<MusicX::Impl*>& LiveMusic() {
    static std::set<MusicX::Impl*> live;
    return live;
}

bool Held() { return gPaused || gSuspended; }

// The clock freezes at gPauseStart while held. Started at tick 100, held at 160 and resumed at
// 200, the music has pausedTicks 40, so at tick 220 it has run 220 - 100 - 40 = 80 ticks.
int64_t Elapsed(const MusicX::Impl& m) {
    int64_t now = Held() ? gPauseStart : Kit().ticks;
    return now - m.startTick - m.pausedTicks;
}

void SetHeld(bool paused, bool suspended) {
    bool wasHeld = Held();
    gPaused = paused;
    gSuspended = suspended;
    bool held = Held();
    // The two holds overlap: if the window goes inactive during a game pause, nothing changes
    // until both are lifted, and gPauseStart keeps the first moment.
    if (wasHeld == held) return;
    if (held) {
        gPauseStart = Kit().ticks;
        if (gCurrent && gCurrent->music) Mix_PauseMusic();
    } else {
        if (gCurrent) gCurrent->pausedTicks += Kit().ticks - gPauseStart;
        if (gCurrent && gCurrent->music) Mix_ResumeMusic();
    }
}

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Halting also ends a fade-out at once, which the mixer would otherwise wait
// for when the next music starts.
void StopCurrent() {
    if (audio::HasDevice()) Mix_HaltMusic();
    gCurrent = nullptr;
}

}  // namespace

void MusicX::Impl::ReleaseDevice() {
    // Stopping comes before freeing, so gCurrent never points at a music whose mixer handle is
    // gone.
    if (gCurrent == this) StopCurrent();
    if (music) Mix_FreeMusic(music);
    music = nullptr;
}

namespace audio {

void ReleaseAllMusic() {
    for (MusicX::Impl* m : LiveMusic()) {
        // The handle goes before the bytes it streams from. The objects stay registered and can be
        // loaded again.
        m->ReleaseDevice();
        m->data.clear();
        m->loaded = false;
        m->lengthTicks = 0;
    }
    gCurrent = nullptr;
    gPaused = gSuspended = false;
}

void TickMusic() {
    MusicX::Impl* m = gCurrent;
    if (!m || !m->music || Held()) return;
    if (m->fadeDone < m->fadeTicks) {
        ++m->fadeDone;
        // A straight line between the two volumes: from 1.0 to 0.5 over 60 ticks, tick 30 gives
        // 0.75.
        m->volume = m->fadeFrom + (m->fadeTo - m->fadeFrom) * m->fadeDone / m->fadeTicks;
        Mix_VolumeMusic(ToMixVolume(m->volume));
    }
    // The stopAt test keeps a finished fade-out from being taken for the end of a play and
    // starting the next repeat.
    if (!Mix_PlayingMusic() && m->stopAt < 0 && m->repeatsLeft > 0) {
        --m->repeatsLeft;
        Mix_PlayMusic(m->music, 0);
    }
}

void PauseCurrentMusic(bool pause) { SetHeld(pause, gSuspended); }
void SuspendMusic(bool suspend) { SetHeld(gPaused, suspend); }

}  // namespace audio

MusicX::~MusicX() {
    if (!impl_) return;
    impl_->ReleaseDevice();
    LiveMusic().erase(impl_);
    delete impl_;
}

bool MusicX::Load(const std::string& gameFile) {
    if (!impl_) {
        impl_ = new Impl;
        LiveMusic().insert(impl_);
    }
    impl_->ReleaseDevice();
    impl_->data.clear();
    impl_->loaded = false;
    impl_->lengthTicks = 0;

    int ticks = -1;
    if (!audio::HasDevice()) {
        if (!audio::VirtualLength(gameFile, "music", AudioLengthTicks, ticks)) return false;
    } else {
        std::vector<uint8_t> bytes;
        if (!audio::ReadGameFile(gameFile, "music", bytes)) return false;
        ticks = AudioLengthTicks(bytes);
        impl_->data = std::move(bytes);
        // SDL reads this memory in place, so `data` must stay unchanged until the music is freed.
        // The 1 passed below hands the stream to the mixer to close.
        SDL_RWops* rw = SDL_RWFromConstMem(impl_->data.data(), static_cast<int>(impl_->data.size()));
        impl_->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!impl_->music) {
            impl_->data.clear();
            audio::ReportBroken(gameFile, "music");
            return false;
        }
        // When the bytes give no length, the mixer's own is rounded up to ticks: 2.51 seconds is
        // 150.6, so 151. If it has none either, the length is 0 and loading still succeeds.
        if (ticks < 0) {
            double seconds = Mix_MusicDuration(impl_->music);
            ticks = seconds > 0 ? static_cast<int>(std::ceil(seconds * 60.0)) : 0;
        }
    }
    if (ticks < 0) {
        audio::ReportBroken(gameFile, "music");
        return false;
    }
    impl_->lengthTicks = ticks;
    impl_->loaded = true;
    return true;
}

void MusicX::Play(int plays, float volume, float fadeIn, float /*pan*/, float /*speed*/) {
    StopCurrent();  // one music at a time, even when this one is empty
    audio::PauseCurrentMusic(false);  // the game's pause held the old music only
    if (!impl_ || !impl_->loaded) return;
    Impl& m = *impl_;
    m.plays = std::max(0, plays);
    // NaN would pass through the clamp, so it is made silence first.
    m.volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    // The kit may still hold the music here. Suspended at 100, played at 130 and resumed at 150,
    // pausedTicks becomes 50, and only a start of 100 makes the elapsed time 0 at that point.
    m.startTick = Held() ? gPauseStart : Kit().ticks;
    m.pausedTicks = 0;
    m.stopAt = -1;
    m.fadeTicks = m.fadeDone = 0;
    gCurrent = &m;
    if (!m.music) return;
    // Finite plays are started one by one: the mixer's own loop count differs
    // between versions.
    m.repeatsLeft = m.plays > 1 ? m.plays - 1 : 0;
    Mix_VolumeMusic(ToMixVolume(m.volume));
    int ms = fadeIn > 0 ? static_cast<int>(fadeIn * 1000) : 0;
    Mix_FadeInMusic(m.music, m.plays == 0 ? -1 : 0, ms);
    if (Held()) Mix_PauseMusic();
}

void MusicX::Stop(float fadeSeconds) {
    if (!impl_ || gCurrent != impl_) return;
    // Written as a negation so that NaN also stops at once.
    if (!(fadeSeconds > 0)) {
        StopCurrent();
        return;
    }
    Impl& m = *impl_;
    // The small subtraction absorbs float noise: 0.1f * 60 is slightly above 6 and would otherwise
    // round up to 7 ticks.
    int64_t fadeEnd = Elapsed(m) + static_cast<int64_t>(std::ceil(fadeSeconds * 60.0 - 1e-6));
    // A second Stop can bring the end forward but not push it back.
    if (m.stopAt < 0 || fadeEnd < m.stopAt) m.stopAt = fadeEnd;
    m.repeatsLeft = 0;
    if (m.music) Mix_FadeOutMusic(static_cast<int>(fadeSeconds * 1000));
}

void MusicX::SetVolume(float volume, float fadeSeconds) {
    if (!impl_) return;
    Impl& m = *impl_;
    volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    int ticks = fadeSeconds > 0 ? static_cast<int>(std::ceil(fadeSeconds * 60.0)) : 0;
    if (ticks == 0 || !m.music) {
        m.volume = volume;
        m.fadeTicks = m.fadeDone = 0;
        // The mixer has one music volume, so a music that is not current only stores its value for
        // later.
        if (gCurrent == &m && m.music) Mix_VolumeMusic(ToMixVolume(volume));
        return;
    }
    // Starting from the present volume lets a new fade take over from an unfinished one without a
    // jump. Play cancels it.
    m.fadeFrom = m.volume;
    m.fadeTo = volume;
    m.fadeTicks = ticks;
    m.fadeDone = 0;
}

bool MusicX::IsPlaying() const {
    if (!impl_ || gCurrent != impl_ || !impl_->loaded) return false;
    const Impl& m = *impl_;
    // repeatsLeft covers the gap between the end of one play and the tick that starts the next.
    if (m.music) return Mix_PlayingMusic() || Mix_PausedMusic() || m.repeatsLeft > 0;
    int64_t elapsed = Elapsed(m);
    if (m.stopAt >= 0 && elapsed >= m.stopAt) return false;
    // Three plays of 120 ticks last until 360 have elapsed; a finite play of length 0 is over
    // immediately.
    return m.plays == 0 || elapsed < int64_t(m.plays) * m.lengthTicks;
}

bool MusicX::IsLoaded() const { return impl_ && impl_->loaded; }
int MusicX::LengthTicks() const { return impl_ && impl_->loaded ? impl_->lengthTicks : 0; }
