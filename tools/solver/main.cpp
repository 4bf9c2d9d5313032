// skivvle-trapcheck: looks for traps (places the penguin can fall into and
// never leave) in the shipped levels, and measures how much each replay
// forgives an input moved by one tick. See the README's level tools.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "branching.h"
#include "level/custom_level.h"
#include "platform/runner_script.h"
#include "platform/file_system.h"
#include "replay_list.h"
#include "source_compiler.h"
#include "tolerance.h"
#include "trap_search.h"

namespace {

namespace fs = std::filesystem;

// Clean is also the code for --help. Found covers traps and low replays that are not allowed, and
// also problems met during a search or a measurement. Bad input is returned before the first level
// is played.
constexpr int kExitClean = 0;
constexpr int kExitFound = 1;
constexpr int kExitBadInput = 2;

// What the command line asks for, with the defaults that hold when an option is absent. A
// non-empty `map` switches main from the replay lists to that one map and its routes; `only` and
// `replayDir` matter just for the replay lists.
struct Options {
    std::string dataDir;
    std::string replayDir = SKIVVLE_REPLAY_DIR;
    std::set<std::string> only;  // replay names or map stems
    bool traps = true;
    bool tolerance = true;
    // one map given by hand
    std::string map;
    // Parse fills in umbrella, world and demo; main adds the map and the content folder once both
    // are known.
    solver::LevelSetup setup;
    std::vector<std::string> routes;
    solver::SearchOptions search;
    std::string allowFile;
    // A fraction, while --min-share takes a whole percentage: 85 is stored as 0.85.
    double minShare = 0.70;
    std::string scriptsDir;
    bool forcePrefix = false;
    bool help = false;
};

const char* const kUsage =
    "usage: skivvle-trapcheck [options]\n"
    "  Every shipped level with replays (or those named by --only) is searched for traps, and each\n"
    "  replay's inputs are moved by one tick to see how much it forgives. Exit code 1: a trap, or a\n"
    "  replay under the share that is not on the allow-list.\n"
    "  --data DIR          the content folder (default: the built one)\n"
    "  --replays DIR       the replay lists and scripts (default: the source tree's tests/replays)\n"
    "  --only NAME         only the levels of this map stem (level3-3) or replay name; repeatable\n"
    "  --traps-only        only the trap search\n"
    "  --tolerance-only    only the tolerance\n"
    "  --map FILE          one map by hand (a fixture, an older map): with --route, and the options below\n"
    "  --umbrella N --world W --demo N   with --map: what the game hands the level\n"
    "  --route SCRIPT      with --map: a runner script through it (repeatable)\n"
    "  --deep              search longer: more samples, misses, macro lengths and places per search\n"
    "  --sample-every N    ticks between samples along a replay (default 10)\n"
    "  --explore N         random macros from each sample besides the misses (default 4)\n"
    "  --node-limit N      places one search visits before it gives up undecided (default 60)\n"
    "  --prefix            go back to a state by replaying its script even when savestates exist\n"
    "  --allow FILE        what may fail, one a line with its reason: a replay under the share (NAME\n"
    "                      reason), or a trap of a map within columns (trap MAP X0-X1 reason)\n"
    "  --min-share P       the share of one-tick moves that must end the same (default 70)\n"
    "  --scripts DIR       write each trap's script there (trap-MAP-N.txt)\n";

// Reads the arguments from left to right into `o` and returns "" or the complaint to print. After
// a complaint `o` may be half filled or hold a refused value, so the caller must not go on with
// it.
std::string Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like, which is what lets --demo accept -2.
        // Moving `i` on keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        // The whole word must be a number: "12x" converts to 12 but uses only two of its three
        // characters, so it is refused. stoi throws on text without a number and on one too large
        // for an int, and the catch turns both into a plain refusal.
        auto whole = [&](int& out) -> bool {
            std::string v;
            if (!value(v)) return false;
            try {
                size_t used = 0;
                out = std::stoi(v, &used);
                return used == v.size();
            } catch (...) {
                return false;
            }
        };
        auto number = [&](int& out) -> bool { return whole(out) && out >= 0; };
        std::string v;
        int n = 0;
        bool ok = true;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data") ok = value(o.dataDir);
        else if (a == "--replays") ok = value(o.replayDir);
        else if (a == "--only") ok = value(v), o.only.insert(v);
        else if (a == "--traps-only") o.tolerance = false;
        else if (a == "--tolerance-only") o.traps = false;
        else if (a == "--map") ok = value(o.map);
        else if (a == "--umbrella") ok = number(o.setup.umbrella) && o.setup.umbrella <= 5;
        else if (a == "--world") ok = number(o.setup.world) && o.setup.world >= 1 && o.setup.world <= 5;
        else if (a == "--demo") ok = whole(n) && n >= -2 && n <= 5, o.setup.demo = n;
        else if (a == "--route") ok = value(v), o.routes.push_back(v);
        else if (a == "--deep") {
            // These are set where --deep stands in the arguments, so a later option still
            // overrides them: "--deep --explore 3" explores 3, "--explore 3 --deep" explores 12.
            o.search.deep = true;
            o.search.sampleEvery = 4;
            o.search.explore = 12;
            o.search.nodeLimit = 400;
        } else if (a == "--sample-every") ok = number(o.search.sampleEvery) && o.search.sampleEvery > 0;
        else if (a == "--explore") ok = number(o.search.explore);
        else if (a == "--node-limit") ok = number(o.search.nodeLimit) && o.search.nodeLimit > 0;
        else if (a == "--prefix") o.forcePrefix = true;
        else if (a == "--allow") ok = value(o.allowFile);
        else if (a == "--min-share") ok = number(n) && n <= 100, o.minShare = n / 100.0;
        else if (a == "--scripts") ok = value(o.scriptsDir);
        else return "unknown option " + a;
        // Several branches above store their value after a comma even when the check failed;
        // returning here keeps such a value from being used.
        if (!ok) return a + " needs a sound value";
    }
    if (!o.map.empty() && o.routes.empty()) return "--map needs at least one --route";
    std::error_code ec;
    // The error code argument makes an unreachable path count as no map file instead of throwing.
    if (!o.map.empty() && !fs::is_regular_file(o.map, ec)) return "--map: " + o.map + " is not a map file";
    return "";
}

