// Where an actor's commands come from, once per play tick.
#pragma once

#include <cstdint>

// Gives each command its own bit, so one GetCommand result can carry several at once: CMD_RIGHT
// with CMD_JUMP is 0x00A, and 0 asks for nothing.
constexpr uint32_t CMD_LEFT = 0x001;
constexpr uint32_t CMD_RIGHT = 0x002;
constexpr uint32_t CMD_ATTACK = 0x004;
constexpr uint32_t CMD_JUMP = 0x008;
constexpr uint32_t CMD_WALL_JUMP = 0x010;
constexpr uint32_t CMD_SLIDE = 0x020;
constexpr uint32_t CMD_FLOAT = 0x040;
constexpr uint32_t CMD_GRAPPLE = 0x080;
constexpr uint32_t CMD_POGO = 0x100;
constexpr uint32_t CMD_JUMP_HOLD = 0x200;

class Control {
public:
    virtual uint32_t GetCommand() = 0;
    virtual ~Control() = default;
};
