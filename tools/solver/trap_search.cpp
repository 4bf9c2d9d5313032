/*
 * Follows each replay through the level, takes samples on the way, plays macros from the samples
 * to find new standing places, and then searches breadth-first from those places for a way on. A
 * node joins a place to the script that reaches it, so that play can return there for the next
 * macro and a trap can be reported with its whole script. Verdicts on places are shared by all
 * routes and spare repeated searches, while nodes are built anew for each route. The replay has to
 * be followed first, because it supplies the samples, the macros and the places known to lead on.
 */
#include "trap_search.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <set>

#include "level/level.h"
#include "player/player.h"
#include "macros.h"
#include "move_player.h"

namespace solver {

namespace {

constexpr int64_t kResultWait = 36000;  // as the runner's until-result

// Unknown has to keep the value 0: looking up a place not met before inserts a zero-initialised
// entry, which must read as Unknown.
enum class Known : uint8_t { Unknown, LeadsOn, Trapped, Undecided };

struct Node {
    std::string script;  // from the level's start
    Spot spot;
    int parent = -1;
    std::string how;     // where it came from, for the report
};

class Search {
public:
    Search(const LevelSetup& setup, const SearchOptions& options)
        : options_(options), play_(setup), branch_(play_, options.branch), drops_(DropMacros()),
          random_(options.seed) {}

    SearchReport Run(const std::vector<RouteScript>& routes) {
        for (const RouteScript& route : routes) {
            // One session a route: its savestates live as long as the level does.
            nodes_.clear();
            // Samples and candidates are indices into nodes_, so the three are emptied together.
            // known_ and candidateSpots_ are keyed by place and stay valid for the next route.
            samples_.clear();
            candidates_.clear();
            FollowRoute(route);
            for (int sample : samples_) ExploreFrom(sample);
            for (int candidate : candidates_) EscapeFrom(candidate);
        }
        report_.restores = branch_.restores();
        report_.replayedTicks = branch_.replayedTicks();
        for (const auto& [spot, known] : known_)
            if (known == Known::LeadsOn) ++report_.places;
        return report_;
    }

private:
    Known& KnownAt(Spot s) { return known_[s]; }

    // The id is both the index in nodes_ and the key for branch_, so call this while the level
    // still stands where the node's script ends.
    int AddNode(Node node) {
        nodes_.push_back(std::move(node));
        const int id = static_cast<int>(nodes_.size()) - 1;
        branch_.Keep(id);
        return id;
    }

    bool InPlay() {
        const Level* level = play_.level();
        // The null test comes first because the other tests read through the pointer.
        return level != nullptr && level->player && level->loader == nullptr && level->countdown < 1.0f;
    }

    void FollowRoute(const RouteScript& route) {
        const Timeline timeline = ReadTimeline(route.script);
        if (!timeline.problem.empty()) {
            report_.problems.push_back(route.name + ": " + timeline.problem);
            return;
        }
        play_.Restart();
        std::set<Spot> stood;
        size_t next = 0;
        const int64_t end = timeline.length + (timeline.untilResult ? kResultWait : 0);
        for (int64_t t = 0; t < end && play_.exitReached() == 0 && !play_.ended(); ++t) {
            // A sample between ticks, before this tick's edges, as ScriptUpTo cuts the script.
            if (InPlay() && t % options_.sampleEvery == 0) {
                // With sampleEvery at 10, samples fall on ticks 0, 10, 20 and so on, leaving out
                // those where he is not in play.
                ++report_.samples;
                samples_.push_back(AddNode({ScriptUpTo(timeline, t), play_.spot(), -1,
                                            route.name + " at tick " + std::to_string(t)}));
            }
            for (; next < timeline.edges.size() && timeline.edges[next].tick <= t; ++next)
                play_.Run(timeline.edges[next].line);
            play_.Tick();
            // The moves are those of the umbrella he holds (a lesson may hand him more than the world's).
            if (macros_.empty() && InPlay()) macros_ = MacrosFor(play_.player()->umbrellaLevel, options_.deep);
            if (InPlay() && play_.standing()) stood.insert(play_.spot());
        }
        if (play_.exitReached() == 0) {
            report_.problems.push_back(route.name + ": reaches no exit, so its places are not counted as leading on");
            return;
        }
        // Marked only now that the exit is reached, since until then nothing shows that these
        // places lead on. This replaces any verdict an earlier route's search gave them.
        for (const Spot& s : stood) KnownAt(s) = Known::LeadsOn;
    }

    // Back to node `id` and one macro from there.
    MoveOutcome Try(int id, const Macro& macro) {
        // The reference holds because no node is added during this call; AddNode can move the
        // vector's storage.
        const Node& node = nodes_[id];
        branch_.Return(id, node.script);
        ++report_.macros;
        MoveOutcome out = PlayMacro(play_, macro);
        if (out.standing && InsideGround()) {
            // Reported once a place, and no search starts from it.
            if (KnownAt(out.spot) == Known::Unknown) {
                Trap trap;
                trap.insideGround = true;
                trap.region = {out.spot};
                trap.script = node.script + out.script;
                trap.enteredBy = (node.how.empty() ? "a search" : node.how) + ", then " + macro.name;
                report_.traps.push_back(std::move(trap));
                KnownAt(out.spot) = Known::Trapped;
            }
            // Both callers drop an outcome that does not stand, so this place becomes neither a
            // candidate nor a step of a search.
            out.standing = false;
        }
        return out;
    }