// Returns the file's bytes as they are, without line-ending conversion. `problem` is touched only
// on failure, so one string can be passed through several reads and tested afterwards; an empty
// result alone does not mean failure.
std::string ReadText(const std::string& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read " + file;
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// NAME reason, or trap MAP X0-X1 reason; '#' starts a comment.
struct AllowList {
    // Reasons by replay name; a later line for the same name replaces the earlier one.
    std::map<std::string, std::string> replays;
    struct TrapArea {
        std::string map;
        int x0 = 0, x1 = 0;
        std::string reason;
    };
    std::vector<TrapArea> traps;
    // Finds the first area of this map that holds the region's every column; rows are not
    // compared. With columns 10-14, a region in columns 11 and 12 is allowed, but one that also
    // reaches column 15 is not. An empty region matches nothing.
    const TrapArea* Trap(const std::string& map, const std::vector<solver::Spot>& region) const {
        for (const TrapArea& a : traps) {
            bool inside = a.map == map && !region.empty();
            for (const solver::Spot& s : region) inside = inside && s.x >= a.x0 && s.x <= a.x1;
            if (inside) return &a;
        }
        return nullptr;
    }
};

// No file name means an empty list and no problem. A malformed line drops the entries read so far
// and sets `problem`, so a list is used whole or not at all.
AllowList ReadAllowList(const std::string& file, std::string& problem) {
    AllowList allowed;
    if (file.empty()) return allowed;
    std::istringstream lines(ReadText(file, problem));
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find gives npos and substr keeps the full line. A line that held only a
        // comment becomes empty and is skipped below for having no first word.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, reason;
        if (!(words >> name)) continue;
        AllowList::TrapArea area;
        if (name == "trap") {
            std::string columns;
            words >> area.map >> columns;
            // Both numbers are required: "3-7" gives 3 and 7, while "12" fills only one and is
            // refused.
            if (std::sscanf(columns.c_str(), "%d-%d", &area.x0, &area.x1) != 2) {
                problem = file + ": a trap line names its map and columns X0-X1: " + line;
                return {};
            }
        }
        // Takes the rest of the line after the words already read, so a reason may contain spaces.
        // It starts with the gap before it, which is skipped when the reason is stored.
        std::getline(words, reason);
        const size_t start = reason.find_first_not_of(" \t");
        if (start == std::string::npos) {
            problem = file + ": " + line + " has no reason";
            return {};
        }
        if (name == "trap") {
            area.reason = reason.substr(start);
            allowed.traps.push_back(area);
        } else {
            allowed.replays[name] = reason.substr(start);
        }
    }
    return allowed;
}

