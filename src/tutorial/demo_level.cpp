#include "tutorial/demo_level.h"

#include "common/action_codes.h"
#include "common/content_names.h"
#include "effects/snowfall.h"
#include "enemy/bear.h"
#include "player/player.h"
#include "screens/world_text.h"
#include "tutorial/tutorial_messages.h"

namespace {
constexpr int kBarHeight = 64;
// The result of a reached exit: the end screen shows no medal for it.
constexpr int kExitReached = 12;
}  // namespace

DemoLevel::DemoLevel(std::FILE* mapFile, int32_t* keyBindings, int number, ImageX* playerImages)
    : Level(mapFile, static_cast<int16_t>(number), keyBindings, playerImages, 1) {
    isTutorial = 1;
    messages_ = CreateTutorialMessages(number, keyBindings);
    barImage_ = new ImageX();
    barImage_->Load(names::kMessageBar, 0);
    fade = 1.0f;
    recordSeconds = 0;
}

DemoLevel::~DemoLevel() {
    messages_.reset();
    if (barImage_ != nullptr) {
        barImage_->Destroy();
        delete barImage_;
        barImage_ = nullptr;
    }
}

int DemoLevel::update() {
    int code = 0;
    if (loadingTick(code)) return code;
    if (menuOpen) return menuTick();
    if (result == 0) {
        playTick();
        return 0;
    }
    // The wait starts once a frame has captured the exit's screen, so that a
    // catch-up tick before that frame cannot cut it short.
    if (captureRequested) return 0;
    if (fade == 1.0f) fade = -300.0f;
    fade -= 1.0f;
    return fade < -500.0f ? ACTION_EXIT_BRONZE : 0;
}

void DemoLevel::playTick() {
    fade = 1.0f;
    UpdatePlayer(player);
    if (snow != nullptr) snow->Update(cameraX, cameraY);
    continueTriggeredTiles();
    updateCamera();
    elapsedTicks += 1.0f;

    Message* before = messages_->current;
    if (before != nullptr && player != nullptr) {
        messages_->current = before->Check(player->tileX, player->tileY, seconds());
        if (messages_->current != before) SubstituteKeyNames(messages_->keys, *messages_->current);
    }

    const int reached = checkExits();
    for (int i = 0; i < bearCount; ++i) {
        if (bears[i] != nullptr) UpdateBear(*bears[i]);
    }
    if (reached != 0) {
        result = kExitReached;
        fade = 1.0f;
        captureRequested = true;
    }
    // As in a normal level, an exit and Escape in one tick: the end wins.
    if (result == 0 && GameX.IsKeyPressed(menuKey)) {
        GameX.PauseMusic();
        fade = 1.0f;
        menuOpen = 1;
    }
}

void DemoLevel::draw() {
    Level::draw();
    if (loader != nullptr || isRefused()) return;
    const std::string& text = messages_->CurrentText();
    if (text.empty()) return;
    const int screenH = GameX.GetHeight();
    GameX.DrawImage(barImage_, 0, static_cast<float>(screenH - kBarHeight));
    const int size = FitTextSize(text, 32, GameX.GetWidth() - 35 - 10);
    GameX.DrawText(35, screenH - 46 + (32 - size) / 2, text, size, 200, 255, 255);
}
