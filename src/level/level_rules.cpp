// The level's tick: loading, count-down, pause menu, play, exits and medals,
// and the end-of-level sequence.
#include <algorithm>

#include "common/game_context.h"
#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "common/pause_menu.h"
#include "common/shared_resources.h"
#include "effects/snowfall.h"
#include "level/level.h"
#include "level/level_loader.h"
#include "enemy/bear.h"
#include "player/player.h"

namespace {

// A refused map waits this long for a key before going back to the map.
constexpr int kRefusalTicks = 5 * 60;

}  // namespace

bool Level::loadingTick(int& code) {
    code = 0;
    if (isRefused()) {
        code = refusedTick();
        return true;
    }
    if (loader == nullptr) return false;
    if (loader->step == LevelLoader::kSteps) {
        loader.reset();
    } else {
        loader->runStep();
    }
    return true;
}

int Level::update() {
    int code = 0;
    if (loadingTick(code)) return code;
    if (countdown > 0) {
        if (isTutorial) countdown = 0;
        countdown -= 1.0f / 60.0f;
    }
    if (countdown >= 1.0f) return 0;
    if (menuOpen) return menuTick();
    if (endPhase == EndPhase::Playing) {
        playTick(code);
        return code;
    }
    return endTick();
}

bool Level::playerAt(const int16_t exit[2]) const {
    if (player == nullptr) return false;
    const float px = player->x();
    const float py = player->y();
    return px + 0.1f >= exit[0] && py + 0.1f >= exit[1] && px + player->width <= exit[0] + 1.1f &&
           py + player->height <= exit[1] + 1.1f;
}

int Level::checkExits() const {
    if (hasMedalExits) {
        const int bronze = playerAt(exits[0]) ? ACTION_EXIT_BRONZE : 0;
        if (timeLimit < seconds()) return bronze;
        if (playerAt(exits[3])) return ACTION_EXIT_PLATINUM;
        if (playerAt(exits[2])) return ACTION_EXIT_GOLD;
        if (playerAt(exits[1])) return ACTION_EXIT_SILVER;
        return bronze;
    }
    if (!playerAt(exits[0])) return 0;
    const int s = seconds();
    if (s <= platinumSeconds) return ACTION_EXIT_PLATINUM;
    if (s <= goldSeconds) return ACTION_EXIT_GOLD;
    if (s <= silverSeconds) return ACTION_EXIT_SILVER;
    return ACTION_EXIT_BRONZE;
}

void Level::continueTriggeredTiles() {
    if (player == nullptr || tiles.empty()) return;
    const int px = player->tileX;
    const int py = player->tileY;
    const int x1 = std::min(width, px + 11);
    const int y1 = std::min(height, py + 11);
    const int y0 = std::max(0, py - 10);
    if (!anyGoing(tiles.data(), height, std::max(0, px - 10), y0, x1, y1)) return;
    for (int x = std::max(0, px - 10); x < x1; ++x) {
        if (y0 >= y1) break;
        Tile* column = &this->tile(x, 0);  // a column's tiles lie side by side
        for (int y = y0; y < y1; ++y) {
            Tile& tile = column[y];
            if (!tile.triggered) continue;  // most are not: one test for them
            if (tile.kind == KIND_CRUMBLING) crumble(tile);
            if (tile.kind == KIND_BREAKABLE && tile.triggered) breakBlock(tile, -1);
        }
    }
}

