/*
 * Edits six key bindings and two volumes on a working copy that reaches the save record only
 * through Apply. Rows, knobs and buttons share one numbering, 0 to 10, used by cursor_, active_
 * and the index of a box in focus_. While active_ is -1, Update hands the tick to Click or
 * Keyboard; otherwise active_ names the knob being dragged or the row waiting for a key, and the
 * menu takes no other input. Draw reads the same state. Open has to come before Apply, since Apply
 * writes to the record that Open was given.
 */
#include "screens/options.h"

#include <algorithm>
#include <cmath>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "common/key_slots.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"

namespace {

constexpr int kRowY[Options::kKeyRows] = {156, 191, 228, 264, 299, 335};
// The screen's rows, top to bottom, and the binding each sets (the grapple
// has no row: it is thrown with the jump key).
constexpr int kRowBinding[Options::kKeyRows] = {KEY_SLOT_LEFT,   KEY_SLOT_RIGHT, KEY_SLOT_JUMP,
                                                KEY_SLOT_ATTACK, KEY_SLOT_FLOAT, KEY_SLOT_POGO};
// A row's box runs from kRowY + 1 to kRowY + 26, so the first is 157 to 182 and the second starts
// at 192; a click between them picks no row.
constexpr int kRowHeight = 27;

// Where a knob's left edge may stand. The widths of these ranges, 235 and 233, are written out
// again in Open, SetEffectsKnob and SetMusicKnob, so a track that changes length needs new numbers
// there too.
constexpr int kEffectsMin = 165, kEffectsMax = 400;
constexpr int kMusicMin = 615, kMusicMax = 848;
constexpr int kKnobStep = 11;
constexpr int kKnobBandTop = 517, kKnobBandBottom = 570;

constexpr int kKnobY = 516;
constexpr int kKeyNameX = 811, kRowRight = 975;
// In the free space under the key rows, right of the hint.
constexpr MenuBox kExtrasBox = {760, 404, 940, 446};
// Click tests these two buttons against the same numbers written as literals, so a button that
// moves has to be changed in both places.
constexpr MenuBox kLeaveBox = {146, 621, 421, 668};
constexpr MenuBox kApplyBox = {601, 621, 875, 668};

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool Pressed(int key, int pad) { return GameX.IsKeyPressed(key) || GameX.IsPadPressed(pad); }

}  // namespace

Options::Options() {
    // keys_ has no initial value of its own; a new record's bindings fill it until Open copies
    // real ones.
    const SaveRecord defaults;
    std::copy(std::begin(defaults.keyBindings), std::end(defaults.keyBindings), keys_);
    panel_.LoadWithAlpha(names::kOptionsPanel, names::kOptionsPanelAlpha);
    knob_.Load(names::kSliderKnob, 1);
    rowHighlight_.Load(names::kRowHighlight, 1);
    buttonHighlight_.LoadWithAlpha(names::kButtonHighlight, names::kButtonHighlightAlpha);
    std::vector<MenuBox> boxes;  // in item order, so a box's index is its item
    for (int row = 0; row < kKeyRows; ++row) boxes.push_back({788, kRowY[row] + 1, kRowRight, kRowY[row] + kRowHeight - 1});
    boxes.push_back({kEffectsMin, kKnobBandTop, kEffectsMax, kKnobBandBottom});
    boxes.push_back({kMusicMin, kKnobBandTop, kMusicMax, kKnobBandBottom});
    boxes.push_back(kLeaveBox);
    boxes.push_back(kApplyBox);
    boxes.push_back(kExtrasBox);
    focus_.SetBoxes(std::move(boxes));
}

bool Options::SharesKey(int row) const {
    for (int other = 0; other < kKeyRows; ++other)
        if (other != row && keys_[kRowBinding[other]] == keys_[kRowBinding[row]]) return true;
    return false;
}

int Options::RowBinding(int row) { return kRowBinding[row]; }

// Keeps a pointer to the record, which must outlive its use by Apply. The cursor stays where it
// was; a drag or a row left waiting is dropped.
void Options::Open(SaveRecord& record) {
    record_ = &record;
    std::copy(std::begin(record.keyBindings), std::end(record.keyBindings), keys_);
    effectsVolume_ = record.effectsVolume;
    musicVolume_ = record.musicVolume;
    // A volume of 0.5 gives lround(117.5) = 118, so the knob stands at 283. The volume itself is
    // left as stored, so that applying without touching the knob changes nothing by rounding.
    effectsKnobX_ = kEffectsMin + static_cast<int>(std::lround(235.0 * effectsVolume_));
    musicKnobX_ = kMusicMin + static_cast<int>(std::lround(233.0 * musicVolume_));
    active_ = -1;
    focus_.Reset();
    for (int row = 0; row < kKeyRows; ++row) keyNames_[row] = GameX.GetKeyName(keys_[kRowBinding[row]]);
}

