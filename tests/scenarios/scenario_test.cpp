// The penguin and the bears on small maps, played through skivvle-headless
// --level with a script and judged from the trace.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// Bits of the trace's stateFlags number that the tests below look for.
constexpr unsigned kAirborne = 0x8000, kSliding = 0x4, kWallJumped = 0x2000, kPogoBounce = 0x400;

struct Tick {
    std::map<std::string, double> v;   // the top-level numbers of the line
    std::map<std::string, double> bear;  // the first bear's numbers, if any
    // A key the line lacks reads as NaN. Ordered and == comparisons with NaN are false, so a
    // condition such as t["tileY"] == 6 simply fails on a line without that number.
    double operator[](const std::string& key) const {
        auto it = v.find(key);
        return it == v.end() ? NAN : it->second;
    }
    // Needs stateFlags to be present: converting NaN to unsigned is undefined, hence the isnan
    // checks before the calls.
    unsigned flags() const { return static_cast<unsigned>((*this)["stateFlags"]); }
    float x() const { return static_cast<float>((*this)["tileX"] + (*this)["fracX"]); }
};

// Reads "key":number pairs of one flat JSON object.
void ReadNumbers(const std::string& text, std::map<std::string, double>& out) {
    // Walks from quote to quote. In "tileX":12,"fracX":0.5 the first pair of quotes gives the key
    // tileX, strtod reads 12 after the colon, and the search goes on to the next quote. A quoted
    // word with no colon after it, such as a string value, ends the reading.
    size_t i = 0;
    while ((i = text.find('"', i)) != std::string::npos) {
        const size_t end = text.find('"', i + 1);
        if (end == std::string::npos || end + 1 >= text.size() || text[end + 1] != ':') break;
        const std::string key = text.substr(i + 1, end - i - 1);
        const char* start = text.c_str() + end + 2;
        char* stop = nullptr;
        const double value = std::strtod(start, &stop);
        // When no number follows the colon, strtod leaves stop at start and the key stays out of
        // the map, so it later counts as absent.
        if (stop != start) out[key] = value;
        i = end + 1;
    }
}

struct Playthrough {
    // Stays -1 unless the command ended by a normal exit.
    int exitCode = -1;
    std::vector<Tick> ticks;
    std::string output;
};

// Runs the headless program on the named map and waits for it to end, then loads the trace, one
// Tick per line, and the printed output. Without a scriptName the script is the one named after
// the map.
Playthrough Play(const std::string& name, int umbrella, const std::string& scriptName = "") {
    // One folder per run: ctest runs these cases side by side, and other build
    // trees may run them at the same time.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("skivvle-scenario-" + test + "-" + std::to_string(stamp));
    std::filesystem::create_directories(dir);
    const std::string trace = (dir / "trace.json").string();
    const std::string out = (dir / "out.txt").string();
    // XDG_DATA_HOME points into the run's own folder, which keeps user data written there apart
    // from other runs. 2>&1 puts error messages into the same file as the normal output, so a
    // failed exit code check can print them.
    const std::string command = std::string("XDG_DATA_HOME='") + dir.string() + "' '" + SKIVVLE_HEADLESS + "' --level '" +
                                SCENARIO_MAPS + "/" + name + ".map' --umbrella " + std::to_string(umbrella) +
                                " --trace '" + trace + "' '" + SCENARIO_SCRIPTS + "/" + (scriptName.empty() ? name + ".txt" : scriptName) + "' > '" + out + "' 2>&1";
    Playthrough run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        Tick t;
        // The line is cut at the bears because they share keys with the penguin: both have "stun",
        // and one map would let the bear's value overwrite his. With no bears the position is npos
        // and substr takes the whole line; otherwise 9 skips the marker itself.
        const size_t bears = line.find("\"bears\":[");
        ReadNumbers(line.substr(0, bears), t.v);
        if (bears != std::string::npos) ReadNumbers(line.substr(bears + 9), t.bear);
        run.ticks.push_back(std::move(t));
    }
    std::ifstream text(out);
    run.output.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
    // Only after both files have been read, since this deletes them.
    std::filesystem::remove_all(dir);
    return run;
}

