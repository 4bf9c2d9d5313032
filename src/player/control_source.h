// Where the penguin's keys and buttons are read in a tick: the kit's keyboard
// and controller, or, while a replay is watched, the replay's own input.
#pragma once

#include "platform/gamex.h"
#include "platform/input_state.h"

struct ControlSource {
    const InputState* replay = nullptr;  // null: the kit's input

    bool KeyDown(int key) const { return replay ? replay->IsKeyDown(key) : GameX.IsKeyDown(key); }
    bool KeyPressed(int key) const { return replay ? replay->IsKeyPressed(key) : GameX.IsKeyPressed(key); }
    bool PadDown(int button) const { return replay ? replay->IsPadDown(button) : GameX.IsPadDown(button); }
    bool PadPressed(int button) const { return replay ? replay->IsPadPressed(button) : GameX.IsPadPressed(button); }
    bool MouseClicked() const { return replay ? replay->IsMouseClicked() : GameX.IsMouseClicked(); }
};
