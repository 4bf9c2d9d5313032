// A runner script as a timeline: each key edge at the tick before which it
// happens, so edges can be moved, cut at a tick, and written back as a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solver {

struct Edge {
    int64_t tick = 0;   // the edge takes effect from this tick (ticks counted from 0)
    std::string line;   // "hold KEY", "release KEY", or another command as written
    int input = -1;     // which input it belongs to: a press's two edges share one
};

struct Timeline {
    std::vector<Edge> edges;  // in the order the script gives them
    int64_t length = 0;       // ticks of waits and presses before any until-result
    bool untilResult = false; // the script ends by waiting for the result
    int inputs = 0;           // how many inputs (a press and a key of a hold or release each count one)
    std::string problem;      // a line the timeline does not understand
};

Timeline ReadTimeline(const std::string& script);
// The script of the edges before `tick`, ending with the wait up to it.
std::string ScriptUpTo(const Timeline& t, int64_t tick);
// The whole script again (with its until-result), edges in tick order.
std::string ScriptOf(const Timeline& t);
// The same timeline with every edge of input `input` moved by `by` ticks
// (not before tick 0); the order of edges of one tick stays the script's.
Timeline Shifted(const Timeline& t, int input, int by);

}  // namespace solver
