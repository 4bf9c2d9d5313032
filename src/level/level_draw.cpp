// What the player sees of a level: the loading bar, the tile layers and
// actors through the camera, the HUD, the count-down, the captures for the
// pause menu and the end, and the end-of-level messages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "common/action_codes.h"
#include "common/pause_menu.h"
#include "common/settings.h"
#include "common/shared_resources.h"
#include "effects/effects_setting.h"
#include "effects/feedback.h"
#include "effects/snowfall.h"
#include "level/ghost_run.h"
#include "level/level.h"
#include "level/level_loader.h"
#include "level/level_time.h"
#include "enemy/bear.h"
#include "player/player.h"

namespace {

std::string clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%i : %02i", seconds / 60, seconds % 60);
    return text;
}

int16_t toScreen(float position, float camera) {
    return static_cast<int16_t>(static_cast<int>((position - camera) * kTilePixels));
}

// The end screen's messages at their size, or smaller when the font would
// carry them past the screen's right edge.
int messageSize(int x, const std::string& text) {
    int size = 36;
    while (size > 12 && x + GameX.TextWidth(text, size) > GameX.GetWidth() - 8) size -= 2;
    return size;
}

void drawMessage(int x, int y, const std::string& text) {
    GameX.DrawOutlinedText(x, y, text, messageSize(x, text), 255, 255, 255);
}

void copyScreenInto(ImageX* target) {
    if (target == nullptr) return;
    GameX.SetDrawTarget(target);
    GameX.DrawImage(GameX.Screen(), 0, 0);
    GameX.SetDrawTarget(nullptr);
}

}  // namespace

// Bears whose box is at least partly on screen, in list order.
void Level::drawBears() {
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    for (int i = 0; i < bearCount; ++i) {
        Bear* bear = bears[i].get();
        if (bear == nullptr) continue;
        const float reel = feedback != nullptr ? feedback->BearReel(i) : 0.0f;
        const int16_t x = static_cast<int16_t>(toScreen(bear->X(), viewX()) + static_cast<int>(reel));
        const int16_t y = toScreen(bear->Y(), viewY());
        if (x + bear->width * kTilePixels > 0 && x < screenW && y + bear->height * kTilePixels > 0 && y < screenH)
            DrawBear(*bear, x, y);
    }
}

void Level::drawGhost() {
    if (ghost == nullptr || ghost->poses.empty() || player == nullptr || !GameX.DrawsPixels() ||
        !GameSettings().Current().ghost)
        return;
    // A cool, see-through penguin that never hides the real one.
    constexpr PoseTint kGhostTint{150, 200, 255, 110};
    constexpr size_t kFadeTicks = 40;
    const size_t last = ghost->poses.size() - 1;
    const size_t tick = static_cast<size_t>(std::max(0.0f, elapsedTicks));
    PoseTint tint = kGhostTint;
    // A run that ended sooner leaves its ghost at the exit, fading out.
    if (tick > last) {
        const size_t after = tick - last;
        if (after >= kFadeTicks) return;
        tint.a = static_cast<int>(kGhostTint.a * (kFadeTicks - after) / kFadeTicks);
    }
    const PenguinPose& pose = ghost->poses[std::min(tick, last)];
    // Far off screen it is not drawn (nor its position squeezed into 16 bits).
    const float dx = pose.x - viewX(), dy = pose.y - viewY();
    if (dx < -4 || dy < -4 || dx > GameX.GetWidth() / kTilePixels + 4 || dy > GameX.GetHeight() / kTilePixels + 4)
        return;
    DrawPose(player->images, pose, toScreen(pose.x, viewX()), toScreen(pose.y, viewY()), tint);
}

template <typename Visit>
void Level::visitScreenTiles(bool blockLayer, Visit&& visit) {
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    const float viewLeft = viewX();
    const float viewTop = viewY();
    const int x0 = static_cast<int>(std::floor(viewLeft));
    const int y0 = static_cast<int>(std::floor(viewTop));
    const int sx0 = static_cast<int>((x0 - viewLeft) * kTilePixels);
    const int sy0 = static_cast<int>(std::lround((y0 - viewTop) * kTilePixels));
    // A block picture taller than a tile (an exit's door) reaches up from the
    // row just under the screen into the last row on it.
    const int bottom = blockLayer ? screenH + kTilePixels : screenH;
    int column = 0;
    for (int x = x0, sx = sx0; sx < screenW; ++x, sx += kTilePixels, ++column) {
        if (x < 0 || x >= width) continue;
        for (int y = y0, sy = sy0; sy < bottom; ++y, sy += kTilePixels) {
            if (y < 0 || y >= height) continue;
            Tile& tile = this->tile(x, y);
            if (sy >= screenH && (tile.blockImage == nullptr || tile.blockImage->GetHeight() <= kTilePixels)) continue;
            visit(tile, sx, sy, column);
        }
    }
}

