#include "macros.h"

#include "player/player_physics.h"

namespace solver {

namespace {

constexpr int kSettle = 240;

std::string Wait(int n) { return n > 0 ? "wait " + std::to_string(n) + "\n" : ""; }
std::string Settle() { return "settle " + std::to_string(kSettle) + "\n"; }
const char* Other(const std::string& d) { return d == "left" ? "right" : "left"; }

class Builder {
public:
    explicit Builder(std::vector<Macro>& out) : out_(out) {}
    void Add(const std::string& name, const std::string& text) { out_.push_back({name, text + Settle()}); }

private:
    std::vector<Macro>& out_;
};

}  // namespace

std::vector<Macro> MacrosFor(int umbrella, bool deep) {
    std::vector<Macro> out;
    Builder b(out);
    const std::vector<std::string> dirs = {"right", "left"};
    const std::vector<int> walks = deep ? std::vector<int>{4, 10, 20, 40, 80} : std::vector<int>{6, 20, 50};
    const std::vector<int> runUps = deep ? std::vector<int>{0, 6, 14, 24, 40} : std::vector<int>{0, 12, 30};
    const std::vector<int> holds = deep ? std::vector<int>{1, 4, 8, 12, 16, 22} : std::vector<int>{2, 9, 18};
    const std::vector<int> wallDelays = deep ? std::vector<int>{4, 8, 12, 16, 20, 26, 32} : std::vector<int>{6, 13, 22};

    // Walks come first: they are the cheapest way back to a known place.
    for (const std::string& d : dirs)
        for (int n : walks) b.Add("walk " + d + " " + std::to_string(n), "hold " + d + "\n" + Wait(n));
    b.Add("wait", "wait 30\n");
    // Jumps: a run-up, the jump key held h ticks, the direction held on to the landing.
    for (const std::string& d : dirs)
        for (int r : runUps)
            for (int h : holds)
                b.Add("jump " + d + " run " + std::to_string(r) + " hold " + std::to_string(h),
                      "hold " + d + "\n" + Wait(r) + "hold space\n" + Wait(h) + "release space\nland 200\n");
    // Straight up, then drifting either way (onto a ledge just above).
    for (int h : holds) {
        b.Add("jump up hold " + std::to_string(h), "hold space\n" + Wait(h) + "release space\nland 200\n");
        for (const std::string& d : dirs)
            b.Add("jump up drift " + d + " hold " + std::to_string(h),
                  "hold space\n" + Wait(h) + "release space\nhold " + d + "\nland 200\n");
    }
    // Wall jumps: a jump at a wall, the jump key again after a delay, away from it; and a second one back.
    for (const std::string& d : dirs)
        for (int t : wallDelays) {
            const std::string first = "hold " + d + "\nhold space\nwait 16\nrelease space\n" + Wait(t) +
                                      "release " + d + "\npress space\nhold " + Other(d) + "\n";
            b.Add("wall jump " + d + " after " + std::to_string(t), first + "land 200\n");
            b.Add("wall jump " + d + " after " + std::to_string(t) + " then back",
                  first + "wait 14\nrelease " + std::string(Other(d)) + "\nhold " + d + "\nland 200\n");
            b.Add("wall jump " + d + " after " + std::to_string(t) + " twice",
                  first + "wait 16\npress space\nrelease " + std::string(Other(d)) + "\nhold " + d + "\nland 200\n");
        }
    // The slide: two taps of a direction while moving, and a jump out of it.
    for (const std::string& d : dirs) {
        const std::string slide = "hold " + d + "\nwait 20\nrelease " + d + "\npress " + d + "\nwait 2\npress " + d + "\n";
        b.Add("slide " + d, slide + "wait 40\n");
        b.Add("slide jump " + d, slide + "wait 10\nhold " + d + "\nhold space\nwait 16\nrelease space\nland 200\n");
    }
    // The strike, for a bear in the way, and on past it while it reels.
    for (const std::string& d : dirs) {
        const std::string strike = "press " + d + "\npress z\n";
        b.Add("strike " + d, strike + "wait 20\n");
        for (int w : {4, 16}) {
            b.Add("strike " + d + " and run after " + std::to_string(w), strike + Wait(w) + "hold " + d + "\nwait 60\n");
            b.Add("strike " + d + " and jump after " + std::to_string(w),
                  strike + Wait(w) + "hold " + d + "\nhold space\nwait 16\nrelease space\nland 200\n");
        }
    }
    if (umbrella >= UMBRELLA_FLOAT) {
        for (const std::string& d : dirs) {
            for (int r : {0, 24})
                for (int t : deep ? std::vector<int>{4, 12, 20, 30} : std::vector<int>{10, 24})
                    b.Add("float " + d + " run " + std::to_string(r) + " after " + std::to_string(t),
                          "hold " + d + "\n" + Wait(r) + "hold space\nwait 18\nrelease space\n" + Wait(t) +
                              "hold up\nland 400\n");
            b.Add("walk off and float " + d, "hold " + d + "\nhold up\nwait 30\nland 400\n");
        }
    }
    if (umbrella >= UMBRELLA_GRAPPLE) {
        // The jump key again in the air near a peg, held while he swings, let go after g ticks.
        for (const std::string& d : dirs)
            for (int t : deep ? std::vector<int>{4, 10, 16, 22, 30} : std::vector<int>{6, 16, 26})
                for (int g : deep ? std::vector<int>{10, 20, 30, 45, 60} : std::vector<int>{20, 40})
                    b.Add("grapple " + d + " after " + std::to_string(t) + " swing " + std::to_string(g),
                          "hold " + d + "\nhold space\nwait 18\nrelease space\n" + Wait(t) + "hold space\n" +
                              Wait(g) + "release space\nland 200\n");
    }
    if (umbrella >= UMBRELLA_POGO) {
        for (const std::string& d : dirs)
            for (int t : {6, 18})
                for (int p : deep ? std::vector<int>{20, 40, 70, 110, 160} : std::vector<int>{30, 70, 120})
                    b.Add("pogo " + d + " after " + std::to_string(t) + " for " + std::to_string(p),
                          "hold " + d + "\nhold space\nwait 18\nrelease space\n" + Wait(t) + "hold down\n" + Wait(p) +
                              "release down\nland 200\n");
        b.Add("pogo up", "hold space\nwait 18\nrelease space\nwait 6\nhold down\nwait 90\nrelease down\nland 200\n");
    }
    return out;
}

std::vector<Macro> DropMacros() {
    return {{"let go", Settle()},
            {"let go, right", "hold right\nland 400\n" + Settle()},
            {"let go, left", "hold left\nland 400\n" + Settle()}};
}

}  // namespace solver
