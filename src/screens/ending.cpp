#include "screens/ending.h"

#include "common/action_codes.h"
#include "common/content_names.h"

Ending::Ending(bool special) : special_(special) {
    slide_.Load(special ? names::SpecialEndingSlide(1) : names::EndingSlide(1), 0);
}

int Ending::Update() { return GameX.IsAnyKeyPressed() || GameX.IsMouseClicked() ? ACTION_TITLE : 0; }

void Ending::Draw() {
    GameX.FillScreen(0, 0, 0);
    GameX.DrawImage(&slide_, 0, 0);
}
