/*
 * Plays a parsed script against the game without a window and turns what happens into trace lines,
 * PNG shots, messages and an exit code. RunScript checks the options, opens the trace and drives
 * one Session through Start, Play and Finish. The Session installs its backend in the global GameX
 * and passes the work to a Runner, which asks a ScriptFeed for each step and answers with a tick,
 * a command or a message. The kit's state is global too, so a Session resets it on the way in and
 * on the way out. ParseArguments stands apart and fills the options from the command line.
 */
#include "runner.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <system_error>
#include <utility>

#include "platform/draw_context.h"
#include "platform/file_system.h"
#include "platform/game_loop.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/image_codecs.h"
#include "platform/kit_state.h"
#include "platform/script_feed.h"

namespace headless {

namespace {

// Holds what must outlast a single Play: whether the game ended, whether a shot failed, and the
// input kept with each save. Play makes a new feed for every script, so a later script can load a
// state that an earlier one saved.
class Runner {
public:
    Runner(RunMode& mode, const GameCallbacks& callbacks, HeadlessBackend& backend,
           const RunOptions& options, std::ostream* trace, std::ostream& err)
        : mode_(mode), callbacks_(callbacks), backend_(backend), options_(options), trace_(trace),
          err_(err) {}

    int Start() {
        if (callbacks_.init) callbacks_.init();
        // The init callback's outcome is not looked at; whether the kit is initialized afterwards
        // is what decides.
        if (!Kit().initialized) {
            err_ << "skivvle-headless: the game did not start the kit\n";
            return kExitFailed;
        }
        // The game may already ask to quit during init; Play then runs no tick at all.
        ended_ = GameX.IsQuitting();
        return kExitOk;
    }

    bool ended() const { return ended_; }
    bool shotFailed() const { return shotFailed_; }

    int Play(const Script& script) {
        ScriptFeed feed(script);
        const ScriptFeed::Reached reached = [this](const Command& c) {
            return c.kind == CommandKind::UntilResult ? mode_.HasResult() : mode_.StateName() == c.name;
        };
        for (;;) {
            // Tested before the feed is asked for more, so the rest of the script is dropped once
            // the game ends. That is a success, also for an until-result still waiting. Only an
            // until-state fails here, and not when the game ended in the very state it waits for.
            if (ended_) {
                const Command* until = feed.Waiting();
                if (until != nullptr && until->kind == CommandKind::UntilState && !reached(*until)) {
                    err_ << "script line " << until->line << ": until-state " << until->name
                         << ": the game ended first, in " << mode_.StateName() << "\n";
                    return kExitTimedOut;
                }
                return kExitOk;
            }
            switch (feed.Next(Kit().input, reached)) {
                case ScriptFeed::Step::Tick:
                    Tick();
                    break;
                case ScriptFeed::Step::Command: {
                    const int code = Do(*feed.command());
                    if (code != kExitOk) return code;
                    break;
                }
                case ScriptFeed::Step::Expired: {
                    const Command& c = *feed.command();
                    if (c.kind == CommandKind::UntilResult) {
                        err_ << "script line " << c.line << ": until-result: no result after " << c.count
                             << " ticks\n";
                        // Leaves the switch, not the loop: a missing result is reported and the
                        // script goes on, while an until-state that runs out of ticks ends the
                        // run.
                        break;
                    }
                    err_ << "script line " << c.line << ": until-state " << c.name << ": still "
                         << mode_.StateName() << " after " << c.count << " ticks\n";
                    return kExitTimedOut;
                }
                case ScriptFeed::Step::End:
                    return kExitOk;
            }
        }
    }

private:
    // What the feed leaves to the runner: the commands that are not input.
    int Do(const Command& c) {
        // Only a save or a load can stop the script from here. A failed shot is remembered in
        // shotFailed_ and becomes an exit code in RunScript.
        if (c.kind == CommandKind::Close) RequestClose();
        if (c.kind == CommandKind::Shot) Shot(c);
        if (c.kind == CommandKind::StateSave || c.kind == CommandKind::StateLoad) return State(c);
        return kExitOk;
    }

