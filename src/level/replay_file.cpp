/*
 * Writes and reads replays, a header of "# key value" lines followed by a script of keys, and
 * records that script tick by tick. FormatReplay and ParseReplayHeader are a pair: a key added to
 * one needs its branch in the other. ReplayRecorder compares each tick's keys with those held
 * before, writes only the changes and counts unchanged ticks in waiting_ until Flush or Script
 * turns them into a wait line.
 */
#include "level/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "common/sha256.h"
#include "platform/key_names.h"

// The hash covers the bytes encodeMap makes, so it depends on that encoding as well as on the map.
std::string MapSha256(const MapData& map) {
    const std::vector<uint8_t> bytes = encodeMap(map);
    return Sha256Hex(bytes.data(), bytes.size());
}

std::string IsoDate(int64_t t) {
    // days to the civil date (proleptic Gregorian)
    int64_t days = t / 86400, rest = t % 86400;
    // Division rounds towards zero: t = -1 gives day 0 and rest -1, which becomes day -1 and
    // 86399, or 1969-12-31T23:59:59Z.
    if (rest < 0) rest += 86400, --days;
    // Counts from 0000-03-01 instead of 1970-01-01. With years starting in March the leap day
    // comes last and shifts no other month.
    days += 719468;
    // An era is 400 years, 146097 days. The subtraction makes a negative day count round down, so
    // doe stays within 0 to 146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and five of them from March take 153 days. For t = 0, doy is
    // 306 and mp 10, which gives day 1 and month 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the March year before: for t = 0, 369 + 4 * 400 + 1 =
    // 1970.
    const int64_t year = yoe + era * 400 + (month <= 2);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

// Optional values that are unset leave out their line, except demo, which is written as "-".
// Strings go out unchanged, and the parser keeps a value such as game or date only when it is a
// single word.
std::string FormatReplay(const ReplayInfo& info, const std::string& script) {
    std::ostringstream out;
    out << "# skivvle-replay 1\n";
    out << "# game " << info.game << "\n";
    out << "# map " << info.mapSha256 << "\n";
    out << "# umbrella " << info.umbrella << "\n";
    out << "# world " << info.world << "\n";
    out << "# demo " << (info.demo ? std::to_string(*info.demo) : "-") << "\n";
    out << "# result " << info.result << "\n";
    out << "# ticks " << info.ticks << "\n";
    out << "# date " << info.date << "\n";
    if (info.recordSeconds) out << "# record " << *info.recordSeconds << "\n";
    if (!info.level.empty()) out << "# level " << info.level << "\n";
    if (info.levelTicks) out << "# level-ticks " << *info.levelTicks << "\n";
    if (const auto& c = info.controls)
        out << "# controls " << c->leftTapWindow << " " << c->rightTapWindow << " " << c->inputLockout << "\n";
    if (info.random) out << "# random " << *info.random << "\n";
    out << script;
    return out.str();
}

namespace {

template <typename T>
bool Number(const std::string& s, T& out) {
    // The whole string must be a number that fits T: "", "+5", " 5" and "12x" all fail. After
    // "12x" out already holds 12, so callers must go by the answer.
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    return err == std::errc() && end == s.data() + s.size();
}

// Lower case only; a hash with capital letters is refused.
bool IsHash(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

// No space is allowed, so an accepted name comes back from the header as one word.
bool IsReplayLevelName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

// Gives "" on success. On an error out keeps what the lines before it had set, so it is of use
// only after "".
std::string ParseReplayHeader(const std::string& text, ReplayInfo& out) {
    out = ReplayInfo{};
    // A header without a game line thus gives an empty name, whatever ReplayInfo starts with.
    out.game.clear();
    std::istringstream lines(text);
    std::string line;
    bool first = true, haveMap = false, haveResult = false;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line or a bare "#" ends the header too, as the space is part of the test.
        if (line.rfind("# ", 0) != 0) break;  // the header ends at the first other line
        std::istringstream words(line.substr(2));
        std::string key, value;
        std::vector<std::string> values;
        words >> key;
        for (std::string word; words >> word;) values.push_back(word);
        // With no word or several, value stays empty, and the keys that need a number or a hash
        // then report an error.
        if (values.size() == 1) value = values[0];
        if (first) {
            if (key != "skivvle-replay") return "not a replay (no '# skivvle-replay' first line)";
            if (value != "1") return "replay version '" + value + "' is not 1";
            first = false;
            continue;
        }
        const std::string where = "replay line " + std::to_string(number) + ": ";
        // A key given twice is no error: the later line replaces the earlier one.
        if (key == "game") {
            out.game = value;
        } else if (key == "map") {
            if (!IsHash(value)) return where + "the map's hash is not 64 hexadecimal digits";
            out.mapSha256 = value;
            haveMap = true;
        } else if (key == "umbrella") {
            if (!Number(value, out.umbrella) || out.umbrella < 0) return where + "umbrella needs a whole number";
        } else if (key == "world") {
            if (!Number(value, out.world) || out.world < 0) return where + "world needs a whole number";
        } else if (key == "demo") {
            int demo = 0;
            if (value == "-") out.demo.reset();
            else if (Number(value, demo)) out.demo = demo;
            else return where + "demo needs a whole number or '-'";
        } else if (key == "result") {
            if (!Number(value, out.result)) return where + "result needs a whole number";
            haveResult = true;
        } else if (key == "ticks") {
            if (!Number(value, out.ticks) || out.ticks < 0) return where + "ticks needs a whole number";
        } else if (key == "record") {
            int seconds = 0;
            if (!Number(value, seconds) || seconds < 0) return where + "record needs a whole number";
            out.recordSeconds = seconds;
        } else if (key == "date") {
            out.date = value;
        } else if (key == "level") {
            if (!IsReplayLevelName(value)) return where + "the level's name is letters, digits, '-' and '_'";
            out.level = value;
        } else if (key == "controls") {
            ControlCounters c;
            // Read into a local first, so out.controls is set only when all three numbers pass.
            if (values.size() != 3 || !Number(values[0], c.leftTapWindow) || !Number(values[1], c.rightTapWindow) ||
                !Number(values[2], c.inputLockout) || c.leftTapWindow < 0 || c.rightTapWindow < 0 ||
                c.inputLockout < 0)
                return where + "controls needs three whole numbers";
            out.controls = c;
        } else if (key == "random") {
            uint32_t state = 0;
            if (!Number(value, state)) return where + "random needs a whole number";
            out.random = state;
        } else if (key == "level-ticks") {
            int64_t ticks = 0;
            if (!Number(value, ticks) || ticks < 0) return where + "level-ticks needs a whole number";
            out.levelTicks = ticks;
        }
        // other comments in the header are left for people
    }
    // Reached with first still set when the text is empty or its first line does not start with "#
    // ".
    if (first) return "not a replay (no '# skivvle-replay' first line)";
    if (!haveMap) return "the replay names no map ('# map SHA256')";
    if (!haveResult) return "the replay has no '# result' line";
    return "";
}

// Call once per tick. Three ticks with no key, then two with K held, give "wait 3", "hold K" and
// "wait 2".
void ReplayRecorder::Tick(const std::vector<int>& down, const std::vector<int>& tapped) {
    std::vector<int> now = down;
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<int> taps;
    // A tap of a key that counts as held this tick is dropped, since the hold already covers it.
    for (int key : tapped)
        if (!std::binary_search(now.begin(), now.end(), key)) taps.push_back(key);
    ++ticks_;
    if (now == held_ && taps.empty()) {
        ++waiting_;
        return;
    }
    // The ticks counted so far belong to the old keys, so their wait must be written before the
    // changes.
    Flush();
    std::string up, on;
    for (int key : held_)
        if (!std::binary_search(now.begin(), now.end(), key)) up += " " + ScriptKeyName(key);
    for (int key : now)
        if (!std::binary_search(held_.begin(), held_.end(), key)) on += " " + ScriptKeyName(key);
    if (!up.empty()) text_ += "release" + up + "\n";
    if (!on.empty()) text_ += "hold" + on + "\n";
    held_ = now;
    if (taps.empty()) {
        // release and hold lines take no tick of their own: this tick is the first of the next
        // wait.
        waiting_ = 1;
        return;
    }
    // press spends the tick itself
    std::string pressed;
    for (int key : taps) pressed += " " + ScriptKeyName(key);
    text_ += "press" + pressed + "\n";
}

void ReplayRecorder::Flush() {
    if (waiting_ > 0) text_ += "wait " + std::to_string(waiting_) + "\n";
    waiting_ = 0;
}

// Adds the open wait to a copy only, so it can be called in mid-recording and the count still goes
// on.
std::string ReplayRecorder::Script() const {
    std::string text = text_;
    if (waiting_ > 0) text += "wait " + std::to_string(waiting_) + "\n";
    return text;
}
