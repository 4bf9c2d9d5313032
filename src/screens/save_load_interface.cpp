/*
 * Runs a four-slot menu that either writes the caller's record to a slot file or copies a slot
 * into that record. The constructor reads the slots once; from then on the copies in memory are
 * what gets drawn and loaded, and a successful save refreshes its own copy. Open has to come
 * before Confirm can do anything, because it supplies the record, which is held by pointer and
 * must stay alive while the screen is in use. Update turns mouse, keyboard and pad input into a
 * new selection or a call to Confirm, whose code goes straight back to the caller.
 */
#include "screens/save_load_interface.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "screens/level_recording.h"

namespace {

float StartVolume(const SaveRecord* slots, float SaveRecord::*field) {
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
        const float v = slots[i].*field;
        if (v != 1.0f) {
            sum += v;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 1.0f;
}

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

constexpr int kTextSize = 24;
// Left, top, right, bottom. Update tests clicks against these same numbers written out, so a box
// moved here has to be moved there as well.
constexpr MenuBox kBackBox = {251, 671, 399, 749};
constexpr MenuBox kConfirmBox = {551, 671, 699, 749};

// Beside each slot, when it was saved: the slot's own 252 bytes stay as they are.
std::string WhenFile(int slot) { return names::SaveSlot(slot) + ".when"; }

bool Pressed(int key, int pad) { return GameX.IsKeyPressed(key) || GameX.IsPadPressed(pad); }

}  // namespace

SaveLoadInterface::SaveLoadInterface(ImageX* medals, ImageX* abilityIcons)
    : medals_(medals), abilityIcons_(abilityIcons) {
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) slots_[i].Load(i);
    background_.Load(names::kSaveScreen, 0);
    loadTitle_.Load(names::kLoadScreen, 0);
    highlight_.Load(names::kSlotHighlight, 1);
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
        // A missing or empty file leaves the time at -1, which DrawDetails takes as unknown. A
        // signed 64-bit number needs at most 20 characters, so 32 are enough.
        const std::optional<std::string> when = GameX.ReadUserFile(WhenFile(i), 32);
        if (when && !when->empty()) savedAt_[i] = std::strtoll(when->c_str(), nullptr, 10);
    }
    // The order gives the indices Draw looks up when hovering: 0 to 3 the slots, 4 Back (equal to
    // kBackItem), 5 the confirm button, which can be hovered but is never the selection.
    std::vector<MenuBox> boxes;
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) boxes.push_back({86, 121 + 100 * i, 884, 209 + 100 * i});
    boxes.push_back(kBackBox);
    boxes.push_back(kConfirmBox);
    focus_.SetBoxes(std::move(boxes));
    startMusicVolume_ = StartVolume(slots_, &SaveRecord::musicVolume);
    startEffectsVolume_ = StartVolume(slots_, &SaveRecord::effectsVolume);
}

void SaveLoadInterface::Open(bool saveMode, SaveRecord& record) {
    saveMode_ = saveMode;
    selection_ = 0;
    record_ = &record;
    failure_.clear();
    focus_.Reset();
}

int SaveLoadInterface::Confirm() {
    // Back is item 4, equal to kSlotCount, so confirming it stops here rather than indexing past
    // the slots. The null test covers a call before Open.
    if (record_ == nullptr || selection_ < 0 || selection_ >= SaveRecord::kSlotCount) return 0;
    if (saveMode_) {
        const SaveResult r = record_->Save(selection_);
        if (!r.ok) {
            // The slot keeps its old copy and the screen stays, so the player can try another slot.
            failure_ = "Saving failed: " + r.reason;
            std::fprintf(stderr, "%s\n", failure_.c_str());
            return 0;
        }
        // Save has just put the new percentage into the record, so this copy no longer counts as
        // empty and can be loaded without reading the file again.
        slots_[selection_] = *record_;
        failure_.clear();
        ReportMenuEvent(MenuEvent::Saved);
        ++saveCount_;
        lastSavedSlot_ = selection_;
        // Tested before SetReplaySlot names the new slot below. A failed move is only logged: the
        // game itself is already saved.
        if (ReplaySlot() < 0) {
            const std::string why = MoveUnsavedReplaysTo(selection_);
            if (!why.empty()) std::fprintf(stderr, "skivvle: the runs of the game were %s\n", why.c_str());
        }
        SetReplaySlot(selection_);
        savedAt_[selection_] = GameX.GetCalendarSeconds();
        GameX.WriteUserFile(WhenFile(selection_), std::to_string(savedAt_[selection_]));
        return ACTION_BACK;
    }
    // Refusing here keeps a default record from replacing the game in progress.
    if (slots_[selection_].IsEmpty()) {
        ReportMenuEvent(MenuEvent::Refused);
        return 0;
    }
    *record_ = slots_[selection_];
    SetReplaySlot(selection_);
    return ACTION_GAME_LOADED;
}