// Takes the volume from the clamped position, so it stays between 0 and 1 and agrees with the
// picture: x = 283 gives 118 / 235, about 0.502.
void Options::SetEffectsKnob(int x) {
    effectsKnobX_ = std::clamp(x, kEffectsMin, kEffectsMax);
    effectsVolume_ = static_cast<float>((effectsKnobX_ - kEffectsMin) / 235.0);
}

void Options::SetMusicKnob(int x) {
    musicKnobX_ = std::clamp(x, kMusicMin, kMusicMax);
    musicVolume_ = static_cast<float>((musicKnobX_ - kMusicMin) / 233.0);
}

// Moving a knob changes the working copy alone; here the effects volume goes to the record and to
// SetEffectsVolume as well.
void Options::Apply() {
    if (record_ == nullptr) return;
    std::copy(std::begin(keys_), std::end(keys_), record_->keyBindings);
    record_->SetRecordMusicVolume(musicVolume_);
    record_->effectsVolume = effectsVolume_;
    SetEffectsVolume(effectsVolume_);
}

int Options::Keyboard() {
    const bool shift = GameX.IsKeyDown(KEY_LSHIFT) || GameX.IsKeyDown(KEY_RSHIFT);
    const int before = cursor_;
    if (Pressed(KEY_DOWN, PAD_DPAD_DOWN)) {
        // From the extras button (10) this gives min(11, 9), so Down lands on the apply button.
        cursor_ = std::min(cursor_ + 1, kApplyButton);
    } else if (Pressed(KEY_UP, PAD_DPAD_UP)) {
        cursor_ = std::max(cursor_ - 1, 0);
    } else if (GameX.IsKeyPressed(KEY_TAB)) {
        // Adding 10 modulo 11 is one step back: from 3 it gives 2, from 0 it wraps to 10.
        cursor_ = (cursor_ + (shift ? kExtrasButton : 1)) % (kExtrasButton + 1);
    } else if (GameX.IsKeyPressed(KEY_ENTER) || (PointerHidden() && GameX.IsPadPressed(PAD_A))) {
        ReportMenuEvent(MenuEvent::Activate);
        if (cursor_ == kApplyButton) {
            Apply();
            return ACTION_BACK;
        }
        if (cursor_ == kLeaveButton) return ACTION_BACK;
        if (cursor_ == kExtrasButton) return ACTION_EXTRAS;
        // On a key row this starts the wait for a key. On a knob, Update lets go again at the next
        // tick unless the mouse button is down.
        active_ = cursor_;
        // Otherwise the Enter that chose the row could be read as its new key.
        GameX.ClearKeyBuffer();
    } else if (GameX.IsKeyPressed(KEY_ESCAPE)) {
        // Escape (or B) is the left-hand button when no row waits for a key.
        ReportMenuEvent(MenuEvent::Back);
        return ACTION_BACK;
    } else if (Pressed(KEY_LEFT, PAD_DPAD_LEFT)) {
        if (cursor_ == kMusicKnob) SetMusicKnob(musicKnobX_ > kMusicMin + kKnobStep ? musicKnobX_ - kKnobStep : kMusicMin);
        if (cursor_ == kEffectsKnob)
            SetEffectsKnob(effectsKnobX_ > kEffectsMin + kKnobStep ? effectsKnobX_ - kKnobStep : kEffectsMin);
    } else if (Pressed(KEY_RIGHT, PAD_DPAD_RIGHT)) {
        if (cursor_ == kMusicKnob) SetMusicKnob(musicKnobX_ < kMusicMax - kKnobStep ? musicKnobX_ + kKnobStep : kMusicMax);
        if (cursor_ == kEffectsKnob)
            SetEffectsKnob(effectsKnobX_ < kEffectsMax - kKnobStep ? effectsKnobX_ + kKnobStep : kEffectsMax);
    } else {
        return 0;
    }
    HidePointerForKeys();
    if (cursor_ != before) ReportMenuEvent(MenuEvent::Focus);
    return 0;
}

// A knob is taken by its picture wherever it stands (also past the track's
// end at full volume) and keeps its place under the pointer; a click on the
// track puts it there.
void Options::Grab(int knob, int x) {
    active_ = cursor_ = knob;
    const int knobX = knob == kEffectsKnob ? effectsKnobX_ : musicKnobX_;
    // With the knob at 300, a click at 308 on its picture stores 8, and dragging to 320 then sets
    // 312 rather than jumping to the pointer.
    if (x >= knobX && x < knobX + std::max(1, knob_.GetWidth())) {
        grabOffset_ = x - knobX;
        return;
    }
    grabOffset_ = 0;
    if (knob == kEffectsKnob) SetEffectsKnob(x);
    else SetMusicKnob(x);
}