// One level as a point of the game plays it, and the replays through it.
struct LevelCase {
    // Also the key that gathers replays into one case, for example "level3-3 (lesson 2)"; lessons
    // of one map are therefore searched apart from each other and from the plain level.
    std::string label;  // the map stem, with the teaching mode when it has one
    solver::LevelSetup setup;
    std::vector<solver::RouteScript> routes;
};

// Groups the listed replays by label, so that a level is searched once with all its routes
// together. The map keeps the cases in label order, which makes the report's order independent of
// the list's. One unreadable script gives up the lot and leaves the reason in `problem`.
std::vector<LevelCase> CasesFromReplays(const Options& o, const std::string& dataDir, std::string& problem) {
    std::vector<ReplayEntry> entries = ListReplays(o.replayDir, dataDir);
    std::map<std::string, LevelCase> cases;
    for (const ReplayEntry& e : entries) {
        // A name in --only may be a map stem, which keeps all that map's replays, or a replay's
        // name, which keeps just that route.
        if (!o.only.empty() && !o.only.count(e.map) && !o.only.count(e.name)) continue;
        const std::string label = e.map + (e.demo ? " (lesson " + std::to_string(*e.demo) + ")" : "");
        LevelCase& c = cases[label];
        c.label = label;
        c.setup.map = (fs::path(dataDir) / "Levels" / (e.map + ".map")).string();
        c.setup.dataDir = dataDir;
        c.setup.umbrella = e.umbrella;
        c.setup.world = e.world;
        c.setup.demo = e.demo;
        const std::string text = ReadText((fs::path(o.replayDir) / e.script).string(), problem);
        if (!problem.empty()) return {};
        c.routes.push_back({e.name, text});
    }
    std::vector<LevelCase> out;
    for (auto& [label, c] : cases) out.push_back(std::move(c));
    return out;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Cuts off the fraction instead of rounding, so 0.699 prints as 69 % and does not look like it
// reached 70. The tiny addition is for products that land just below a whole number: 0.29 * 100
// comes out slightly under 29 and would print as 28.
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100.0 + 1e-9)) + " %"; }

// Every line comes out with a newline, even a last one that had none, so the next output starts on
// its own line.
std::string Indent(const std::string& text, const std::string& by) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out += by + line + "\n";
    return out;
}

std::string Places(const std::vector<solver::Spot>& region) {
    std::string s;
    for (const solver::Spot& p : region) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return s;
}

