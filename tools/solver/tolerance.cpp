#include "tolerance.h"

#include <algorithm>
#include <set>

#include "branching.h"
#include "level/level.h"
#include "timeline.h"

namespace solver {

namespace {

// A shifted run that has not reached its exit this long after the script's
// own run did is taken as lost (it stands in a pit or walks into a wall).
constexpr int64_t kGraceTicks = 600;
constexpr int64_t kResultWait = 36000;

struct Ending {
    int exit = 0;
    int fish = 0;
    int64_t tick = 0;
};

// Plays `t` from tick `from` (the level as it stood then) up to its exit or `lastTick`.
// With `keep`, the level is kept as a state before each tick in it.
Ending Play(LevelPlay& play, const Timeline& t, int64_t from, int64_t lastTick, std::set<int64_t>* keep,
            Branching& branch) {
    size_t next = 0;
    while (next < t.edges.size() && t.edges[next].tick < from) ++next;
    int64_t tick = from;
    for (; tick < lastTick && play.exitReached() == 0 && !play.ended(); ++tick) {
        if (keep != nullptr && keep->count(tick) && !branch.Keep(static_cast<int>(tick))) keep->erase(tick);
        for (; next < t.edges.size() && t.edges[next].tick <= tick; ++next) play.Run(t.edges[next].line);
        if (tick >= t.length && next == t.edges.size() && !t.untilResult) break;
        play.Tick();
    }
    const Level* level = play.level();
    return {play.exitReached(), level != nullptr ? level->fishCollected : 0, tick};
}

}  // namespace

ToleranceReport MeasureTolerance(const LevelSetup& setup, const std::string& script, BranchMode mode) {
    ToleranceReport report;
    const Timeline timeline = ReadTimeline(script);
    if (!timeline.problem.empty()) {
        report.problem = timeline.problem;
        return report;
    }
    report.inputs = timeline.inputs;
    LevelPlay play(setup);
    Branching branch(play, mode);
    // A moved input changes nothing before the tick before its first edge:
    // each shifted run starts from the script's own run there.
    std::set<int64_t> starts;
    for (const Edge& e : timeline.edges) {
        starts.insert(e.tick);
        if (e.tick > 0) starts.insert(e.tick - 1);
    }
    if (mode == BranchMode::Prefix) starts.clear();
    play.Restart();
    const Ending base =
        Play(play, timeline, 0, timeline.length + (timeline.untilResult ? kResultWait : 0), &starts, branch);
    report.baseResult = base.exit;
    report.baseFish = base.fish;
    if (base.exit == 0) {
        report.problem = "the script as written reaches no exit";
        return report;
    }
    const int64_t lastTick = std::max(base.tick, timeline.length) + kGraceTicks;
    // The moves that start from a kept state first; those from a tick with
    // none (the level still loading) replay their script, and the states go.
    for (const bool fromState : {true, false}) {
        for (int input = 0; input < timeline.inputs; ++input) {
            const auto first = std::find_if(timeline.edges.begin(), timeline.edges.end(),
                                            [&](const Edge& e) { return e.input == input; });
            for (int by : {-1, 1}) {
                const int64_t from = std::max<int64_t>(0, first->tick + std::min(by, 0));
                if ((starts.count(from) > 0) != fromState) continue;
                const Timeline moved = Shifted(timeline, input, by);
                branch.Return(static_cast<int>(from), ScriptUpTo(timeline, from));
                const Ending end = Play(play, moved, from, lastTick, nullptr, branch);
                ShiftResult r;
                r.input = input;
                r.by = by;
                r.line = "tick " + std::to_string(first->tick) + " " + first->line;
                r.same = end.exit == base.exit && (base.fish < 50 || end.fish == 50);
                ++report.shifts;
                if (r.same)
                    ++report.same;
                else
                    report.failures.push_back(r);
            }
        }
    }
    std::sort(report.failures.begin(), report.failures.end(), [](const ShiftResult& a, const ShiftResult& b) {
        return a.input != b.input ? a.input < b.input : a.by < b.by;
    });
    return report;
}

}  // namespace solver