void Level::playTick(int& code) {
    tickEvents.clear();
    UpdatePlayer(player.get());
    if (snow != nullptr) snow->Update(cameraX, cameraY);
    continueTriggeredTiles();
    updateCamera();
    elapsedTicks += 1.0f;
    afterMotion();

    const int reached = checkExits();
    if (reached != 0) {
        endPhase = EndPhase::AwaitingCapture;
        capture.request(FrameCapture::kExit);
        reachExit(reached, code);
    }

    // Once an exit is reached the jingle is the end music: the announcement
    // waits for a level whose clock runs out in play. Teaching levels have none.
    if (result == 0 && !isTutorial && hasMedalExits && seconds() == timeLimit && !Context().timeUpAnnounced) {
        PlayEffect(jingle, 1.0f, 0.0f, 1.0f);
        Context().timeUpAnnounced = true;
    }

    for (int i = 0; i < bearCount; ++i) {
        if (bears[i] == nullptr) continue;
        UpdateBear(*bears[i]);
        apply(bears[i]->events);
    }

    // An exit and Escape in one tick: the end sequence wins, so the end
    // screen never shows the pause menu's washed-out capture.
    if (result == 0 && controls.KeyPressed(menuKey)) {
        GameX.PauseMusic();
        menuOpen = 1;
        capture.request(FrameCapture::kMenu);
    }
}

void Level::reachExit(int reached, int& code) {
    jingle.Load(jingleFile(reached));
    music.Stop(2.0f);
    PlayEffect(jingle, 1.0f, 0.0f, 1.0f);
    result = reached;
    if (hasMedalExits && fishCollected == 50) code = ACTION_ALL_FISH;
}

const char* Level::jingleFile(int result) {
    if (result < ACTION_EXIT_BRONZE) return names::kSfxTimeUp;
    return result >= ACTION_EXIT_GOLD ? names::kJingleGoldPlatinum : names::kJingleBronzeSilver;
}

int Level::menuTick() {
    SharedResources* shared = Shared();
    PauseMenu* menu = shared != nullptr ? shared->levelMenu : nullptr;
    int code = 0;
    if (menu != nullptr) {
        code = menu->Update();
    } else if (GameX.IsKeyPressed(KEY_ESCAPE)) {
        code = ACTION_BACK;
    }
    if (code == ACTION_BACK) {
        GameX.ResumeMusic();
        menuOpen = 0;
        // Resumed before any frame took the menu's capture.
        capture.cancel();
        code = 0;
    }
    GameX.Sleep(10);
    return code;
}

bool Level::endsOnKey() const {
    return !isTutorial && result >= ACTION_EXIT_BRONZE && result <= ACTION_EXIT_PLATINUM &&
           endPhase == EndPhase::Messages;
}

int Level::endTick() {
    ImageX* shot = snapshot();
    // The player may go on once the screen is black: the result is the same, only sooner.
    if (endsOnKey() && (controls.KeyPressed(KEY_ENTER) || controls.PadPressed(PAD_A) || controls.MouseClicked())) {
        jingle.Stop();
        return result;
    }
    switch (endPhase) {
        case EndPhase::Playing:
            return 0;
        case EndPhase::AwaitingCapture:
            // The darkening works on the capture of the exit's frame: nothing
            // happens until a frame has taken it.
            if (capture.pending()) return 0;
            endPhase = EndPhase::Darkening;
            darkness = 1.0f;
            [[fallthrough]];
        case EndPhase::Darkening:
            if (GameX.GetTickCount() % 10 == 0) {
                if (shot != nullptr) shot->ScaleColors(0.85f, 0.85f, 0.85f);
                darkness *= 0.85f;
            }
            if (darkness < 0.02f) {
                if (shot != nullptr) shot->ScaleColors(0.0f, 0.0f, 0.0f);
                endPhase = EndPhase::Messages;
                endTicks = 0;
            }
            return 0;
        case EndPhase::Messages:
            if (jingle.IsPlaying()) return 0;
            ++endTicks;
            if (endTicks > kEndTicks) return result;
            // A time that sets no record skips its message.
            if (recordSeconds < seconds() && endTicks == kTimeMessageTicks) endTicks = kFadeOutTicks;
            return 0;
    }
    return 0;
}

int Level::refusedTick() {
    if (refusedTicks < kRefusalTicks) ++refusedTicks;
    if (refusedTicks >= kRefusalTicks || GameX.IsAnyKeyPressed()) {
        refusedTicks = kRefusalTicks;
        return ACTION_RETURN_TO_MAP;
    }
    return 0;
}