// Standing on ground, once the level is playing.
bool Standing(const Tick& t) {
    // The first test is false when elapsedTicks is absent, and the isnan check comes before
    // flags() for the reason given there.
    return t["elapsedTicks"] > 0 && !std::isnan(t["stateFlags"]) && !(t.flags() & kAirborne);
}

// A run that left no trace counts as result 0, so a check for 14 or more fails instead of reading
// an empty vector.
int FinalResult(const Playthrough& run) { return run.ticks.empty() ? 0 : static_cast<int>(run.ticks.back()["result"]); }

}  // namespace

TEST(Scenario, JumpsOntoAThreeTileLedgeButNotAFourTileOne) {
    const Playthrough run = Play("ledges", 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool onThree = false, onFour = false;
    for (const Tick& t : run.ticks) {
        // Rows count downward, so row 6 is the lower ledge and the next check, row 5 or less,
        // means anything higher.
        if (Standing(t) && t["tileY"] == 6 && t["tileX"] >= 10 && t["tileX"] <= 15) onThree = true;
        if (Standing(t) && t["tileY"] <= 5) onFour = true;
    }
    EXPECT_TRUE(onThree);
    EXPECT_FALSE(onFour);
}

TEST(Scenario, WallJumpsUpAShaft) {
    const Playthrough run = Play("shaft", 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool wallJumped = false, onLedge = false;
    for (const Tick& t : run.ticks) {
        if (!std::isnan(t["stateFlags"]) && (t.flags() & kWallJumped)) wallJumped = true;
        // The row must be reached standing: passing it in the air does not count.
        if (Standing(t) && t["tileY"] == 3) onLedge = true;
    }
    EXPECT_TRUE(wallJumped);
    EXPECT_TRUE(onLedge) << "a plain jump tops out a tile and a half lower";
    EXPECT_GE(FinalResult(run), 14);
}

TEST(Scenario, SlideKeepsItsSpeedSpeedsUpDownASlopeAndEnds) {
    const Playthrough run = Play("slide", 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int flat = 0, downhill = 0;
    size_t last = 0;
    // Compares each tick with the one before, and only where he slides in both, so the change in
    // speed belongs to the slide and not to its start or end.
    for (size_t i = 1; i < run.ticks.size(); ++i) {
        const Tick& a = run.ticks[i - 1];
        const Tick& b = run.ticks[i];
        if (std::isnan(a["stateFlags"]) || !(a.flags() & kSliding) || !(b.flags() & kSliding)) continue;
        last = i;
        const double dv = b["velocityX"] - a["velocityX"];
        // Both ticks lie in row 7 and left of column 10, the flat stretch before the slope.
        if (a["tileY"] == 7 && b["tileY"] == 7 && b["tileX"] < 10) {
            EXPECT_NEAR(dv, -0.0005, 1e-5) << "tick " << b["tick"] << ": only the ground drag";
            ++flat;
        }
        // On the slope, columns 11 to 14 and below row 7, a tick counts only if it adds more than
        // 0.006 to his speed.
        if (a["tileX"] >= 11 && b["tileX"] <= 14 && a["tileY"] > 7 && dv > 0.006) ++downhill;
    }
    // Minimum counts, because the check inside the loop would also pass if he never slid on the
    // flat.
    EXPECT_GT(flat, 20);
    EXPECT_GT(downhill, 3);
    // last is the final tick that continued a slide, so last + 1 is the first tick out of it. Both
    // asserts must hold before that tick is read.
    ASSERT_GT(last, 0u);
    ASSERT_LT(last + 1, run.ticks.size()) << "the slide ends before the script does";
    EXPECT_LE(std::fabs(run.ticks[last + 1]["velocityX"]), 0.0105);
}

TEST(Scenario, DiamondTipBreaksIceFromTheSideAndFishAreTaken) {
    const Playthrough run = Play("ice", 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(FinalResult(run), 14);
    EXPECT_EQ(run.ticks.back()["fishCollected"], 2);
    EXPECT_NE(run.output.find("fish 2"), std::string::npos);
}

TEST(Scenario, WithoutTheDiamondTipTheIceHolds) {
    const Playthrough run = Play("ice", 0);
    float furthest = 0;
    for (const Tick& t : run.ticks)
        if (!std::isnan(t["tileX"])) furthest = std::max(furthest, t.x());
    // The same map as the test above with umbrella level 0 in place of 3: his left edge never gets
    // to column 8.
    EXPECT_LT(furthest, 8.0f);
    EXPECT_EQ(FinalResult(run), 0);
}

TEST(Scenario, PogoBreaksIceFromAbove) {
    const Playthrough run = Play("pogo", 4);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool bounced = false;
    // One tick with the bit set is enough, as a bounce need not last to the end of the run.
    for (const Tick& t : run.ticks)
        if (!std::isnan(t["stateFlags"]) && (t.flags() & kPogoBounce)) bounced = true;
    EXPECT_TRUE(bounced);
    EXPECT_GE(FinalResult(run), 14) << "the exit lies under the ice";
}

TEST(Scenario, StandingOnACrumblingBlockDropsHim) {
    const Playthrough run = Play("crumble", 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(FinalResult(run), 14);
}

TEST(Scenario, SwiperStunsHimHeStrikesItDizzyAndPasses) {
    const Playthrough run = Play("bear", 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int swiped = -1, struck = -1;
    for (size_t i = 1; i < run.ticks.size(); ++i) {
        const Tick& t = run.ticks[i];
        // The check on swiped keeps the first tick at which his stun reads 120.
        if (swiped < 0 && t["stun"] == 120) swiped = static_cast<int>(i);
        // struck this tick: the bear's own tick has already counted one off
        const auto& before = run.ticks[i - 1].bear;
        // Going from 0 or less straight to 119 marks a fresh blow; a longer stun merely counting
        // down through 119 has a positive value before it. The count() calls come first because
        // at() throws on a missing key.
        if (struck < 0 && t.bear.count("stun") && before.count("stun") && before.at("stun") <= 0 &&
            t.bear.at("stun") == 119)
            struck = static_cast<int>(i);
    }
    EXPECT_GE(swiped, 0);
    // The order matters: the bear must hit him before he hits it.
    EXPECT_GT(struck, swiped);
    EXPECT_GE(FinalResult(run), 14);
}

TEST(Scenario, WithTheDiamondTipTheBearStaysKnockedOut) {
    const Playthrough run = Play("bear", 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Finds the first tick with the bear's stun at -2, then demands that value on every later
    // tick, so a bear that wakes even briefly fails the test.
    int out = -1;
    for (size_t i = 0; i < run.ticks.size(); ++i)
        if (out < 0 && run.ticks[i].bear.count("stun") && run.ticks[i].bear.at("stun") == -2) out = static_cast<int>(i);
    ASSERT_GE(out, 0);
    for (size_t i = out; i < run.ticks.size(); ++i) ASSERT_EQ(run.ticks[i].bear.at("stun"), -2) << i;
    EXPECT_GE(FinalResult(run), 14);
}

TEST(Scenario, StartPausesAndResumesTheLevel) {
    // The script path is taken relative to the scenario scripts, so "../" reaches the neighbouring
    // gamepad folder.
    const Playthrough run = Play("bear", 0, "../gamepad/pause_with_start.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Guards the fixed indexes below. Tick 285 lies shortly before the first Start, and 300 and
    // 345 both lie within the pause.
    ASSERT_GT(run.ticks.size(), 380u);
    const Tick& running = run.ticks[285];
    EXPECT_GT(running["velocityX"], 0.05) << "the D-pad runs";
    // paused from the first Start (tick 291) to the second (tick 352)
    EXPECT_EQ(run.ticks[300]["elapsedTicks"], run.ticks[345]["elapsedTicks"]);
    EXPECT_GT(run.ticks.back()["elapsedTicks"], run.ticks[345]["elapsedTicks"]) << "the second Start resumes";
}
