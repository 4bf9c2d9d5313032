// Where an actor's commands come from: one word of command bits per tick.
#pragma once

#include <cstdint>

class Control {
public:
    virtual ~Control() = default;
    virtual uint32_t GetCommand() = 0;
};