// Searches one level, prints what was found and adds to `trapCount` the traps the allow-list does
// not cover. The return value is separate: 1 when the search reported problems, however many, else
// 0.
int CheckTraps(const LevelCase& c, const Options& o, const AllowList& allowed, int& trapCount) {
    const auto start = std::chrono::steady_clock::now();
    const solver::SearchReport r = solver::SearchTraps(c.setup, c.routes, o.search);
    std::printf("traps %s: %d samples, %d places known to lead on, %d searches, %lld macros, %.1f s\n",
                c.label.c_str(), r.samples, r.places, r.searches, static_cast<long long>(r.macros), Seconds(start));
    for (const std::string& p : r.problems) std::printf("  problem: %s\n", p.c_str());
    // Kept across calls, so the number in a script's file name is unique over the whole run and
    // not just within a map. Allowed traps use up numbers too.
    static int written = 0;
    const std::string stem = fs::path(c.setup.map).stem().string();
    for (const solver::Trap& t : r.traps) {
        const int found = ++written;
        const AllowList::TrapArea* allow = allowed.Trap(stem, t.region);
        if (allow == nullptr) ++trapCount;
        // Being inside the ground is named first, whether or not the trap is proven. The question
        // mark is for a search that ran into its limit; such a trap still counts unless it is
        // allowed.
        const char* kind = t.insideGround ? "TRAP (inside the ground)" : t.proven ? "TRAP" : "TRAP? (search limit)";
        std::printf("  %s: %s (%zu places), entered by %s%s\n", kind,
                    solver::DescribeRegion(t.region).c_str(), t.region.size(), t.enteredBy.c_str(),
                    allow != nullptr ? (" [allowed: " + allow->reason + "]").c_str() : "");
        std::printf("    replay it: skivvle-headless %s SCRIPT\n", c.setup.Describe().c_str());
        if (!o.scriptsDir.empty()) {
            fs::create_directories(o.scriptsDir);
            const fs::path file = fs::path(o.scriptsDir) / ("trap-" + stem + "-" + std::to_string(found) + ".txt");
            // the runner's options go in the script's first line, for whoever opens it
            std::ofstream(file) << "# " << (t.proven ? "trap" : "possible trap") << " at "
                                << solver::DescribeRegion(t.region) << ", entered by " << t.enteredBy << "\n"
                                << "# skivvle-headless " << c.setup.Describe() << " " << file.filename().string()
                                << "\n# places stood on (column,row):" << Places(t.region) << "\n" << t.script;
            std::printf("    script: %s\n", file.string().c_str());
        } else {
            std::printf("%s", Indent(t.script, "    | ").c_str());
        }
    }
    return r.problems.empty() ? 0 : 1;
}

// Measures each route by itself, so a route that cannot be measured is counted as a problem and
// the others still run. Replays below the share and not allowed are added to `under`.
int CheckTolerance(const LevelCase& c, const Options& o, const AllowList& allowed,
                   int& under) {
    int problems = 0;
    for (const solver::RouteScript& route : c.routes) {
        const auto start = std::chrono::steady_clock::now();
        const solver::ToleranceReport r = solver::MeasureTolerance(c.setup, route.script, o.search.branch);
        if (!r.problem.empty()) {
            std::printf("tolerance %s: %s\n", route.name.c_str(), r.problem.c_str());
            ++problems;
            continue;
        }
        // An input can fail both when moved earlier and when moved later, and the set counts it
        // once. If of 10 inputs number 3 fails both ways and number 7 one way, there are three
        // failures but two lost inputs, so 8 are kept and `both` is 0.8.
        std::set<int> lost;
        for (const solver::ShiftResult& f : r.failures) lost.insert(f.input);
        const int kept = r.inputs - static_cast<int>(lost.size());
        // A script without inputs has nothing to lose and counts as fully forgiving; this also
        // avoids dividing by zero.
        const double both = r.inputs > 0 ? static_cast<double>(kept) / r.inputs : 1.0;
        const auto allow = allowed.replays.find(route.name);
        // The small margin keeps a share that equals the limit from falling under it through
        // floating-point rounding.
        const bool low = r.Share() + 1e-9 < o.minShare;
        std::string verdict;
        if (low) verdict = allow != allowed.replays.end() ? " [allowed: " + allow->second + "]" : " UNDER";
        std::printf("tolerance %s: %d of %d one-tick moves of its %d inputs end the same (%s); %d inputs forgive "
                    "both moves (%s); %.1f s%s\n",
                    route.name.c_str(), r.same, r.shifts, r.inputs, Percent(r.Share()).c_str(), kept,
                    Percent(both).c_str(), Seconds(start), verdict.c_str());
        if (low && allow == allowed.replays.end()) ++under;
        for (const solver::ShiftResult& f : r.failures)
            std::printf("    lost: %s moved %+d\n", f.line.c_str(), f.by);
    }
    return problems;
}

}  // namespace