    bool InsideGround() {
        const Player* p = play_.player();
        Level* level = play_.level();
        // Tests the tile under the middle of his body: x 3.6 with width 0.8 gives 4.0, column 4.
        // Floor keeps -0.5 in column -1, where a plain cast would give 0.
        const Tile& t = level->tileAt(static_cast<int>(std::floor(p->x() + p->width * 0.5f)),
                                      static_cast<int>(std::floor(p->y() + p->height * 0.5f)));
        return t.kind == KIND_SOLID || t.kind == KIND_BREAKABLE || t.kind == KIND_CRUMBLING;
    }

    void ExploreFrom(int sample) {
        std::vector<const Macro*> tries;
        for (const Macro& m : drops_) tries.push_back(&m);
        // With no macros, size() - 1 would wrap round to a huge index.
        if (!macros_.empty()) {
            std::uniform_int_distribution<size_t> pick(0, macros_.size() - 1);
            for (int i = 0; i < options_.explore; ++i) tries.push_back(&macros_[pick(random_)]);
        }
        for (const Macro* m : tries) {
            const MoveOutcome out = Try(sample, *m);
            if (out.exit != 0 || !out.standing || KnownAt(out.spot) != Known::Unknown) continue;
            // Inserted only after the other tests, so a rejected outcome does not use up its
            // place. A place reached from several samples, even of different routes, becomes a
            // candidate once.
            if (!candidateSpots_.insert(out.spot).second) continue;
            candidates_.push_back(AddNode({nodes_[sample].script + out.script, out.spot, sample,
                                           nodes_[sample].how + ", then " + m->name}));
        }
    }

    void EscapeFrom(int start) {
        // An earlier candidate's search may have settled this place already, as part of its region
        // or of its way out.
        if (KnownAt(nodes_[start].spot) != Known::Unknown) return;
        ++report_.searches;
        std::deque<int> queue{start};
        std::vector<int> visited{start};
        std::set<Spot> seen{nodes_[start].spot};
        while (!queue.empty()) {
            const int id = queue.front();
            queue.pop_front();
            for (const Macro& macro : macros_) {
                const MoveOutcome out = Try(id, macro);
                const bool leads = out.exit != 0 || (out.standing && KnownAt(out.spot) == Known::LeadsOn);
                if (leads) {
                    // Each place on the path leads to the next, so all of them lead on. With
                    // sample 3, start 10 and then nodes 14 and 17, a way out from 17 marks 17, 14
                    // and 10 and stops before the sample, which may be in mid-air.
                    for (int n = id; n >= 0 && n != nodes_[start].parent; n = nodes_[n].parent)
                        KnownAt(nodes_[n].spot) = Known::LeadsOn;
                    return;
                }
                if (!out.standing || KnownAt(out.spot) != Known::Unknown || !seen.insert(out.spot).second) continue;
                // At a limit of 60, the start and 59 more places are visited, and the 61st new
                // place ends the search. It is already in `seen`, so the reported region includes
                // it.
                if (static_cast<int>(visited.size()) >= options_.nodeLimit) {
                    Report(start, seen, false);
                    return;
                }
                const int next = AddNode({nodes_[id].script + out.script, out.spot, id, ""});
                visited.push_back(next);
                queue.push_back(next);
            }
        }
        // The queue ran dry: every macro was played from each visited place and none led on.
        Report(start, seen, true);
    }

    void Report(int start, const std::set<Spot>& region, bool proven) {
        // The whole region gets one verdict, so a later candidate inside it is skipped instead of
        // reported again.
        for (const Spot& s : region) KnownAt(s) = proven ? Known::Trapped : Known::Undecided;
        Trap trap;
        trap.proven = proven;
        trap.region.assign(region.begin(), region.end());
        trap.script = nodes_[start].script;
        trap.enteredBy = nodes_[start].how;
        report_.traps.push_back(std::move(trap));
    }

    SearchOptions options_;
    // Must be declared before branch_, which is constructed from it: members are initialised in
    // declaration order.
    LevelPlay play_;
    Branching branch_;
    std::vector<Macro> macros_;
    std::vector<Macro> drops_;
    std::mt19937 random_;
    std::map<Spot, Known> known_;
    std::vector<Node> nodes_;
    std::vector<int> samples_;
    std::vector<int> candidates_;
    std::set<Spot> candidateSpots_;
    SearchReport report_;
};

}  // namespace

SearchReport SearchTraps(const LevelSetup& setup, const std::vector<RouteScript>& routes,
                         const SearchOptions& options) {
    Search search(setup, options);
    return search.Run(routes);
}

// Gives the bounding box, not the exact places: (35,24) and (52,27) alone give "columns 35-52,
// rows 24-27". A single value is written without a dash.
std::string DescribeRegion(const std::vector<Spot>& region) {
    if (region.empty()) return "nowhere";
    int x0 = region[0].x, x1 = x0, y0 = region[0].y, y1 = y0;
    for (const Spot& s : region) {
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    auto range = [](int a, int b) { return a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b); };
    return "columns " + range(x0, x1) + ", rows " + range(y0, y1);
}

}  // namespace solver