    // The mode keeps the level's state; the runner keeps the input beside it, so
    // that what follows a load acts as it did after the save.
    int State(const Command& c) {
        const bool save = c.kind == CommandKind::StateSave;
        const std::string why = save ? mode_.SaveState(c.name) : mode_.LoadState(c.name);
        // An empty string means success. Leaving here on failure keeps both the live input and any
        // input saved earlier under this name as they were.
        if (!why.empty()) {
            err_ << "script line " << c.line << ": " << (save ? "state-save " : "state-load ") << c.name << ": "
                 << why << "\n";
            return kExitBadInput;
        }
        if (save) {
            // A second save under the same name replaces the input of the first.
            inputs_[c.name] = Kit().input;
        } else {
            // A name this session has not saved has no input beside it; the load then keeps the
            // current input.
            if (auto kept = inputs_.find(c.name); kept != inputs_.end()) Kit().input = kept->second;
            // Drawn again, so that a shot right after the load shows the level as loaded.
            if (callbacks_.draw) callbacks_.draw();
            backend_.Present(DrawnFrame());
        }
        return kExitOk;
    }

    // One tick as the kit's own loop runs it, then one drawn frame and a trace line.
    void Tick() {
        if (ended_) return;
        KitState& kit = Kit();
        backend_.PollEvents(kit.input);
        // The tick counter is compared because a false from RunKitTick alone cannot tell a quit
        // before the game ran from a quit during its tick.
        const int64_t before = kit.ticks;
        const bool going = RunKitTick(callbacks_);
        // Quit before the game's run (Escape, where the kit owns it): no tick to trace.
        if (kit.ticks == before) {
            ended_ = true;
            return;
        }
        // The tick in which the game quits still gets its trace line, but no frame is drawn for
        // it.
        if (going) {
            if (callbacks_.draw) callbacks_.draw();
            backend_.Present(DrawnFrame());
        }
        if (trace_) *trace_ << mode_.TraceLine(kit.ticks) << '\n';
        ended_ = !going;
    }

    // Draws nothing itself: it writes the frame left by the last draw, so two shots with no tick
    // or load between them ask for the same frame. Without a shots folder the first shot leaves a
    // note, later ones are silent, and none counts as a failure.
    void Shot(const Command& c) {
        if (options_.shotsDir.empty()) {
            if (!shotNoted_)
                err_ << "script line " << c.line << ": shots are skipped without --shots\n";
            shotNoted_ = true;
            return;
        }
        std::filesystem::path file = std::filesystem::path(options_.shotsDir) / (c.name + ".png");
        if (!WritePng(DrawnFrame(), file.string())) {
            err_ << "script line " << c.line << ": could not write " << file.string() << "\n";
            shotFailed_ = true;
        }
    }

