// A parsed script played into an input state a tick at a time. The headless
// runner drives the kit's input with it; the game drives a replay's own input
// with it, so a replay gives the same keys in the same ticks in both.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/input_state.h"
#include "platform/runner_script.h"

namespace headless {

class ScriptFeed {
public:
    enum class Step {
        Tick,     // run one tick now: the input holds what the script gives it
        Command,  // a command that is not input (shot, close): command() names it
        Expired,  // an until- command's ticks ran out before it was reached: command()
        End,      // no command is left
    };
    // Whether an until- command has what it waits for, asked before each of its ticks.
    using Reached = std::function<bool(const Command&)>;

    // Keeps the script by reference: it must outlive the feed.
    explicit ScriptFeed(const Script& script) : commands_(script.commands) {}

    // Acts on the input commands up to the next step.
    Step Next(InputState& input, const Reached& reached = {});
    // The command of the last Command or Expired step.
    const Command* command() const { return current_; }
    // The until- command in progress, or null.
    const Command* Waiting() const { return waiting_; }
    // For a player with nothing to wait for (the game's replay): the next
    // tick, until- commands counting out their ticks, other commands passed
    // over. False at the end or at a close.
    bool NextTick(InputState& input);

private:
    void EndPress(InputState& input);

    const std::vector<Command>& commands_;
    size_t next_ = 0;
    int64_t ticksLeft_ = 0;             // of the wait or until- command in progress
    const Command* waiting_ = nullptr;  // the until- command in progress
    const Command* current_ = nullptr;
    const Command* pressed_ = nullptr;  // a press whose tick has run: up before anything else
};

}  // namespace headless
