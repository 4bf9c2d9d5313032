// The map itself: walking between the points, Enter on a point, the map's
// pause menu, and drawing the map with its medals, captions and the hero.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "common/action_codes.h"
#include "common/audio.h"
#include "common/content_names.h"
#include "common/key_slots.h"
#include "common/shared_resources.h"
#include "effects/feedback_sounds.h"
#include "screens/world.h"
#include "screens/world_shared.h"
#include "screens/world_tables.h"
#include "screens/world_text.h"

namespace {

// Must stay larger than kStep: a hero 5 pixels away moves 4 and is still short of the point, so he
// cannot step past it and swing back.
constexpr float kArrival = 5.0f;  // closer than this is there
constexpr float kStep = 4.0f;     // pixels a tick
constexpr float kFrameStep = 0.3f;
// Counting up from 0 in steps of 0.3, the frame reaches about 9.3; the next step, about 9.6, wraps
// to 0. Truncated to a cell number, that gives cells 0 to 9.
constexpr float kLastFrame = 9.4f;
constexpr int kCell = 128;
constexpr int kHeroSize = 64;

}  // namespace

// Runs in place of UpdateMap, so a walk stands still while the menu is open. Without the shared
// resources there is no menu to ask, and Escape alone then closes it.
int World::UpdateMenu() {
    WorldShared* shared = SharedWorld();
    const int r = shared != nullptr ? shared->menu.Update() : (GameX.IsKeyPressed(KEY_ESCAPE) ? ACTION_BACK : 0);
    switch (r) {
        case ACTION_SAVE_GAME:
        case ACTION_OPTIONS:
            menuOpen_ = false;
            return r;
        // Loading also drops a walk in progress, so that no step towards the old target follows.
        case ACTION_LOAD_GAME:
            walking_ = false;
            heroFrame_ = 1.0f;
            menuOpen_ = false;
            return r;
        case ACTION_BACK:
            menuOpen_ = false;
            return 0;
        default:
            return r;
    }
}

// Sets the target and leaves the hero where he is; Walk then moves him tick by tick. The caller
// has already changed the record's position by this time.
void World::WalkTo(int position) {
    const world_tables::Point p = world_tables::MapPoint(number_, position);
    targetX_ = p.x;
    targetY_ = p.y;
    walking_ = true;
}

void World::Walk() {
    const float dx = targetX_ - heroX_;
    const float dy = targetY_ - heroY_;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Snapping to the target makes the coordinates equal to the table's, which Enter and the
    // prompts test exactly. Returning here also keeps the division by d below away from zero.
    if (d < kArrival) {
        heroX_ = targetX_;
        heroY_ = targetY_;
        walking_ = false;
        heroFrame_ = 1.0f;
        return;
    }
    const int frame = static_cast<int>(heroFrame_);
    heroFrame_ += kFrameStep;
    if (heroFrame_ > kLastFrame) heroFrame_ = 0.0f;
    // A step as each foot comes down in the walk's ten frames.
    const int next = static_cast<int>(heroFrame_);
    // A frame number lasts several ticks, so the sound waits for the tick on which the number
    // changes.
    if (next != frame && (next == 2 || next == 7)) PlayCue(Cue::MapStep, 0.6f);
    // The direction is scaled to one step: with dx 30 and dy 40, d is 50 and the hero moves 2.4
    // across and 3.2 down.
    heroX_ += dx / d * kStep;
    heroY_ += dy / d * kStep;
    // Follows the real direction on screen, not the key pressed. Going forward from point 1 to
    // point 2 of world 1 leads from x 339 to 337, so he turns left.
    facingRight_ = heroX_ <= targetX_;
}

int World::Enter(SaveRecord& record) {
    const int position = record.mapPosition;
    const world_tables::Point p = world_tables::MapPoint(number_, position);
    // UpdateMap goes on after a step back has begun, so Enter pressed in the same tick arrives
    // here with the position already lowered and the hero still on the old point. Nothing is
    // entered then.
    if (heroX_ != p.x || heroY_ != p.y) return 0;
    if (position == 0) {
        if (number_ == 1) return 0;
        record.worldIndex -= 1;
        // Coming back, the hero belongs on the previous world's exit point, just as going on puts
        // him at entry point 0.
        record.mapPosition = 5;
        return ACTION_PREVIOUS_WORLD;
    }
    if (position == 5) {
        // Progress holds the number of the last world whose upgrade was bought. In world 2,
        // progress 1 opens the shop and progress 2 leads on to world 3; in world 5, progress 5
        // starts the final stage.
        if (record.progress < number_) {
            shopOpen_ = true;
        } else if (number_ != 5) {
            record.worldIndex += 1;
            record.mapPosition = 0;
            return ACTION_NEXT_WORLD;
        } else {
            StartDemo(record, names::LessonMap(5), record.progress);
        }
        return 0;
    }
    StartLevel(record, names::LevelMap(number_, position));
    return 0;
}

