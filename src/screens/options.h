// The options screen: rebinds six controls and sets the two volumes on a
// working copy of the current record's settings.
#pragma once

#include <string>

#include "platform/gamex.h"
#include "screens/menu_focus.h"
#include "screens/save_record.h"

class Options {
public:
    static constexpr int kKeyRows = 6;
    static constexpr int kEffectsKnob = 6;
    static constexpr int kMusicKnob = 7;
    static constexpr int kLeaveButton = 8;
    static constexpr int kApplyButton = 9;
    // Reached with Tab (Down stops at the apply button) or a click.
    static constexpr int kExtrasButton = 10;

    Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // Takes a fresh working copy of the record's keys and volumes.
    void Open(SaveRecord& record);
    // One tick: 0, ACTION_BACK or ACTION_EXTRAS.
    int Update();
    void Draw();
    // Writes the working copy into the record and the game's volumes.
    void Apply();

    int Key(int binding) const { return keys_[binding]; }
    float EffectsVolume() const { return effectsVolume_; }
    float MusicVolume() const { return musicVolume_; }
    int EffectsKnobX() const { return effectsKnobX_; }
    int MusicKnobX() const { return musicKnobX_; }
    int Cursor() const { return cursor_; }
    int Active() const { return active_; }
    const std::string& KeyName(int row) const { return keyNames_[row]; }
    // Whether key row `row` shares its key with another row (shown, allowed).
    bool SharesKey(int row) const;
    const MenuFocus& Focus() const { return focus_; }

    // The key binding that key row `row` edits (the grapple key has no row).
    static int RowBinding(int row);

private:
    void SetEffectsKnob(int x);
    void SetMusicKnob(int x);
    int Keyboard();
    int Click(int x, int y);
    void Grab(int knob, int x);

    SaveRecord* record_ = nullptr;
    int keys_[7];
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int effectsKnobX_ = 400;
    int musicKnobX_ = 848;
    int cursor_ = 0;
    int active_ = -1;
    int grabOffset_ = 0;  // a knob held by its picture keeps where it was taken
    std::string keyNames_[kKeyRows];
    ImageX panel_;
    ImageX knob_;
    ImageX rowHighlight_;
    ImageX buttonHighlight_;
    MenuFocus focus_;  // hover; the cursor above is the keyboard's focus
};
