// A teaching level: the two introductory tutorials, the lesson after each
// umbrella upgrade and the final stage. It plays without count-down, clock,
// medals or darkening, and shows its chain of advice in a bar at the bottom.
#pragma once

#include <memory>

#include "level/level.h"
#include "tutorial/message_list.h"

class DemoLevel : public Level {
public:
    // `number` is the tutorial number; it doubles as the penguin's umbrella level.
    DemoLevel(std::FILE* mapFile, int32_t* keyBindings, int number, ImageX* playerImages);
    ~DemoLevel() override;

    // One tick: 0 while loading and playing, ACTION_EXIT_BRONZE when the
    // tutorial is over, the menu's code while the pause menu is open.
    int update();
    void draw();

    const MessageList& messages() const { return *messages_; }

private:
    void playTick();

    ImageX* barImage_ = nullptr;
    std::unique_ptr<MessageList> messages_;
};
