/*
 * Runs a level with a chain of tutorial messages shown in a bar along the bottom of the screen.
 * After motion, the current message picks its successor from the player's tile and the elapsed
 * time, and the overlay draws whatever text is current. The position in the chain and the timers
 * can be saved as a flat list of integers and restored from it.
 */
#include "tutorial/demo_level.h"

#include "common/action_codes.h"
#include "common/content_names.h"
#include "common/text_fit.h"
#include "effects/snowfall.h"
#include "enemy/bear.h"
#include "player/player.h"
#include "tutorial/tutorial_messages.h"

namespace {
constexpr int kBarHeight = 64;
}  // namespace

DemoLevel::DemoLevel(std::FILE* mapFile, int32_t* keyBindings, int number, ImageX* playerImages)
    : Level(mapFile, static_cast<int16_t>(number), keyBindings, playerImages, 1) {
    isTutorial = 1;
    messages_ = CreateTutorialMessages(number, keyBindings);
    barImage_ = new ImageX();
    barImage_->Load(names::kMessageBar, 0);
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

void DemoLevel::afterMotion() {
    Message* before = messages_->current;
    if (before != nullptr && player != nullptr) {
        messages_->current = before->Check(player->tileX, player->tileY, seconds());
        // Key names are filled in only when the message changes, not on each call.
        if (messages_->current != before) SubstituteKeyNames(messages_->keys, *messages_->current);
    }
}

// Slot 0 is the current index, followed by one slot per message in chain order: the start of a
// timed message, otherwise 0. Three messages with the second timed, current and started at 12 give
// {1, 0, 12, 0}. restoreExtraState relies on this layout.
std::vector<int32_t> DemoLevel::extraState() const {
    std::vector<int32_t> values{messages_->CurrentIndex()};
    for (const Message* m = messages_->first.get(); m != nullptr; m = m->next.get()) {
        const auto* timed = dynamic_cast<const TimeMessage*>(m);
        values.push_back(timed != nullptr ? timed->start : 0);
    }
    return values;
}

void DemoLevel::restoreExtraState(const std::vector<int32_t>& values) {
    if (values.empty()) return;
    Message* current = nullptr;
    int index = 0;
    // Runs one ahead of index, because slot 0 holds the current index.
    size_t at = 1;
    for (Message* m = messages_->first.get(); m != nullptr; m = m->next.get(), ++index, ++at) {
        if (index == values[0]) current = m;
        auto* timed = dynamic_cast<TimeMessage*>(m);
        // A list shorter than the chain leaves the remaining start values as they are.
        if (timed != nullptr && at < values.size()) timed->start = values[at];
    }
    if (current != messages_->current && current != nullptr) SubstituteKeyNames(messages_->keys, *current);
    messages_->current = current;
}

// The end screen shows no medal for it.
void DemoLevel::reachExit(int, int&) { result = kExitReached; }

int DemoLevel::endTick() {
    if (endPhase == EndPhase::AwaitingCapture) {
        // The wait starts once a frame has captured the exit's screen, so that a
        // catch-up tick before that frame cannot cut it short.
        if (capture.pending()) return 0;
        endPhase = EndPhase::Messages;
        // Counting begins at kFadeOutTicks rather than 0, which leaves out the fade's share of the
        // wait.
        endTicks = kFadeOutTicks;
    }
    ++endTicks;
    return endTicks > kEndTicks ? ACTION_EXIT_BRONZE : 0;
}

void DemoLevel::drawOverlay() {
    const std::string& text = messages_->CurrentText();
    if (text.empty()) return;
    const int screenH = GameX.GetHeight();
    GameX.DrawImage(barImage_, 0, static_cast<float>(screenH - kBarHeight));
    const int size = FitTextSize(text, 32, GameX.GetWidth() - 35 - 10);
    // Centres smaller text in the 32-pixel line: size 24 moves down by 4.
    GameX.DrawText(35, screenH - 46 + (32 - size) / 2, text, size, 200, 255, 255);
}
