#include "tolerance.h"

#include <algorithm>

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

Ending Play(LevelPlay& play, const Timeline& t, int64_t lastTick) {
    play.Restart();
    size_t next = 0;
    int64_t tick = 0;
    for (; tick < lastTick && play.exitReached() == 0 && !play.ended(); ++tick) {
        for (; next < t.edges.size() && t.edges[next].tick <= tick; ++next) play.Run(t.edges[next].line);
        if (tick >= t.length && next == t.edges.size() && !t.untilResult) break;
        play.Tick();
    }
    const Level* level = play.level();
    return {play.exitReached(), level != nullptr ? level->fishCollected : 0, tick};
}

}  // namespace

ToleranceReport MeasureTolerance(const LevelSetup& setup, const std::string& script) {
    ToleranceReport report;
    const Timeline timeline = ReadTimeline(script);
    if (!timeline.problem.empty()) {
        report.problem = timeline.problem;
        return report;
    }
    report.inputs = timeline.inputs;
    LevelPlay play(setup);
    const Ending base = Play(play, timeline, timeline.length + (timeline.untilResult ? kResultWait : 0));
    report.baseResult = base.exit;
    report.baseFish = base.fish;
    if (base.exit == 0) {
        report.problem = "the script as written reaches no exit";
        return report;
    }
    const int64_t lastTick = std::max(base.tick, timeline.length) + kGraceTicks;
    for (int input = 0; input < timeline.inputs; ++input) {
        const auto first = std::find_if(timeline.edges.begin(), timeline.edges.end(),
                                        [&](const Edge& e) { return e.input == input; });
        for (int by : {-1, 1}) {
            const Timeline moved = Shifted(timeline, input, by);
            const Ending end = Play(play, moved, lastTick);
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
    return report;
}

}  // namespace solver
