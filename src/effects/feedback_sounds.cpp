/*
 * Holds one loaded sound for each cue and plays it more quietly than the game's own. PlayCue() is
 * the way in for play and menus alike: it gets the shared set from Cues(), which loads it on first
 * use, and Play() limits how many cues sound together. Without shared resources a cue is dropped
 * silently.
 */
#include "effects/feedback_sounds.h"

#include <algorithm>
#include <cmath>

#include "common/audio.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"

namespace {

// Under the game's own sounds, which play at full volume.
constexpr float kMix = 0.6f;

}  // namespace

// Checks the number of names only; their order has to follow Cue, since the constructor pairs them
// by index.
static_assert(std::size(names::kFeedbackSounds) == static_cast<size_t>(Cue::Count));

FeedbackSounds::FeedbackSounds() {
    for (int i = 0; i < static_cast<int>(Cue::Count); ++i) {
        sounds_[i] = std::make_unique<SoundX>();
        sounds_[i]->Load(names::kFeedbackSounds[i]);
    }
}

FeedbackSounds::~FeedbackSounds() { StopAll(); }

void FeedbackSounds::Play(Cue cue, float volume, float pan, float speed) {
    SoundX& sound = *sounds_[static_cast<int>(cue)];
    // Written as a negation so that a NaN volume is turned away too.
    if (!sound.IsLoaded() || !(volume > 0.01f)) return;
    // Steps of 5 %: the mixer keeps a resampled copy for each speed it plays.
    speed = std::clamp(std::round(speed * 20.0f) / 20.0f, 0.5f, 2.0f);
    // A free voice, or nothing: the newest answer is the one to drop.
    const int64_t now = GameX.GetTickCount();
    int64_t* voice = std::min_element(std::begin(voiceEnds_), std::end(voiceEnds_));
    // A voice is busy until its reckoned end: 60 ticks of sound at speed 1.25 hold it for 48.
    if (*voice > now) return;
    *voice = now + std::max(1, static_cast<int>(std::ceil(sound.LengthTicks() / std::max(speed, 0.1f))));
    PlayEffect(sound, std::clamp(volume, 0.0f, 1.0f) * kMix, std::clamp(pan, -1.0f, 1.0f), speed);
}

void FeedbackSounds::StopAll() {
    for (auto& sound : sounds_)
        if (sound && sound->IsPlaying()) sound->Stop();
    // Clears the reckoned ends, or stopped cues would go on blocking new ones.
    std::fill(std::begin(voiceEnds_), std::end(voiceEnds_), 0);
}

FeedbackSounds* Cues() {
    SharedResources* shared = Shared();
    if (shared == nullptr) return nullptr;
    if (shared->cues == nullptr) {
        shared->cues = new FeedbackSounds();
        shared->partEnds.push_back([](SharedResources& s) {
            delete s.cues;
            s.cues = nullptr;
        });
    }
    return shared->cues;
}

void PlayCue(Cue cue, float volume, float pan, float speed) {
    if (FeedbackSounds* cues = Cues()) cues->Play(cue, volume, pan, speed);
}

void AnswerMenuEvent(MenuEvent event) {
    switch (event) {
        case MenuEvent::Hover:
        case MenuEvent::Focus: PlayCue(Cue::MenuHover, 0.6f); break;
        case MenuEvent::Activate: PlayCue(Cue::MenuClick); break;
        case MenuEvent::Back: PlayCue(Cue::MenuBack); break;
        case MenuEvent::KeyCaptured: PlayCue(Cue::KeySet); break;
        case MenuEvent::Saved: PlayCue(Cue::Saved); break;
        case MenuEvent::Refused: PlayCue(Cue::MenuBack, 0.5f, 0.0f, 0.8f); break;
    }
}
