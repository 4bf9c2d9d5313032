// The save-slot screen: four slots, saving the current record into one or
// loading one into it.
#pragma once

#include <string>

#include "platform/gamex.h"
#include "screens/menu_focus.h"
#include "screens/save_record.h"

class SaveLoadInterface {
public:
    static constexpr int kBackItem = 4;

    // Reads the four slot files; medals and icons are the shared pictures
    // (bronze..platinum; float, diamond tip, grapple, pogo).
    SaveLoadInterface(ImageX* medals, ImageX* abilityIcons);
    SaveLoadInterface(const SaveLoadInterface&) = delete;
    SaveLoadInterface& operator=(const SaveLoadInterface&) = delete;

    void Open(bool saveMode, SaveRecord& record);
    // One tick: 0, ACTION_BACK or ACTION_GAME_LOADED.
    int Update();
    void Draw();

    // Worked out once from the slots: the average of the slots' volumes that
    // differ from 1.0, or 1.0 when none does.
    float StartMusicVolume() const { return startMusicVolume_; }
    float StartEffectsVolume() const { return startEffectsVolume_; }

    const SaveRecord& Slot(int i) const { return slots_[i]; }
    int Selection() const { return selection_; }
    bool SaveMode() const { return saveMode_; }
    // Successful saves since the game started (the shell learns of each).
    int SaveCount() const { return saveCount_; }
    int LastSavedSlot() const { return lastSavedSlot_; }
    // When slot i was last saved (calendar seconds), or -1 when unknown.
    int64_t SavedAt(int i) const { return savedAt_[i]; }
    const MenuFocus& Focus() const { return focus_; }
    // The last failed save's message, "" when there is none to show.
    const std::string& Failure() const { return failure_; }

private:
    int Confirm();
    void DrawDetails(int slot, int top) const;

    SaveRecord slots_[SaveRecord::kSlotCount];
    bool saveMode_ = true;
    int selection_ = 0;
    SaveRecord* record_ = nullptr;
    float startMusicVolume_ = 1.0f;
    float startEffectsVolume_ = 1.0f;
    std::string failure_;
    int saveCount_ = 0;
    int lastSavedSlot_ = -1;
    int64_t savedAt_[SaveRecord::kSlotCount] = {-1, -1, -1, -1};
    MenuFocus focus_;  // hover; the selection is the keyboard's focus
    ImageX background_;
    ImageX loadTitle_;
    ImageX highlight_;
    ImageX* medals_;
    ImageX* abilityIcons_;
};
