/*
 * Each check returns the message to show from then on, so a caller must keep the result; one check
 * moves at most one step along the chain.
 */
#include "tutorial/message.h"

Message* Message::Check(int16_t, int16_t, int32_t) { return this; }

void Message::Activate(int32_t) {}

// Needs a non-null `next`, which both callers test first. Activating it here makes a timed message
// count from the moment it takes over.
Message* Message::GiveWay(int32_t seconds) {
    next->Activate(seconds);
    return next.get();
}

Message* TimeMessage::Check(int16_t, int16_t, int32_t seconds) {
    if (next != nullptr && seconds - start >= duration) return GiveWay(seconds);
    return this;
}

void TimeMessage::Activate(int32_t seconds) { start = seconds; }

Message* LocationMessage::Check(int16_t column, int16_t row, int32_t seconds) {
    if (next == nullptr) return this;
    // With x1 = 100, x2 = 107 and y1 = y2 = 20, this holds in row 20 for columns 101 to 106.
    const bool crossed = x1 != x2 ? row == y1 && x1 < column && column < x2
                                  : column == x1 && y1 < row && row < y2;
    return crossed ? GiveWay(seconds) : this;
}
