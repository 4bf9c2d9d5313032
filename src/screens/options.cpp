#include "screens/options.h"

#include <algorithm>
#include <cmath>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "common/shared_resources.h"

namespace {

constexpr int kRowY[Options::kKeyRows] = {156, 191, 228, 264, 299, 335};
constexpr int kRowBinding[Options::kKeyRows] = {0, 1, 2, 6, 4, 3};
constexpr int kRowHeight = 27;

constexpr int kEffectsMin = 165, kEffectsMax = 400;
constexpr int kMusicMin = 615, kMusicMax = 848;
constexpr int kKnobStep = 11;
constexpr int kKnobBandTop = 517, kKnobBandBottom = 570;

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

Options::Options() {
    const SaveRecord defaults;
    std::copy(std::begin(defaults.keyBindings), std::end(defaults.keyBindings), keys_);
    panel_.Load(names::kOptionsPanel, 0);
    knob_.Load(names::kSliderKnob, 1);
    rowHighlight_.Load(names::kRowHighlight, 1);
    buttonHighlight_.LoadWithAlpha(names::kButtonHighlight, names::kButtonHighlightAlpha);
}

int Options::RowBinding(int row) { return kRowBinding[row]; }

void Options::Open(SaveRecord& record) {
    record_ = &record;
    std::copy(std::begin(record.keyBindings), std::end(record.keyBindings), keys_);
    effectsVolume_ = record.effectsVolume;
    musicVolume_ = record.musicVolume;
    effectsKnobX_ = kEffectsMin + static_cast<int>(std::lround(235.0 * effectsVolume_));
    musicKnobX_ = kMusicMin + static_cast<int>(std::lround(233.0 * musicVolume_));
    active_ = -1;
    for (int row = 0; row < kKeyRows; ++row) keyNames_[row] = GameX.GetKeyName(keys_[kRowBinding[row]]);
}

void Options::SetEffectsKnob(int x) {
    effectsKnobX_ = std::clamp(x, kEffectsMin, kEffectsMax);
    effectsVolume_ = static_cast<float>((effectsKnobX_ - kEffectsMin) / 235.0);
}

void Options::SetMusicKnob(int x) {
    musicKnobX_ = std::clamp(x, kMusicMin, kMusicMax);
    musicVolume_ = static_cast<float>((musicKnobX_ - kMusicMin) / 233.0);
}

void Options::Apply() {
    if (record_ == nullptr) return;
    std::copy(std::begin(keys_), std::end(keys_), record_->keyBindings);
    record_->SetRecordMusicVolume(musicVolume_);
    record_->effectsVolume = effectsVolume_;
    effectsVolume = effectsVolume_;
}

int Options::Keyboard() {
    if (GameX.IsKeyPressed(KEY_DOWN)) {
        cursor_ = std::min(cursor_ + 1, kApplyButton);
    } else if (GameX.IsKeyPressed(KEY_UP)) {
        cursor_ = std::max(cursor_ - 1, 0);
    } else if (GameX.IsKeyPressed(KEY_ENTER)) {
        if (cursor_ == kApplyButton) {
            Apply();
            return ACTION_BACK;
        }
        if (cursor_ == kLeaveButton) return ACTION_BACK;
        active_ = cursor_;
        GameX.ClearKeyBuffer();
    } else if (GameX.IsKeyPressed(KEY_LEFT)) {
        if (cursor_ == kMusicKnob) SetMusicKnob(musicKnobX_ > kMusicMin + kKnobStep ? musicKnobX_ - kKnobStep : kMusicMin);
        if (cursor_ == kEffectsKnob)
            SetEffectsKnob(effectsKnobX_ > kEffectsMin + kKnobStep ? effectsKnobX_ - kKnobStep : kEffectsMin);
    } else if (GameX.IsKeyPressed(KEY_RIGHT)) {
        if (cursor_ == kMusicKnob) SetMusicKnob(musicKnobX_ < kMusicMax - kKnobStep ? musicKnobX_ + kKnobStep : kMusicMax);
        if (cursor_ == kEffectsKnob)
            SetEffectsKnob(effectsKnobX_ < kEffectsMax - kKnobStep ? effectsKnobX_ + kKnobStep : kEffectsMax);
    }
    return 0;
}

int Options::Update() {
    const int x = GameX.GetMouseX();
    const int y = GameX.GetMouseY();
    if (active_ == -1) {
        if (!GameX.IsMouseClicked()) return Keyboard();
        if (Between(y, 157, 361) && Between(x, 788, 806)) {
            for (int row = 0; row < kKeyRows; ++row) {
                if (y > kRowY[row] && y < kRowY[row] + kRowHeight) {
                    active_ = row;
                    cursor_ = row;
                    GameX.ClearKeyBuffer();
                    break;
                }
            }
        } else if (Between(y, kKnobBandTop, kKnobBandBottom)) {
            if (Between(x, kEffectsMin, kEffectsMax)) active_ = cursor_ = kEffectsKnob;
            else if (Between(x, kMusicMin, kMusicMax)) active_ = cursor_ = kMusicKnob;
        } else if (Between(y, 621, 668)) {
            if (Between(x, 146, 421)) return ACTION_BACK;
            if (Between(x, 601, 875)) {
                Apply();
                return ACTION_BACK;
            }
        }
        return 0;
    }
    if (active_ == kEffectsKnob || active_ == kMusicKnob) {
        if (!GameX.IsMouseDown()) {
            active_ = -1;
        } else if (Between(y, kKnobBandTop, kKnobBandBottom)) {
            if (active_ == kEffectsKnob) SetEffectsKnob(x);
            else SetMusicKnob(x);
        }
        return 0;
    }
    const int key = GameX.GetBufferedKey();
    if (key != 0) {
        const int binding = kRowBinding[active_];
        keys_[binding] = key;
        keyNames_[active_] = GameX.GetKeyName(key);
        active_ = -1;
    }
    return 0;
}

void Options::Draw() {
    GameX.DrawImage(&panel_, 112, 84);
    for (int row = 0; row < kKeyRows; ++row) {
        if (row != active_) GameX.DrawText(811, kRowY[row], keyNames_[row], 24, 255, 255, 255);
    }
    if (cursor_ < kKeyRows) GameX.DrawImage(&rowHighlight_, 787, static_cast<float>(kRowY[cursor_]));
    else if (cursor_ == kLeaveButton) GameX.DrawImage(&buttonHighlight_, 145, 620);
    else if (cursor_ == kApplyButton) GameX.DrawImage(&buttonHighlight_, 600, 620);
    GameX.DrawImage(&knob_, static_cast<float>(effectsKnobX_), 516);
    GameX.DrawImage(&knob_, static_cast<float>(musicKnobX_), 516);
    DrawCursor();
}
