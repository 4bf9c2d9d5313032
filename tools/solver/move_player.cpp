/*
 * Plays a macro line by line and writes the script in step with the level. Waits that depend on
 * the level, until he lands or stands, run tick by tick and are written as the number of ticks
 * they took, while any other line goes to the level and into the script unchanged.
 */
#include "move_player.h"

#include <sstream>

namespace solver {

namespace {

// Ticks while `going` holds, at most `most`; how many ran.
template <typename Going>
int TickWhile(LevelPlay& play, int most, Going going) {
    int n = 0;
    while (n < most && going() && play.exitReached() == 0 && !play.ended()) {
        play.Tick();
        ++n;
    }
    return n;
}

}  // namespace

MoveOutcome PlayMacro(LevelPlay& play, const Macro& macro) {
    MoveOutcome out;
    // Whatever the state's own script held goes up first: the macro's holds are fresh presses.
    play.ReleaseAll();
    out.script = std::string(kReleaseAll) + "\n";
    std::istringstream in(macro.text);
    for (std::string line; std::getline(in, line) && play.exitReached() == 0 && !play.ended();) {
        std::istringstream words(line);
        std::string command;
        int most = 0;
        words >> command >> most;
        if (command == "land") {
            const int n = TickWhile(play, most, [&] { return !play.grounded(); });
            if (n > 0) out.script += "wait " + std::to_string(n) + "\n";
        } else if (command == "settle") {
            play.ReleaseAll();
            out.script += std::string(kReleaseAll) + "\n";
            // One tick is played before he is asked whether he stands, so the releases have taken
            // part in a tick. `settle 30` runs at most 1 + 29 ticks, and `settle 0` still runs
            // one.
            play.Tick();
            const int n = 1 + TickWhile(play, most - 1, [&] { return !play.standing(); });
            out.script += "wait " + std::to_string(n) + "\n";
        } else {
            play.Run(line);
            out.script += line + "\n";
        }
    }
    out.exit = play.exitReached();
    out.standing = out.exit == 0 && play.standing();
    out.spot = play.spot();
    return out;
}

}  // namespace solver