    RunMode& mode_;
    const GameCallbacks callbacks_;
    HeadlessBackend& backend_;
    const RunOptions& options_;
    std::ostream* trace_;
    std::ostream& err_;
    bool ended_ = false;
    bool shotNoted_ = false;
    bool shotFailed_ = false;
    std::map<std::string, InputState> inputs_;
};

// Accepts only a word that is a number from end to end: "-2" passes, while "", "+5", "12x" and a
// number too big for int fail. After "12x" value already holds 12, so look at the result before
// using it.
bool ParseNumber(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// What the game itself can hand a level: tutorials -2 to 5 (the numbers
// without lessons show no advice), umbrella levels 0 to 5, worlds 1 to 5.
std::pair<int, int> OptionRange(const std::string& option) {
    if (option == "--demo") return {-2, 5};
    if (option == "--umbrella") return {0, 5};
    if (option == "--world") return {1, 5};
    // Reached by --record-seconds, which has no upper limit beyond what an int holds.
    return {0, INT_MAX};
}

}  // namespace

// The order of the members matters: the runner is built from the backend, options and callbacks
// declared above it and keeps references to the first two, so it must be built after them and
// destroyed before them. The options are a copy, so the caller's need not outlive the constructor.
struct Session::Impl {
    Impl(RunMode& mode, const RunOptions& runOptions, std::ostream* trace, std::ostream& err)
        : options(runOptions), callbacks(mode.Callbacks()), runner(mode, callbacks, backend, options, trace, err) {}
    HeadlessBackend backend;
    RunOptions options;
    GameCallbacks callbacks;
    Runner runner;
    bool started = false;
    bool finished = false;
    bool writesSynced = gamefiles::WritesSynced();  // as it was before the session
};

Session::Session(RunMode& mode, const RunOptions& options, std::ostream* trace, std::ostream& err) {
    ResetKit();
    impl_ = std::make_unique<Impl>(mode, options, trace, err);
    // Pixels are needed only for shots; without a folder Shot returns before it asks for a frame.
    impl_->backend.SetDrawsPixels(!options.shotsDir.empty());
    if (!options.dataDir.empty()) impl_->backend.SetDataFolder(options.dataDir);
    GameX.SetBackend(&impl_->backend);
    // A run's saves and replays are seldom kept: no waiting for the disk
    // (each write still replaces its file whole, or not at all).
    gamefiles::SetWritesSynced(false);
}

Session::~Session() { Finish(); }

int Session::Start() {
    // Set before the runner starts, so that Finish calls the game's cleanup even when Start
    // reports a failure.
    impl_->started = true;
    return impl_->runner.Start();
}

int Session::Play(const Script& script) { return impl_->runner.Play(script); }
bool Session::Ended() const { return impl_->runner.ended(); }
bool Session::ShotFailed() const { return impl_->runner.shotFailed(); }

void Session::Finish() {
    if (impl_ == nullptr || impl_->finished) return;
    // Makes a second call do nothing, as when the destructor follows RunScript's own Finish.
    impl_->finished = true;
    // The game lets go of its resources first, then the kit, as RunGameX does.
    if (impl_->started && impl_->callbacks.cleanup) impl_->callbacks.cleanup();
    ShutdownKit(impl_->backend);
    // The backend lives inside impl_, so GameX must let go of the pointer before the session is
    // destroyed.
    GameX.SetBackend(nullptr);
    ResetKit();
    gamefiles::SetWritesSynced(impl_->writesSynced);
}

std::string UsageText() {
    return "usage: skivvle-headless [options] SCRIPT   (SCRIPT '-': standard input, at most 64 MB)\n"
           "  --data DIR             the content folder (default: the built one)\n"
           "  --level MAPFILE        start this map (or a .lvl source, compiled first) directly as a level\n"
           "  --demo N               with --level: as the teaching level with tutorial N (-2 to 5)\n"
           "  --umbrella N           with --level: the umbrella level, 0 to 5 (default 0)\n"
           "  --world W              with --level: the world number, 1 to 5 (default 1)\n"
           "  --record-seconds S     with --level: the stored best time (default none)\n"
           "  --trace FILE           one JSON object per tick; '-' for standard output\n"
           "  --shots DIR            folder for the pictures of the script's shot lines\n"
           "  --set NAME=VALUE       a setting of settings.ini for this run only (repeatable)\n"
           "  --replay FILE          without --level: the game watches this replay after the logos, as\n"
           "                         skivvle --replay does (the script drives the rest)\n";
}

// Stops at the first mistake, with `out` filled up to that point. A repeated file or number option
// keeps its last value, while each --set adds an entry.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& out) {
    bool levelOnly = false;
    std::string levelOnlyName;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        // A lone "-" is no option and falls through to become the script name.
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) return a + " needs a value";
            // The next word is the value whatever it looks like, which is what lets "--demo -2"
            // through.
            const std::string& v = args[++i];
            int number = 0;
            const bool isNumber = ParseNumber(v, number);
            if (a == "--data") {
                out.options.dataDir = v;
            } else if (a == "--level") {
                out.options.levelFile = v;
            } else if (a == "--trace") {
                out.options.traceFile = v;
            } else if (a == "--shots") {
                out.options.shotsDir = v;
            } else if (a == "--replay") {
                out.options.replayFile = v;
            } else if (a == "--set") {
                const size_t equals = v.find('=');
                // Splits at the first '=': "a=b=c" gives "a" and "b=c", "a=" gives an empty value,
                // and "=b" is refused.
                if (equals == std::string::npos || equals == 0) return "--set needs NAME=VALUE, not '" + v + "'";
                out.settings.emplace_back(v.substr(0, equals), v.substr(equals + 1));
            } else if (a == "--demo" || a == "--umbrella" || a == "--world" ||
                       a == "--record-seconds") {
                // The two introductory tutorials are numbers -2 and -1.
                if (!isNumber || (number < 0 && a != "--demo")) return a + " needs a whole number, not '" + v + "'";
                const auto [low, high] = OptionRange(a);
                if (number < low || number > high)
                    return a + " takes " + std::to_string(low) + " to " + std::to_string(high) + ", not " + v;
                if (a == "--demo") out.options.demo = number;
                // The Given flags tell an explicit "--umbrella 0" from an option left out.
                if (a == "--umbrella") out.options.umbrella = number, out.options.umbrellaGiven = true;
                if (a == "--world") out.options.world = number, out.options.worldGiven = true;
                if (a == "--record-seconds") out.options.recordSeconds = number, out.options.recordSecondsGiven = true;
                levelOnly = true;
                levelOnlyName = a;
            } else {
                return "unknown option " + a;
            }
            continue;
        }
        if (!out.scriptFile.empty()) return "one script only ('" + a + "' is a second one)";
        out.scriptFile = a;
    }
    if (out.help) return "";
    if (out.scriptFile.empty()) return "no script given";
    // Checked after the loop because --level may come later on the line than the options that need
    // it.
    if (levelOnly && out.options.levelFile.empty()) return levelOnlyName + " needs --level";
    if (!out.options.replayFile.empty() && !out.options.levelFile.empty())
        return "--replay is watched in the whole game; with --level give the replay as the SCRIPT";
    return "";
}

