// The advice chains of the teaching levels, by tutorial number: -2 and -1 the
// two introductory tutorials, 1 to 4 the lessons of the umbrella upgrades.
#pragma once

#include <cstdint>
#include <memory>

#include "tutorial/message_list.h"

// A new list with the chain for `number`, the bindings copied in and the
// first message's key names filled in. Any other number gets a chain that
// never shows anything.
std::unique_ptr<MessageList> CreateTutorialMessages(int number, const int32_t* keyBindings);