// Handles at most one action a tick, in the order mouse, confirm, back, movement; the first that
// applies returns.
int SaveLoadInterface::Update() {
    focus_.Update();  // hover only: the selection is the keyboard's focus here
    const bool keysLead = PointerHidden();
    // With the pointer hidden, a press of A is kept out of the mouse branch, so it confirms the
    // selection below instead of clicking wherever the hidden pointer happens to be.
    if (GameX.IsMouseClicked() && !(keysLead && GameX.IsPadPressed(PAD_A))) {
        const int x = GameX.GetMouseX();
        const int y = GameX.GetMouseY();
        if (Between(y, 671, 749)) {
            if (Between(x, 251, 399)) return ACTION_BACK;
            if (Between(x, 551, 699) && selection_ < kBackItem) return Confirm();
            return 0;
        }
        // A click on a slot only selects it; saving or loading takes the confirm button, Enter or
        // A. The strict limits match the boxes: slot 2 covers y 321 to 409, and a click in the gap
        // at y 415 changes nothing.
        for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
            if (y > 120 + 100 * i && y < 210 + 100 * i && Between(x, 86, 884)) selection_ = i;
        }
        return 0;
    }
    if (GameX.IsKeyPressed(KEY_ENTER) || (keysLead && GameX.IsPadPressed(PAD_A))) {
        ReportMenuEvent(MenuEvent::Activate);
        return selection_ == kBackItem ? ACTION_BACK : Confirm();
    }
    if (GameX.IsKeyPressed(KEY_ESCAPE)) {  // B counts as Escape
        ReportMenuEvent(MenuEvent::Back);
        return ACTION_BACK;
    }
    // Up and Down stop at the ends, so comparing with the old value avoids a Focus event when
    // nothing moved.
    const int before = selection_;
    if (Pressed(KEY_DOWN, PAD_DPAD_DOWN)) {
        if (selection_ < kBackItem) ++selection_;
    } else if (Pressed(KEY_UP, PAD_DPAD_UP)) {
        if (selection_ > 0) --selection_;
    } else if (GameX.IsKeyPressed(KEY_TAB)) {
        const bool shift = GameX.IsKeyDown(KEY_LSHIFT) || GameX.IsKeyDown(KEY_RSHIFT);
        // Tab wraps over the five items. Adding 4 modulo 5 steps back by one: from 3 it gives 2,
        // from 0 it gives 4.
        selection_ = (selection_ + (shift ? kBackItem : 1)) % (kBackItem + 1);
    } else {
        return 0;
    }
    HidePointerForKeys();
    if (selection_ != before) ReportMenuEvent(MenuEvent::Focus);
    return 0;
}