void Level::drawTileLayer(Painter paint, bool splitByKind, bool frontPart) {
    // Painting tiles changes nothing but pixels.
    if (loader != nullptr || tiles.empty() || !GameX.DrawsPixels()) return;
    visitScreenTiles(paint == &Level::paintBlock, [&](Tile& tile, int sx, int sy, int) {
        if (splitByKind && isFrontTile(tile) != frontPart) return;
        (this->*paint)(tile, static_cast<int16_t>(sx), static_cast<int16_t>(sy));
    });
}

// A block drawn one to one replaces every pixel of its picture's wholly
// opaque rows, whatever the background and the snow left under them, so the
// background need not be drawn there. Only the rows at the foot of a block
// one tile tall are counted, unturned (mirrored rows stay opaque) and within
// its picture.
void Level::findCover() {
    cover_.clear();
    if (loader != nullptr || tiles.empty() || !GameX.DrawsPixels()) return;
    const int screenH = GameX.GetHeight();
    bool any = false;
    visitScreenTiles(true, [&](Tile& tile, int sx, int sy, int column) {
        const ImageX* image = tile.blockImage;
        coverLeft_ = sx - column * kTilePixels;
        if (image == nullptr || tile.hitAngle == -90 || column >= 32) return;
        if (image->GetHeight() != kTilePixels || tile.frame < 0 || (tile.frame + 1) * kTilePixels > image->GetWidth())
            return;
        const int top = std::max(0, sy + image->OpaqueFoot()), end = std::min(screenH, sy + kTilePixels);
        if (top >= end) return;
        if (!any) cover_.assign(static_cast<size_t>(screenH), 0);
        any = true;
        for (int y = top; y < end; ++y) cover_[static_cast<size_t>(y)] |= 1u << column;
    });
}

void Level::paintBlock(Tile& tile, int16_t sx, int16_t sy) {
    if (tile.blockImage == nullptr) return;
    // A picture taller than a tile (an exit's door) stands on the tile's
    // bottom and reaches up into the tile above.
    const int rise = std::max(0, tile.blockImage->GetHeight() - kTilePixels);
    GameX.SetDrawSourceRect(tile.frame * kTilePixels, 0, tile.frame * kTilePixels + kTilePixels, kTilePixels + rise);
    if (tile.hitAngle == -90) GameX.SetDrawAngle(-90.0f);
    if (tile.hitAngle == 180 && tile.counter < 24) GameX.SetDrawFlags(DRAW_MIRROR);
    GameX.DrawImage(tile.blockImage, sx, static_cast<int16_t>(sy - rise));
}

void Level::paintDecor(Tile& tile, int16_t sx, int16_t sy) {
    if (tile.decorImage != nullptr) GameX.DrawImage(tile.decorImage, sx, sy);
}

void Level::paintFore(Tile& tile, int16_t sx, int16_t sy) {
    if (tile.foreImage != nullptr) GameX.DrawImage(tile.foreImage, sx, sy);
    ImageX* fish = Context().fishImage;
    if (tile.hasFish && fish != nullptr) GameX.DrawImage(fish, sx, sy);
}

