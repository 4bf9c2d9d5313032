// A teaching level: the two introductory tutorials, the lesson after each
// umbrella upgrade and the final stage. It plays without count-down, clock,
// medals or darkening, and shows its chain of advice in a bar at the bottom.
#pragma once

#include <memory>
#include <vector>

#include "level/level.h"
#include "tutorial/message_list.h"

class DemoLevel : public Level {
public:
    // `number` is the tutorial number; it doubles as the penguin's umbrella level.
    // Its update returns 0 while loading and playing, ACTION_EXIT_BRONZE when
    // the tutorial is over, the menu's code while the pause menu is open.
    DemoLevel(std::FILE* mapFile, int32_t* keyBindings, int number, ImageX* playerImages);
    ~DemoLevel() override;

    const MessageList& messages() const { return *messages_; }
    int adviceIndex() const override { return messages_->CurrentIndex(); }
    // The advice shown, then each timed message's start, in chain order.
    std::vector<int32_t> extraState() const override;
    void restoreExtraState(const std::vector<int32_t>& values) override;

protected:
    void afterMotion() override;
    void reachExit(int reached, int& code) override;
    // Only the fade to black, as soon as the exit's frame is captured.
    int endTick() override;
    bool showsHud() const override { return false; }
    void drawOverlay() override;

private:
    ImageX* barImage_ = nullptr;
    std::unique_ptr<MessageList> messages_;
};