int Options::Click(int x, int y) {
    // Only what a click reaches makes a sound.
    if (focus_.BoxAt(x, y) >= 0) ReportMenuEvent(MenuEvent::Activate);
    if (Between(y, 157, 361) && Between(x, 788, kRowRight)) {
        // The small boxes, and the key names beside them.
        for (int row = 0; row < kKeyRows; ++row) {
            if (y > kRowY[row] && y < kRowY[row] + kRowHeight) {
                active_ = row;
                cursor_ = row;
                GameX.ClearKeyBuffer();
                break;
            }
        }
    } else if (Between(y, kKnobBandTop, kKnobBandBottom)) {
        const int knobW = std::max(1, knob_.GetWidth());
        // A knob at the end of its track sticks out past it by its width, so the right limit
        // follows the picture.
        if (Between(x, kEffectsMin, std::max(kEffectsMax, effectsKnobX_ + knobW - 1))) Grab(kEffectsKnob, x);
        else if (Between(x, kMusicMin, std::max(kMusicMax, musicKnobX_ + knobW - 1))) Grab(kMusicKnob, x);
    } else if (Between(y, 621, 668)) {
        if (Between(x, 146, 421)) return ACTION_BACK;
        if (Between(x, 601, 875)) {
            Apply();
            return ACTION_BACK;
        }
    } else if (kExtrasBox.Contains(x, y)) {
        cursor_ = kExtrasButton;
        return ACTION_EXTRAS;
    }
    return 0;
}

int Options::Update() {
    const int x = GameX.GetMouseX();
    const int y = GameX.GetMouseY();
    if (active_ == -1) {
        focus_.Update();  // hover only: the cursor is the keyboard's focus here
        // A press of A while the keys lead is Enter, not a click where the hidden pointer rests.
        if (!GameX.IsMouseClicked() || (PointerHidden() && GameX.IsPadPressed(PAD_A))) return Keyboard();
        return Click(x, y);
    }
    if (active_ == kEffectsKnob || active_ == kMusicKnob) {
        if (!GameX.IsMouseDown()) {
            active_ = -1;
        } else if (Between(y, kKnobBandTop, kKnobBandBottom)) {
            if (active_ == kEffectsKnob) SetEffectsKnob(x - grabOffset_);
            else SetMusicKnob(x - grabOffset_);
        }
        return 0;
    }
    // 0 means that no key has come yet, and the row goes on waiting. Keyboard does not run
    // meanwhile, so Escape does not leave the screen here.
    const int key = GameX.GetBufferedKey();
    if (key != 0) {
        // active_ is a row, 0 to 5, by now: knobs returned above and the buttons never become
        // active.
        const int binding = kRowBinding[active_];
        keys_[binding] = key;
        keyNames_[active_] = GameX.GetKeyName(key);
        active_ = -1;
        ReportMenuEvent(MenuEvent::KeyCaptured);
    }
    return 0;
}

void Options::Draw() {
    GameX.DrawImage(&panel_, 112, 84);
    const int hovered = active_ == -1 ? focus_.Hovered() : -1;
    if (hovered >= 0 && hovered != kExtrasButton && hovered != kEffectsKnob && hovered != kMusicKnob)
        DrawHoverGlow(focus_.Boxes()[static_cast<size_t>(hovered)]);
    bool clash = false;
    for (int row = 0; row < kKeyRows; ++row) {
        if (row == active_) {
            GameX.DrawText(kKeyNameX, kRowY[row], "Press a key", 24, 255, 214, 90);
            continue;
        }
        // A key that two rows share is allowed; it is shown in orange so the player sees it.
        const bool shared = SharesKey(row);
        clash = clash || shared;
        if (shared) GameX.DrawText(kKeyNameX, kRowY[row], keyNames_[row], 24, 255, 160, 70);
        else GameX.DrawText(kKeyNameX, kRowY[row], keyNames_[row], 24, 255, 255, 255);
    }
    if (clash) GameX.DrawText(199, 404, "Orange: one key for several controls", 20, 255, 160, 70);
    if (cursor_ < kKeyRows) GameX.DrawImage(&rowHighlight_, 787, static_cast<float>(kRowY[cursor_]));
    else if (cursor_ == kLeaveButton) GameX.DrawImage(&buttonHighlight_, 145, 620);
    else if (cursor_ == kApplyButton) GameX.DrawImage(&buttonHighlight_, 600, 620);
    DrawPlateButton(kExtrasBox, "Extras", hovered == kExtrasButton || cursor_ == kExtrasButton);
    if (cursor_ == kExtrasButton) DrawFocusRing(kExtrasBox);
    const int knobW = knob_.GetWidth(), knobH = knob_.GetHeight();
    for (int knob : {kEffectsKnob, kMusicKnob}) {
        const int kx = knob == kEffectsKnob ? effectsKnobX_ : musicKnobX_;
        if (knob == hovered || knob == active_) GameX.FillRect(kx - 2, kKnobY - 2, kx + knobW + 2, kKnobY + knobH + 2, 255, 255, 255, 70);
        GameX.DrawImage(&knob_, static_cast<float>(kx), kKnobY);
        // The knob's place changes, so the ring follows its picture and not its box in focus_,
        // which covers the whole track.
        if (knob == cursor_ && PointerHidden()) DrawFocusRing({kx, kKnobY, kx + knobW - 1, kKnobY + knobH - 1});
    }
    DrawCursor();
}
