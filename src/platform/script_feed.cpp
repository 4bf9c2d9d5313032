/*
 * Plays a parsed script into an input state, one tick at a time. Each call applies commands until
 * one needs a tick to pass or needs the caller to act, and the returned step says which. A single
 * countdown serves both plain waits and waits for a condition; a pending condition is what tells
 * them apart. The caller must run one tick for each Tick step before asking again, since a press
 * is released at the start of the following call.
 */
#include "platform/script_feed.h"

namespace headless {

// Lets go of what the last one-tick press held down. After a click the pointer stays where it was
// moved.
void ScriptFeed::EndPress(InputState& input) {
    const Command* c = pressed_;
    pressed_ = nullptr;
    if (c == nullptr) return;
    if (c->kind == CommandKind::Press)
        for (int key : c->keys) input.KeyUp(key);
    else if (c->kind == CommandKind::PadPress)
        for (int b : c->keys) input.PadButtonUp(b);
    else if (c->kind == CommandKind::Click)
        input.MouseButton(false);
}

ScriptFeed::Step ScriptFeed::Next(InputState& input, const Reached& reached) {
    EndPress(input);
    for (;;) {
        if (waiting_ != nullptr) {
            // The condition is tested before each tick and once more after the last. With a count
            // of 2 that gives two Tick steps, then Expired if the third test fails too.
            if (reached && reached(*waiting_)) {
                waiting_ = nullptr;
                ticksLeft_ = 0;
                continue;
            }
            if (ticksLeft_ > 0) {
                --ticksLeft_;
                return Step::Tick;
            }
            // The wait that ran out is handed over as the current command, so the caller can tell
            // which it was.
            current_ = waiting_;
            waiting_ = nullptr;
            return Step::Expired;
        }
        if (ticksLeft_ > 0) {
            --ticksLeft_;
            return Step::Tick;
        }
        // The position no longer moves here, so further calls return End again.
        if (next_ >= commands_.size()) return Step::End;
        const Command& c = commands_[next_++];
        switch (c.kind) {
            case CommandKind::Wait:
                // The loop goes round to spend the count, so "wait 0" passes straight on to the
                // next command.
                ticksLeft_ = c.count;
                break;
            case CommandKind::Hold:
                for (int key : c.keys) input.KeyDown(key);
                break;
            case CommandKind::Release:
                for (int key : c.keys) input.KeyUp(key);
                break;
            case CommandKind::Press:
                for (int key : c.keys) input.KeyDown(key);
                pressed_ = &c;
                return Step::Tick;
            case CommandKind::Click:
                input.MouseMove(c.x, c.y);
                input.MouseButton(true);
                pressed_ = &c;
                return Step::Tick;
            case CommandKind::Mouse:
                input.MouseMove(c.x, c.y);
                break;
            case CommandKind::MouseDown:
                input.MouseMove(c.x, c.y);
                input.MouseButton(true);
                break;
            case CommandKind::MouseUp:
                input.MouseButton(false);
                break;
            case CommandKind::PadHold:
                for (int b : c.keys) input.PadButtonDown(b);
                break;
            case CommandKind::PadRelease:
                for (int b : c.keys) input.PadButtonUp(b);
                break;
            case CommandKind::PadPress:
                for (int b : c.keys) input.PadButtonDown(b);
                pressed_ = &c;
                return Step::Tick;
            case CommandKind::Stick:
                input.PadStick(c.stickX, c.stickY);
                break;
            case CommandKind::UntilResult:
            case CommandKind::UntilState:
                waiting_ = &c;
                ticksLeft_ = c.count;
                break;
            default:  // shot, close: the player's to act on
                current_ = &c;
                return Step::Command;
        }
    }
}

// Drives the script without acting on its other commands: shots and saved states are passed over,
// and an expired wait just moves on. False means the script has ended or asked to close.
bool ScriptFeed::NextTick(InputState& input) {
    for (;;) {
        switch (Next(input)) {
            case Step::Tick:
                return true;
            case Step::End:
                return false;
            case Step::Command:
                if (current_->kind == CommandKind::Close) return false;
                break;
            case Step::Expired:
                break;
        }
    }
}

}  // namespace headless