void Level::draw() {
    if (isRefused()) {
        drawRefusal();
        return;
    }
    if (loader != nullptr) {
        drawLoading();
        return;
    }
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    const bool exitCapture = capture.pending(FrameCapture::kExit);
    if (endPhase != EndPhase::Playing && !exitCapture) {
        drawEndScreen();
    } else if (menuOpen) {
        SharedResources* shared = Shared();
        ImageX* shot = snapshot();
        if (capture.take(FrameCapture::kMenu)) {
            // The last drawn frame, blurred and washed out.
            GameX.BlurTarget(0.5f);
            GameX.FillScreen(255, 255, 255, 128);
            copyScreenInto(shot);
        }
        if (shot != nullptr) GameX.DrawImage(shot, 0, 0);
        if (shared != nullptr && shared->levelMenu != nullptr) shared->levelMenu->Draw();
        DrawCursor();
    } else {
        observeFeedback();
        findCover();
        // Clears what the background leaves uncovered (a short picture, a
        // missing file), so no earlier frame shows through.
        drawBackground();
        if (snow != nullptr) snow->Draw(viewX(), viewY());
        drawTileLayer(&Level::paintBlock, true, false);
        drawTileLayer(&Level::paintDecor, false, false);
        drawGhost();
        drawBears();
        if (player != nullptr) DrawPlayer(player.get(), toScreen(player->x(), viewX()), toScreen(player->y(), viewY()));
        if (feedback != nullptr) feedback->Draw(ParticleLayer::Actors, viewX(), viewY());
        drawTileLayer(&Level::paintBlock, true, true);
        drawTileLayer(&Level::paintFore, false, false);
        if (feedback != nullptr) feedback->Draw(ParticleLayer::Front, viewX(), viewY());
        shakeX_ = shakeY_ = 0;
        if (endPhase == EndPhase::Playing && showsHud()) drawHud();
        if (endPhase == EndPhase::Playing) drawAssists();
    }

    if (capture.take(FrameCapture::kExit)) {
        // The exit's frame, without the HUD: the end screen darkens this.
        ImageX* shot = snapshot();
        copyScreenInto(shot);
        if (endPhase != EndPhase::AwaitingCapture) {
            // Taken again after a savestate put the level back in its end:
            // as dark as the end had made it, and the end screen over it at once.
            const float factor = isTutorial ? 1.0f : endPhase == EndPhase::Messages ? 0.0f : darkness;
            if (shot != nullptr && factor < 1.0f) shot->ScaleColors(factor, factor, factor);
            drawEndScreen();
        }
    } else if (endPhase == EndPhase::Playing && !menuOpen && countdown > 0 && !isTutorial) {
        const int n = static_cast<int>(std::floor(countdown));
        if (n <= 3) {
            GameX.SetDrawFlags(DRAW_CENTERED);
            GameX.DrawImage(&countdownImages[n], screenW / 2 + 25.0f, screenH / 2 - 30.0f);
        }
    }
    drawOverlay();
}

void Level::drawHud() {
    if (loader != nullptr) return;
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    const int s = seconds();
    std::string time;
    if (hasMedalExits) {
        GameX.DrawImage(&clockImages[0], screenW - 130.0f, 0.0f);
        if (ImageX* fishImage = Context().fishImage) {
            GameX.SetDrawFlags(DRAW_CENTERED);
            GameX.DrawImage(fishImage, screenW - 87.0f, 97.0f);
        }
        // Centred on W - 64 the count ran into the fish: it starts at the fish's right edge instead,
        // outlined so it reads over the sky and the snow.
        // The count swells for a moment when a fish is taken.
        const float pop = feedback != nullptr ? feedback->FishPop() : 0.0f;
        const int size = 20 + static_cast<int>(std::lround(8.0f * pop));
        GameX.DrawOutlinedText(screenW - 64, 87 - (size - 20) / 2, " x " + std::to_string(fishCollected), size, 250,
                               183 + static_cast<int>(60 * pop), static_cast<int>(120 * pop));
        const int left = timeLimit - s;
        time = left < 0 ? "0 : 00" : clockText(left);
        if (left >= 0 && left <= 10 && s < timeLimit && EffectsSetting() != EffectsLevel::Off) {
            // The last ten seconds beat once a second, reddening.
            const int beat = static_cast<int>(elapsedTicks) % 60;
            const float pulse = beat < 20 ? 1.0f - beat / 20.0f : 0.0f;
            const int tint = static_cast<int>(150 * pulse);
            GameX.DrawTextCentered(screenW - 85, 55 - static_cast<int>(5 * pulse), time,
                                   24 + static_cast<int>(std::lround(8 * pulse)), 255, 255 - tint, 255 - tint);
            time.clear();
        }
    } else {
        const int clock = s <= goldSeconds ? 2 : s <= silverSeconds ? 1 : 0;
        GameX.DrawImage(&clockImages[clock], screenW - 130.0f, 0.0f);
        time = clockText(s);
    }
    if (!time.empty()) GameX.DrawTextCentered(screenW - 85, 55, time, 24, 255, 255, 255);
    if (hasMedalExits && s >= timeLimit) {
        // Outlined: plain white vanishes against the snow at the foot of the screen.
        GameX.DrawOutlinedText(350, screenH - 30, "Time's up! Bronze is now the only open exit!", 24, 255, 255,
                               255);
    }
}

