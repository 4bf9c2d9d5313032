// The sounds that answer the player's actions. Each plays at the effects
// volume, below the game's own sounds, and only a few at a time, so that they
// never take the mixer's channels from the sounds the game waits on.
#pragma once

#include <memory>

#include "platform/gamex.h"

enum class Cue {
    Jump, Land, WallKick, SlideStart, StepSnow, StepIce, StepRock, FloatClose, PogoSpring, GrappleHook,
    BearStep, BearRoar, CountBeep, CountGo, MenuHover, MenuClick, MenuBack, KeySet, Saved, ShopBuy, MapStep,
    Count
};

class FeedbackSounds {
public:
    // Loads every cue; a missing file stays silent.
    FeedbackSounds();
    ~FeedbackSounds();
    FeedbackSounds(const FeedbackSounds&) = delete;
    FeedbackSounds& operator=(const FeedbackSounds&) = delete;

    // volume 0..1 before the effects volume, pan -1..1, speed 1 = as made.
    void Play(Cue cue, float volume = 1.0f, float pan = 0.0f, float speed = 1.0f);
    void StopAll();

private:
    static constexpr int kVoices = 8;
    std::unique_ptr<SoundX> sounds_[static_cast<int>(Cue::Count)];
    int64_t voiceEnds_[kVoices] = {};  // kit ticks
};

// The one set, kept with the shared resources (loaded on first use, gone
// with them); null before the shared resources exist.
FeedbackSounds* Cues();
// Plays a cue of the shared set, if there is one.
void PlayCue(Cue cue, float volume = 1.0f, float pan = 0.0f, float speed = 1.0f);

enum class MenuEvent;
// The menus' sounds: the shell makes this the listener of the menu events.
void AnswerMenuEvent(MenuEvent event);
