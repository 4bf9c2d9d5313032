// A tutorial's chain of messages, the one now shown, and the player's key
// bindings that the texts' placeholders ("$jump", ...) are named after.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tutorial/message.h"

struct MessageList {
    MessageList();

    std::unique_ptr<Message> first;
    Message* current = nullptr;
    // left, right, jump, pogo, float, grapple, attack (the save record's order)
    int32_t keys[7];

    // Position of `current` in the chain (0 for the first), -1 when there is none.
    int CurrentIndex() const;
    const std::string& CurrentText() const;
};

// Replaces the placeholders of `message`'s text by the display names of the
// bound keys. Stops at the first placeholder it does not know, dropping it
// and leaving the rest of the text as it stands.
void SubstituteKeyNames(const int32_t keys[7], Message& message);