// On the slot's top line, right of the percent: where the game stands,
// how long it has been played and when it was saved.
void SaveLoadInterface::DrawDetails(int slot, int top) const {
    const SaveRecord& s = slots_[slot];
    // Clamped so the divisions below never print negative parts; 3725 seconds come out as 1:02:05.
    const int played = s.totalSeconds < 0 ? 0 : s.totalSeconds;
    char text[128];
    int n = std::snprintf(text, sizeof text, "World %d   Platinum %d   Played %d:%02d:%02d", s.worldIndex + 1,
                          s.medalCounts[3], played / 3600, played / 60 % 60, played % 60);
    // snprintf returns the length it wanted, which can exceed the buffer, so the date is appended
    // only when the first part fitted whole.
    if (savedAt_[slot] >= 0 && n > 0 && n < static_cast<int>(sizeof text)) {
        const std::time_t when = static_cast<std::time_t>(savedAt_[slot]);
        if (const std::tm* local = std::localtime(&when))
            std::strftime(text + n, sizeof text - n, "   %d %b %Y %H:%M", local);
    }
    // Subtracting the width puts the right edge at x 874 whatever the length of the text.
    GameX.DrawText(874 - GameX.TextWidth(text, 20), 122 + top, text, 20, 200, 225, 245);
}

void SaveLoadInterface::Draw() {
    GameX.DrawImage(&background_, 0, 0);
    if (!saveMode_) GameX.DrawImage(&loadTitle_, 410, 30);
    const int hovered = focus_.Hovered();
    if (hovered >= 0) DrawHoverGlow(focus_.Boxes()[static_cast<size_t>(hovered)]);
    if (PointerHidden() && selection_ == kBackItem) DrawFocusRing(kBackBox);

    // Text for the slots goes down first; the second loop then lays the highlight and pictures
    // over it.
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
        const SaveRecord& s = slots_[i];
        const int top = 100 * i;
        if (s.IsEmpty()) {
            GameX.DrawTextCentered(485, 170 + top, "EMPTY SLOT", kTextSize, 255, 255, 255);
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%#2.1f%c", static_cast<double>(s.percentComplete), '%');
        GameX.DrawText(85, 120 + top, text, kTextSize, 255, 255, 255);
        DrawDetails(i, top);
        for (int m = 0; m < 4; ++m) {
            // A platinum count of zero is not shown. The picture loop below uses the same test, so
            // number and medal appear together.
            if (m == 3 && s.medalCounts[3] <= 0) break;
            std::snprintf(text, sizeof text, "%i", s.medalCounts[m]);
            GameX.DrawText(135 + 100 * m, 170 + top, text, kTextSize, 255, 255, 255);
        }
    }

    for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
        const SaveRecord& s = slots_[i];
        const float top = 100.0f * i;
        if (i == selection_) {
            // Flags and scale are set again right before each picture that needs them, and nothing
            // here puts them back afterwards.
            GameX.SetDrawFlags(DRAW_BLEND_ADD);
            GameX.DrawImage(&highlight_, 79, 112 + top);
        }
        if (s.IsEmpty()) continue;
        for (int m = 0; m < 4; ++m) {
            if (m == 3 && s.medalCounts[3] <= 0) break;
            GameX.SetDrawScale(0.5f, 0.5f);
            GameX.DrawImage(&medals_[m], 85.0f + 100.0f * m, 155 + top);
        }
        // The float icon's picture leaves room on its left for a two-digit
        // platinum count at x 435.
        if (s.progress >= 1) {
            GameX.SetDrawScale(0.8f, 0.8f);
            GameX.DrawImage(&abilityIcons_[0], 450, 160 + top);
        }
        // Thresholds do not follow the icon order: progress 2 shows the pictures at x 450 and 650
        // and leaves 550 blank until progress 3.
        if (s.progress >= 3) GameX.DrawImage(&abilityIcons_[1], 550, 145 + top);
        if (s.progress >= 2) GameX.DrawImage(&abilityIcons_[2], 650, 145 + top);
        if (s.progress >= 4) GameX.DrawImage(&abilityIcons_[3], 750, 145 + top);
    }

    if (selection_ == kBackItem) {
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.SetDrawScale(0.6f, 0.6f);
        GameX.DrawImage(&medals_[3], 210, 710);
    }
    // The message stays up until a save succeeds or the screen is opened again.
    if (!failure_.empty()) GameX.DrawOutlinedTextCentered(512, 620, failure_, kTextSize, 255, 255, 255);
    DrawCursor();
}