void Level::drawEndScreen() {
    if (loader != nullptr) return;
    if (ImageX* shot = snapshot()) GameX.DrawImage(shot, 0, 0);
    if (endPhase != EndPhase::Messages) return;
    drawEndMessages();
    if (drawResults) drawResults(*this);
    if (!jingle.IsPlaying() && endTicks >= kFadeOutTicks) {
        const long alpha = std::lround((static_cast<float>(endTicks) - 300.0f) / 200.0f * 255.0f);
        GameX.FillScreen(0, 0, 0, static_cast<int>(std::clamp(alpha, 0L, 255L)));
    }
}

void Level::drawEndMessages() {
    if (jingle.IsPlaying()) return;
    static const char* const kMedalMessages[4] = {
        "You got the BRONZE medal!  That's 1 point!", "You earned the SILVER medal!  That's 2 points!",
        "You won the GOLD medal!  That's 3 points!",
        "You found the super-secret PLATINUM medal!  That's 4 points!"};
    if (result >= ACTION_EXIT_BRONZE && result <= ACTION_EXIT_PLATINUM) {
        drawMessage(100, 100, kMedalMessages[result - ACTION_EXIT_BRONZE]);
    }
    if (endTicks < kTimeMessageTicks) return;
    const int s = seconds();
    char text[96];
    text[0] = '\0';
    const char* lead = "";
    if (recordSeconds > s) {
        lead = "You set a new record for this level with ";
        std::snprintf(text, sizeof text, "%s%i : %02i ! Way to go!", lead, s / 60, s % 60);
    } else if (!isTutorial) {
        lead = "You beat this level with ";
        std::snprintf(text, sizeof text, "%s%i : %02i !", lead, s / 60, s % 60);
    }
    if (text[0] == '\0') return;
    drawMessage(50, 200, text);
    // The same time to the hundredth, under its seconds, in the free line below.
    const int size = messageSize(50, text);
    const int x = 50 + GameX.TextWidth(lead, size);
    GameX.DrawOutlinedText(x, 200 + size + 6, LevelTimeText(static_cast<long>(elapsedTicks)), 24, 255, 230, 140);
}

void Level::drawLoading() {
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    const int step = loader != nullptr ? loader->step : LevelLoader::kSteps;
    GameX.ClearScreen();
    if (loadingPicture != nullptr && !loadingPicture->IsEmpty()) {
        GameX.DrawImageScaled(loadingPicture, 0, 0, static_cast<float>(screenW), static_cast<float>(screenH));
        GameX.FillRect(0, 0, screenW, screenH, 8, 16, 32, 190);
    }
    if (!loadingSubtitle.empty())
        GameX.DrawTextCentered(screenW / 2, screenH / 2 - 150, loadingSubtitle, 28, 190, 215, 240);
    if (!loadingTitle.empty())
        GameX.DrawTextCentered(screenW / 2, screenH / 2 - 100, loadingTitle, 48, 255, 255, 255);
    // The bar keeps its place and size; it gets a frame to sit in.
    GameX.FillRect(screenW / 2 - 104, screenH / 2 - 29, screenW / 2 + 104, screenH / 2 + 29, 200, 225, 245, 200);
    GameX.FillRect(screenW / 2 - 100, screenH / 2 - 25, screenW / 2 + 100, screenH / 2 + 25, 10, 24, 48, 255);
    GameX.FillRect(screenW / 2 - 100, screenH / 2 - 25,
                   screenW / 2 - 100 + static_cast<int>(step / static_cast<float>(LevelLoader::kSteps) * 200.0f),
                   screenH / 2 + 25, 32, 155, 255, 255);
}

void Level::drawRefusal() {
    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    GameX.ClearScreen();
    // Wrapped at word breaks to fit the screen with a margin.
    const int size = 24;
    const int maxWidth = screenW - 120;
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < refusal.size()) {
        size_t end = refusal.find(' ', pos);
        if (end == std::string::npos) end = refusal.size();
        const std::string word = refusal.substr(pos, end - pos);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && GameX.TextWidth(candidate, size) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        pos = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    int y = screenH / 2 - static_cast<int>(lines.size()) * 32;
    for (const std::string& l : lines) {
        GameX.DrawTextCentered(screenW / 2, y, l, size, 255, 255, 255);
        y += 32;
    }
    GameX.DrawTextCentered(screenW / 2, y + 32, "Press any key to return to the map.", 20, 200, 200, 200);
}
