// The runner's core: plays a parsed script against a run mode, tick by tick,
// and writes the trace, the shots and the result line.
#pragma once

#include <iosfwd>
#include <memory>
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

// One run of the game driven a script at a time, for tools that choose the
// next commands from what the last ones did. RunScript is Start, one Play and
// Finish. Sessions run one at a time: each owns the kit while it lives.
class Session {
public:
    // `trace` may be null (no trace); the mode must outlive the session.
    Session(RunMode& mode, const RunOptions& options, std::ostream* trace, std::ostream& err);
    ~Session();  // Finish, when not done yet
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int Start();                    // GameInit: kExitOk, or kExitFailed when the kit did not start
    int Play(const Script& script); // its commands from where the last Play stopped: kExitOk or an exit code
    bool Ended() const;             // the game quit: Play runs no more ticks
    bool ShotFailed() const;
    void Finish();                  // GameCleanup, then the kit shuts down

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs GameInit, the script's commands, then GameCleanup once (also when the
// game quits on its own). `out` receives the trace when it goes to "-" and
// the result line; `err` the messages.
int RunScript(RunMode& mode, const RunOptions& options, const Script& script, std::ostream& out,
              std::ostream& err);

}  // namespace headless
