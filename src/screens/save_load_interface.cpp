#include "screens/save_load_interface.h"

#include <cstdio>

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"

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

}  // namespace

SaveLoadInterface::SaveLoadInterface(ImageX* medals, ImageX* abilityIcons)
    : medals_(medals), abilityIcons_(abilityIcons) {
    for (int i = 0; i < SaveRecord::kSlotCount; ++i) slots_[i].Load(i);
    background_.Load(names::kSaveScreen, 0);
    loadTitle_.Load(names::kLoadScreen, 0);
    highlight_.Load(names::kSlotHighlight, 1);
    startMusicVolume_ = StartVolume(slots_, &SaveRecord::musicVolume);
    startEffectsVolume_ = StartVolume(slots_, &SaveRecord::effectsVolume);
}

void SaveLoadInterface::Open(bool saveMode, SaveRecord& record) {
    saveMode_ = saveMode;
    selection_ = 0;
    record_ = &record;
    failure_.clear();
}

int SaveLoadInterface::Confirm() {
    if (record_ == nullptr || selection_ < 0 || selection_ >= SaveRecord::kSlotCount) return 0;
    if (saveMode_) {
        const SaveResult r = record_->Save(selection_);
        if (!r.ok) {
            // The slot keeps its old copy and the screen stays, so the player can try another slot.
            failure_ = "Saving failed: " + r.reason;
            std::fprintf(stderr, "%s\n", failure_.c_str());
            return 0;
        }
        slots_[selection_] = *record_;
        failure_.clear();
        ReportMenuEvent(MenuEvent::Saved);
        ++saveCount_;
        return ACTION_BACK;
    }
    if (slots_[selection_].IsEmpty()) return 0;
    *record_ = slots_[selection_];
    return ACTION_GAME_LOADED;
}

int SaveLoadInterface::Update() {
    if (GameX.IsMouseClicked()) {
        const int x = GameX.GetMouseX();
        const int y = GameX.GetMouseY();
        if (Between(y, 671, 749)) {
            if (Between(x, 251, 399)) return ACTION_BACK;
            if (Between(x, 551, 699) && selection_ < kBackItem) return Confirm();
            return 0;
        }
        for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
            if (y > 120 + 100 * i && y < 210 + 100 * i && Between(x, 86, 884)) selection_ = i;
        }
        return 0;
    }
    if (GameX.IsKeyPressed(KEY_ENTER)) return selection_ == kBackItem ? ACTION_BACK : Confirm();
    if (GameX.IsKeyPressed(KEY_DOWN)) {
        if (selection_ < kBackItem) ++selection_;
    } else if (GameX.IsKeyPressed(KEY_UP)) {
        if (selection_ > 0) --selection_;
    }
    return 0;
}

void SaveLoadInterface::Draw() {
    GameX.DrawImage(&background_, 0, 0);
    if (!saveMode_) GameX.DrawImage(&loadTitle_, 410, 30);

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
        for (int m = 0; m < 4; ++m) {
            if (m == 3 && s.medalCounts[3] <= 0) break;
            std::snprintf(text, sizeof text, "%i", s.medalCounts[m]);
            GameX.DrawText(135 + 100 * m, 170 + top, text, kTextSize, 255, 255, 255);
        }
    }

    for (int i = 0; i < SaveRecord::kSlotCount; ++i) {
        const SaveRecord& s = slots_[i];
        const float top = 100.0f * i;
        if (i == selection_) {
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
        if (s.progress >= 3) GameX.DrawImage(&abilityIcons_[1], 550, 145 + top);
        if (s.progress >= 2) GameX.DrawImage(&abilityIcons_[2], 650, 145 + top);
        if (s.progress >= 4) GameX.DrawImage(&abilityIcons_[3], 750, 145 + top);
    }

    if (selection_ == kBackItem) {
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.SetDrawScale(0.6f, 0.6f);
        GameX.DrawImage(&medals_[3], 210, 710);
    }
    if (!failure_.empty()) GameX.DrawOutlinedTextCentered(512, 620, failure_, kTextSize, 255, 255, 255);
    DrawCursor();
}
