#include "branching.h"

#include "platform/runner_script.h"

namespace solver {

namespace {

std::string StateName(int id) { return "s" + std::to_string(id); }

}  // namespace

namespace {

// The runner's savestate commands, when this build has them. A script may not
// load a state it has not saved itself, so the commands are made from a
// script that does both and given their names here.
const headless::Script* StateCommands() {
    static const headless::Script commands = headless::ParseScript("state-save s\nstate-load s\n");
    return commands.error ? nullptr : &commands;
}

headless::Script StateCommand(int which, int id) {
    headless::Script script;
    script.commands.push_back(StateCommands()->commands[which]);
    script.commands.back().name = StateName(id);
    return script;
}

}  // namespace

bool Branching::SavestatesAvailable() { return StateCommands() != nullptr; }

bool Branching::Keep(int id) { return mode_ == BranchMode::Savestate && play_.Play(StateCommand(0, id)); }

bool Branching::Return(int id, const std::string& script) {
    ++restores_;
    play_.ReleaseAll();
    if (mode_ == BranchMode::Savestate && play_.Play(StateCommand(1, id))) return true;
    play_.Restart();
    const int64_t before = play_.ticks();
    const bool ok = play_.Run(script);
    replayedTicks_ += play_.ticks() - before;
    return ok;
}

}  // namespace solver
