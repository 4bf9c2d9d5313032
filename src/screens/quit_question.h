// The question before progress would be lost: "Save", "Quit" or "Cancel",
// drawn over the screen it interrupts.
#pragma once

#include "screens/menu_focus.h"

class QuitQuestion {
public:
    enum class Answer { None, Save, Quit, Cancel };

    QuitQuestion();
    void Open();
    // One tick: a click, or the arrows / Tab and Enter, or Escape for Cancel.
    Answer Update();
    void Draw() const;
    const MenuFocus& Focus() const { return focus_; }

    static MenuBox ButtonBox(int i);  // 0 Save, 1 Quit, 2 Cancel

private:
    MenuFocus focus_;
};
