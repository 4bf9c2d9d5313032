/*
 * Plays one level in-process through a headless session and answers questions about how it stands.
 * Restart builds a fresh mode and a session over it; Run parses script text and hands it to Play,
 * while Tick and ReleaseAll are small fixed scripts for the same session. Restart has to come
 * before these, since they use the session without checking that there is one. The questions about
 * the level and the penguin allow for a missing mode or player and then answer zero, false, null
 * or a default Spot.
 */
#include "level_play.h"

#include <cmath>
#include <utility>

#include "level/level.h"
#include "level_mode.h"
#include "player/player.h"
#include "platform/gamex.h"
#include "platform/runner_script.h"

namespace solver {

const char* const kReleaseAll = "release left right up down space z";

std::string LevelSetup::Describe() const {
    std::string s = "--level " + map + " --umbrella " + std::to_string(umbrella) + " --world " + std::to_string(world);
    if (demo) s += " --demo " + std::to_string(*demo);
    return s;
}

LevelPlay::LevelPlay(LevelSetup setup) : setup_(std::move(setup)) {
    options_.dataDir = setup_.dataDir;
    options_.levelFile = setup_.map;
    options_.umbrella = setup_.umbrella;
    options_.umbrellaGiven = true;
    options_.world = setup_.world;
    options_.worldGiven = true;
    options_.demo = setup_.demo;
}

// The session was built on *mode_, so it goes first, while the mode still exists.
LevelPlay::~LevelPlay() {
    session_.reset();
    mode_.reset();
}

void LevelPlay::Restart() {
    session_.reset();  // the old game cleans up before the new one starts
    mode_ = headless::MakeLevelMode(options_);
    session_ = std::make_unique<headless::Session>(*mode_, options_, nullptr, err_);
    problem_.clear();
    if (session_->Start() != headless::kExitOk) problem_ = "the level did not start: " + err_.str();
}

bool LevelPlay::Run(const std::string& text) {
    const headless::Script script = headless::ParseScript(text);
    if (script.error) {
        problem_ = script.error->Message();
        return false;
    }
    return Play(script);
}

bool LevelPlay::Play(const headless::Script& script) {
    if (session_->Play(script) == headless::kExitOk) return true;
    problem_ = err_.str();
    // Emptied so that the next refusal does not repeat this one's text.
    err_.str("");
    return false;
}

void LevelPlay::Tick() {
    static const headless::Script kOneTick = headless::ParseScript("wait 1\n");
    session_->Play(kOneTick);
}

int64_t LevelPlay::ticks() const { return GameX.GetTickCount(); }

void LevelPlay::ReleaseAll() { Run(kReleaseAll); }

Level* LevelPlay::level() { return mode_ ? headless::PlayedLevel(*mode_) : nullptr; }

const Player* LevelPlay::player() {
    Level* l = level();
    return l != nullptr ? l->player.get() : nullptr;
}

int LevelPlay::exitReached() {
    Level* l = level();
    return l != nullptr ? l->result : 0;
}

// The code follows the seven characters of "result ", and stoi stops at the space after it:
// "result 3 seconds 41 fish 2" gives 3.
int LevelPlay::finalResult() {
    if (!mode_ || !mode_->HasResult()) return 0;
    // "result C seconds S fish F"
    const std::string line = mode_->ResultLine();
    return std::stoi(line.substr(7));
}

bool LevelPlay::ended() const { return session_ == nullptr || session_->Ended(); }

bool LevelPlay::grounded() {
    const Player* p = player();
    return p != nullptr && !p->Has(ST_AIRBORNE);
}

bool LevelPlay::standing() {
    const Player* p = player();
    return p != nullptr && !p->Has(ST_AIRBORNE) && !p->Has(ST_STUNNED) && !p->Has(ST_GRAPPLING);
}

// Taking 0.01 off keeps feet that rest exactly on a tile edge in the row above it: a bottom of
// 10.0 becomes 9.99, row 9. A left edge of 4.7 and a width of 0.8 put the middle at 5.1, column 5.
Spot LevelPlay::spot() {
    const Player* p = player();
    if (p == nullptr) return {};
    return {static_cast<int>(std::floor(p->x() + p->width * 0.5f)),
            static_cast<int>(std::floor(p->y() + p->height - 0.01f))};
}

}  // namespace solver