// Checks all input first and gathers it into cases, then searches and measures case by case. Both
// ways of naming levels end in the same list of cases, so the loop does not care where one came
// from.
int main(int argc, char** argv) {
    Options o;
    std::string problem = Parse(argc, argv, o);
    if (!problem.empty()) {
        std::fprintf(stderr, "skivvle-trapcheck: %s\n%s", problem.c_str(), kUsage);
        return kExitBadInput;
    }
    if (o.help) {
        std::printf("%s", kUsage);
        return kExitClean;
    }
    std::string dataDir = o.dataDir;
    if (dataDir.empty()) dataDir = gamefiles::FindContentFolder().folder;
    if (dataDir.empty() || !fs::is_directory(dataDir)) {
        std::fprintf(stderr, "skivvle-trapcheck: the game's content was not found; name a folder with --data\n");
        return kExitBadInput;
    }
    // Installed before the first level is played, since the setting is shared by the whole program
    // and not passed along with a case.
    SetLevelSourceCompiler(mapc::CompileForGame);
    // Chosen once for the run: the trap search and the tolerance measurement are both given this
    // branch mode.
    const bool savestates = solver::Branching::SavestatesAvailable() && !o.forcePrefix;
    o.search.branch = savestates ? solver::BranchMode::Savestate : solver::BranchMode::Prefix;
    std::printf("going back to a state by %s\n", savestates ? "savestates" : "replaying its script from the start");

    std::vector<LevelCase> cases;
    if (!o.map.empty()) {
        LevelCase c;
        c.label = fs::path(o.map).filename().string();
        c.setup = o.setup;
        c.setup.map = o.map;
        c.setup.dataDir = dataDir;
        // Stops at the first route that cannot be read or parsed. The script is parsed here only
        // to report a bad line before the long work starts; the case keeps the text.
        for (const std::string& route : o.routes) {
            c.routes.push_back({fs::path(route).filename().string(), ReadText(route, problem)});
            if (!problem.empty()) break;
            const headless::Script parsed = headless::ParseScript(c.routes.back().script);
            if (parsed.error) {
                problem = route + ": " + parsed.error->Message();
                break;
            }
        }
        cases.push_back(std::move(c));
    } else {
        cases = CasesFromReplays(o, dataDir, problem);
        if (problem.empty() && cases.empty()) problem = "no replays of a built map found in " + o.replayDir;
    }
    // Read even when the cases already failed, so both kinds of input share the one check below.
    // If both fail, the later message is the one printed.
    const AllowList allowed = ReadAllowList(o.allowFile, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "skivvle-trapcheck: %s\n", problem.c_str());
        return kExitBadInput;
    }

    const auto start = std::chrono::steady_clock::now();
    int traps = 0, under = 0, problems = 0;
    for (const LevelCase& c : cases) {
        if (o.traps) problems += CheckTraps(c, o, allowed, traps);
        if (o.tolerance) problems += CheckTolerance(c, o, allowed, under);
        // Output to a pipe or a file is usually held back in a buffer; flushing after each level
        // lets a long run be followed.
        std::fflush(stdout);
    }
    std::printf("%d trap%s, %d replay%s under %s, %d problem%s, %.1f s\n", traps, traps == 1 ? "" : "s", under,
                under == 1 ? "" : "s", Percent(o.minShare).c_str(), problems, problems == 1 ? "" : "s",
                Seconds(start));
    // The three counts weigh the same: a single problem gives the found code even without a trap
    // or a low replay.
    return traps + under + problems > 0 ? kExitFound : kExitClean;
}
