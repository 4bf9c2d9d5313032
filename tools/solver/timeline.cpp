/*
 * Parses a runner script into key edges at absolute ticks and turns such edges back into text.
 * ReadTimeline makes a running tick count of the waits and numbers the inputs, and Shifted moves
 * the edges that carry one number. The two writers sort by tick and rebuild the waits from the
 * gaps between edges.
 */
#include "timeline.h"

#include <algorithm>
#include <sstream>

namespace solver {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Waits(int64_t from, int64_t to) { return to > from ? "wait " + std::to_string(to - from) + "\n" : ""; }

}  // namespace

Timeline ReadTimeline(const std::string& script) {
    Timeline t;
    std::istringstream in(script);
    int64_t tick = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (t.untilResult) {
            t.problem = "a command after until-result: " + line;
            return t;
        }
        const std::string& c = w[0];
        if (c == "wait" && w.size() == 2) {
            tick += std::stoll(w[1]);
        } else if ((c == "hold" || c == "release") && w.size() > 1) {
            for (size_t k = 1; k < w.size(); ++k) t.edges.push_back({tick, c + " " + w[k], t.inputs++});
        } else if (c == "press" && w.size() > 1) {
            for (size_t k = 1; k < w.size(); ++k) {
                t.edges.push_back({tick, "hold " + w[k], t.inputs});
                // A press at tick 5 gives a hold at 5 and a release at 6 under one input number,
                // which goes up only after the second edge. Several keys in one press share these
                // ticks.
                t.edges.push_back({tick + 1, "release " + w[k], t.inputs++});
            }
            ++tick;
        } else if (c == "until-result" && w.size() == 1) {
            t.untilResult = true;
        } else {
            t.problem = "not a level script's line: " + line;
            return t;
        }
    }
    t.length = tick;
    return t;
}

namespace {

std::vector<Edge> InTickOrder(std::vector<Edge> edges) {
    // The sort must be stable to keep the script's order within a tick. A press of two keys at
    // tick 5 is stored with ticks 5, 6, 5, 6, so stored order is not yet tick order.
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.tick < b.tick; });
    return edges;
}

}  // namespace

std::string ScriptUpTo(const Timeline& t, int64_t tick) {
    std::string s;
    int64_t at = 0;
    for (const Edge& e : InTickOrder(t.edges)) {
        // An edge on the cut tick stays out: with a hold at 5, a cut at 5 ends in the wait and
        // leaves the hold still to be played.
        if (e.tick >= tick) break;
        s += Waits(at, e.tick) + e.line + "\n";
        at = e.tick;
    }
    return s + Waits(at, tick);
}

std::string ScriptOf(const Timeline& t) {
    std::string s;
    int64_t at = 0;
    for (const Edge& e : InTickOrder(t.edges)) {
        s += Waits(at, e.tick) + e.line + "\n";
        at = e.tick;
    }
    // Adds nothing when the last edge lies at or past the length, as when a final release is moved
    // a tick later.
    s += Waits(at, t.length);
    if (t.untilResult) s += "until-result\n";
    return s;
}

Timeline Shifted(const Timeline& t, int input, int by) {
    Timeline out = t;
    for (Edge& e : out.edges)
        if (e.input == input) e.tick = std::max<int64_t>(0, e.tick + by);
    // Moving past its partner keeps the script's order: a hold moved onto its
    // release's tick still comes first, so the key is down for no tick.
    out.edges = InTickOrder(out.edges);
    return out;
}

}  // namespace solver
