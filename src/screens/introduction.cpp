#include "screens/introduction.h"

#include "common/action_codes.h"
#include "common/content_names.h"

Introduction::Introduction() { slide_.Load(names::IntroSlide(0), 0); }

int Introduction::Update() {
    return GameX.IsAnyKeyPressed() || GameX.IsMouseClicked() ? ACTION_INTRO_DONE : 0;
}

void Introduction::Draw() {
    GameX.FillScreen(0, 0, 0);
    GameX.DrawImage(&slide_, 0, 0);
}
