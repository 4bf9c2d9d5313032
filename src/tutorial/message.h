// One line of advice in a tutorial and the condition on which it gives way
// to the next: never, after some seconds, or when the penguin crosses a line
// of tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Message {
public:
    Message() = default;
    virtual ~Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    // The message to show from now on: this one, or (activated) `next`.
    virtual Message* Check(int16_t column, int16_t row, int32_t seconds);
    virtual void Activate(int32_t seconds);

    std::string text;
    std::unique_ptr<Message> next;  // the rest of the chain

protected:
    Message* GiveWay(int32_t seconds);
};

class TimeMessage : public Message {
public:
    explicit TimeMessage(int32_t duration) : duration(duration) {}
    Message* Check(int16_t column, int16_t row, int32_t seconds) override;
    void Activate(int32_t seconds) override;

    int32_t start = 0;
    int32_t duration;
};

// A vertical trigger line when x1 == x2 (column x1, rows between y1 and y2),
// else a horizontal one (row y1, columns between x1 and x2); ends excluded.
class LocationMessage : public Message {
public:
    LocationMessage(int32_t x1, int32_t x2, int32_t y1, int32_t y2) : x1(x1), x2(x2), y1(y1), y2(y2) {}
    Message* Check(int16_t column, int16_t row, int32_t seconds) override;

    int32_t x1;
    int32_t x2;
    int32_t y1;
    int32_t y2;
};
