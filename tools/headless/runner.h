// The runner's core: plays a parsed script against a run mode, tick by tick,
// and writes the trace, the shots and the result line.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "run_mode.h"
#include "platform/runner_script.h"

namespace headless {

// Exit codes of skivvle-headless.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;     // a shot or the trace could not be written
constexpr int kExitBadInput = 2;   // a bad option or script line, or a mode not built
constexpr int kExitTimedOut = 3;   // until-state: the state did not come in time

struct Arguments {
    RunOptions options;
    std::string scriptFile;  // "-" = standard input
    // --set NAME=VALUE in the order given; the game checks names and values.
    std::vector<std::pair<std::string, std::string>> settings;
    bool help = false;
};

// Reads the command line (argv[0] is the program). Returns "" or the reason
// the line is wrong.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& out);
std::string UsageText();

// Runs GameInit, the script's commands, then GameCleanup once (also when the
// game quits on its own). `out` receives the trace when it goes to "-" and
// the result line; `err` the messages.
int RunScript(RunMode& mode, const RunOptions& options, const Script& script, std::ostream& out,
              std::ostream& err);

}  // namespace headless