int RunScript(RunMode& mode, const RunOptions& options, const Script& script, std::ostream& out,
              std::ostream& err) {
    if (script.error) {
        err << script.error->Message() << "\n";
        return kExitBadInput;
    }
    if (!options.dataDir.empty() && !std::filesystem::is_directory(options.dataDir)) {
        err << "--data: " << options.dataDir << " is not a folder\n";
        return kExitBadInput;
    }
    if (!options.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
        // The folder itself is the test, not `ec`: one that was there before is as good as a new
        // one.
        if (!std::filesystem::is_directory(options.shotsDir)) {
            err << "--shots: cannot make the folder " << options.shotsDir << "\n";
            return kExitBadInput;
        }
    }
    // Declared ahead of the session, which writes through a pointer to it until Finish.
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.traceFile == "-") {
        trace = &out;
    } else if (!options.traceFile.empty()) {
        traceFile.open(options.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << "--trace: cannot write " << options.traceFile << "\n";
            return kExitBadInput;
        }
        trace = &traceFile;
    }

    Session session(mode, options, trace, err);
    int code = session.Start();
    if (code == kExitOk) code = session.Play(script);
    // A shot failure shows only when nothing else went wrong; an earlier exit code is kept.
    if (code == kExitOk && session.ShotFailed()) code = kExitFailed;

    // Taken before GameCleanup, which may free the level the mode reads.
    const bool hasResult = mode.HasResult();
    const std::string resultLine = hasResult ? mode.ResultLine() : "";
    session.Finish();

    // Buffered lines may fail only when they are pushed out, so the flush comes before the test.
    if (trace) trace->flush();
    if (trace && !*trace) {
        err << "--trace: writing " << options.traceFile << " failed\n";
        if (code == kExitOk) code = kExitFailed;
    }
    // Printed whatever the exit code, and after the trace when both go to `out`.
    if (hasResult) out << resultLine << "\n";
    out.flush();
    return code;
}

}  // namespace headless
