// The moves a searching player tries from a standing penguin: walks and
// runs, jumps of several hold lengths and run-ups, wall jumps at several
// delays, and the umbrella's float, grapple, pogo, the slide and the strike,
// as far as the umbrella level owns them.
#pragma once

#include <string>
#include <vector>

namespace solver {

// Script text, with two lines of its own that the player of macros reads:
//   land N    ticks with the keys as they stand until the penguin is on the ground (at most N)
//   settle N  every key up, then ticks until he stands (at least one, at most N)
// A macro always ends with settle, so the next one starts from keys that are all up.
struct Macro {
    std::string name;
    std::string text;
};

// `deep`: more delays and lengths of each move, for longer searches.
std::vector<Macro> MacrosFor(int umbrella, bool deep);

// What a player does when he misses: from a state in the air or on the
// move, keys up (or one direction held) until he lands.
std::vector<Macro> DropMacros();

}  // namespace solver