int World::UpdateMap(SaveRecord& record) {
    WorldShared* shared = SharedWorld();
    if (shared != nullptr && !shared->music.IsPlaying()) PlayMusic(shared->music, 0, 1.0f);
    // The rest of this tick still runs; the menu takes over from the next one.
    if (GameX.IsKeyPressed(KEY_ESCAPE)) menuOpen_ = true;
    if (walking_) Walk();
    // Tested again because Walk may just have arrived, in which case this tick already takes keys.
    // During a walk they are ignored.
    if (walking_) return 0;

    // a controller walks with the D-pad or the stick and enters with A
    const bool back = GameX.IsKeyPressed(record.keyBindings[KEY_SLOT_LEFT]) || GameX.IsKeyPressed(KEY_UP) ||
                      GameX.IsPadPressed(PAD_DPAD_LEFT) || GameX.IsPadPressed(PAD_STICK_LEFT);
    const bool forward = GameX.IsKeyPressed(record.keyBindings[KEY_SLOT_RIGHT]) || GameX.IsKeyPressed(KEY_DOWN) ||
                         GameX.IsPadPressed(PAD_DPAD_RIGHT) || GameX.IsPadPressed(PAD_STICK_RIGHT);
    // A reference into the record: the position there is the walk's destination from its first
    // tick on.
    int& position = record.mapPosition;
    if (back) {
        facingRight_ = false;
        if (position > 0) WalkTo(--position);
    }
    if (forward) {
        facingRight_ = true;
        // Leaving the entry point is free, while each level point needs a medal of its own before
        // the hero may pass. Walking back needs none, and at point 5 forward does nothing.
        if (position < 5 && (position == 0 || record.MedalOf(number_, position) >= 1))
            WalkTo(++position);
        else if (position >= 1 && position <= 4)
            RefuseForward(position);
        return 0;
    }
    if (GameX.IsKeyPressed(KEY_ENTER) || GameX.IsPadPressed(PAD_A)) return Enter(record);
    return 0;
}

void World::DrawHero() {
    WorldShared* shared = SharedWorld();
    if (shared == nullptr) return;
    const int f = static_cast<int>(heroFrame_);
    // Four cells a row: frame 6 is column 2 of row 1, so its corner is at 256, 128. The 128-pixel
    // cell is then drawn at 64 pixels, centred on the hero.
    const int left = (f % 4) * kCell;
    const int top = (f / 4) * kCell;
    GameX.SetDrawSourceRect(left, top, left + kCell, top + kCell);
    if (!facingRight_) GameX.SetDrawFlags(DRAW_MIRROR);
    const float half = kHeroSize / 2.0f;
    const float x = heroX_ + MapShakeOffset(GameX.GetTickCount() - refusedAtTick_);
    GameX.DrawImageScaled(&shared->heroSheet, x - half, heroY_ - half, x + half, heroY_ + half);
}

void World::DrawMap(const SaveRecord& record) {
    WorldShared* shared = SharedWorld();
    GameX.DrawImage(&picture_, 0, 0);
    for (int position = 1; position <= 4; ++position) {
        const int medal = record.MedalOf(number_, position);
        // A medal value outside 1 to 4 is skipped, which keeps the index below within the four
        // pictures.
        if (medal < 1 || medal > 4 || shared == nullptr || shared->medals == nullptr) continue;
        const world_tables::Point p = world_tables::MapPoint(number_, position);
        GameX.SetDrawFlags(DRAW_CENTERED);
        GameX.SetDrawScale(0.5f, 0.5f);
        GameX.DrawImage(&shared->medals[medal - 1], p.x, p.y);
    }
    // The fish bonus belongs to the world as a whole; its flag stands 50 pixels to the right of
    // the fourth level's point.
    if (record.FishBonusOf(number_) != 0 && shared != nullptr) {
        const world_tables::Point p = world_tables::MapPoint(number_, 4);
        GameX.DrawImage(&shared->fishFlag, p.x + 50.0f, p.y);
    }
    DrawHero();
    if (menuOpen_ && shared != nullptr) {
        shared->menu.Draw();
        DrawCursor();
    }
    const int position = record.mapPosition;
    char text[128];
    // Point 5 has a level name in world 5 alone; elsewhere DrawMapPrompts writes the caption for
    // the end points.
    if ((position >= 1 && position <= 4) || (number_ == 5 && position == 5)) {
        std::snprintf(text, sizeof text, "%d-%d: %s", number_, position,
                      world_tables::LevelName(number_, position));
        GameX.DrawText(10, 10, text, 24, 255, 255, 255);
        if (position <= 4 && record.MedalOf(number_, position) > 0) {
            const int best = record.BestSecondsOf(number_, position);
            // a medal without a stored time can only come from an edited file: show no time then
            if (best != INT_MAX) GameX.DrawText(10, 30, world_tables::BestTimeText(best), 24, 255, 255, 255);
        }
    }
    DrawMapPrompts(record);
    std::snprintf(text, sizeof text, "Medal Points: %d", record.MedalPoints());
    // Moved in from the right edge when the font makes it wider than its place.
    const int x = std::min(875, GameX.GetWidth() - 8 - GameX.TextWidth(text, 24));
    GameX.DrawText(x, 10, text, 24, 255, 255, 255);
}
