/*
 * Turns settings text into a Settings value and back, driven by one table of names, accepted
 * values and field accessors. Parsing and single changes set fields through SetSettingValue, and
 * formatting reads them through SettingValue. Parsing also keeps the raw lines, which formatting
 * later walks to rewrite the file in its old order. SettingsStore holds two copies, one for the
 * file and one for the run, which keeps overrides out of the file.
 */
#include "common/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/file_system.h"

namespace {

// Far beyond any real settings file; a bigger one is read only this far.
constexpr size_t kMaxFileBytes = 1 << 20;

// How each setting reaches its field: as an index into its choices, or as
// the number itself.
struct Accessor {
    // For a setting with choices both functions deal in the index, so get must return a valid
    // position in that row's list: SettingValue indexes with it directly.
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
};

struct Entry {
    SettingInfo info;
    Accessor field;
};

// A row's choices must stand in the order of its enum, because the accessors cast between the two.
// The on/off rows list "on" first, so true is index 0. Speed 70 gives (100 - 70) / 10 = 3, the
// fourth choice, and setting index 3 gives 100 - 30 = 70. FormatSettings appends missing names in
// row order.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"window", {"windowed", "fullscreen"}},
         {[](const Settings& s) { return static_cast<int>(s.window); },
          [](Settings& s, int v) { s.window = static_cast<WindowMode>(v); }}},
        {{"window_width", {}, 320, 16384},
         {[](const Settings& s) { return s.windowWidth; }, [](Settings& s, int v) { s.windowWidth = v; }}},
        {{"window_height", {}, 240, 16384},
         {[](const Settings& s) { return s.windowHeight; }, [](Settings& s, int v) { s.windowHeight = v; }}},
        {{"effects", {"full", "reduced", "off"}},
         {[](const Settings& s) { return static_cast<int>(s.effects); },
          [](Settings& s, int v) { s.effects = static_cast<EffectsLevel>(v); }}},
        {{"timer", {"off", "level", "file"}},
         {[](const Settings& s) { return static_cast<int>(s.timer); },
          [](Settings& s, int v) { s.timer = static_cast<TimerMode>(v); }}},
        {{"ghost", {"on", "off"}},
         {[](const Settings& s) { return s.ghost ? 0 : 1; }, [](Settings& s, int v) { s.ghost = v == 0; }}},
        {{"inputs", {"on", "off"}},
         {[](const Settings& s) { return s.inputs ? 0 : 1; }, [](Settings& s, int v) { s.inputs = v == 0; }}},
        {{"speed", {"100", "90", "80", "70", "60", "50"}},
         {[](const Settings& s) { return (100 - s.speed) / 10; },
          [](Settings& s, int v) { s.speed = 100 - 10 * v; }}},
    };
    return entries;
}

// The match is exact, case included; SplitLine lowers the file's names before they get here. The
// pointer stays good because the table never changes once built.
const Entry* FindEntry(const std::string& name) {
    for (const Entry& e : Entries())
        if (name == e.info.name) return &e;
    return nullptr;
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative char values, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A line's name and value; false for blank lines, comments and lines without '='.
bool SplitLine(const std::string& line, std::string& name, std::string& value) {
    std::string text = line;
    // The comment is cut before the search for '=', so an '=' behind '#' does not count. "Speed =
    // 80 # slow" gives "speed" and "80".
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    name = Lower(Trim(text.substr(0, equals)));
    value = Trim(text.substr(equals + 1));
    return !name.empty();
}

// Choices read as "off, level or file": the last one is joined with "or", the others with commas.
std::string Describe(const SettingInfo& info) {
    if (info.choices.empty())
        return "a whole number from " + std::to_string(info.minimum) + " to " + std::to_string(info.maximum);
    std::string list;
    for (size_t i = 0; i < info.choices.size(); ++i)
        list += (i == 0 ? "" : i + 1 == info.choices.size() ? " or " : ", ") + info.choices[i];
    return list;
}

}  // namespace

const std::vector<SettingInfo>& SettingTable() {
    static const std::vector<SettingInfo> table = [] {
        std::vector<SettingInfo> t;
        for (const Entry& e : Entries()) t.push_back(e.info);
        return t;
    }();
    return table;
}

const SettingInfo* FindSetting(const std::string& name) {
    const Entry* e = FindEntry(name);
    return e ? &e->info : nullptr;
}

std::string SettingValue(const Settings& settings, const std::string& name) {
    const Entry* e = FindEntry(name);
    if (e == nullptr) return "";
    const int v = e->field.get(settings);
    return e->info.choices.empty() ? std::to_string(v) : e->info.choices[static_cast<size_t>(v)];
}

// Both branches finish their checks before they call set, which is what leaves the settings
// untouched on a refusal.
std::string SetSettingValue(Settings& settings, const std::string& name, const std::string& value) {
    const Entry* e = FindEntry(name);
    if (e == nullptr) return "unknown setting \"" + name + "\"";
    const std::string text = Lower(Trim(value));
    const SettingInfo& info = e->info;
    if (info.choices.empty()) {
        int number = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, number);
        // from_chars stops at the first character it cannot use, so "800px" is caught by ptr !=
        // end. A number too big for int shows in ec, and both bounds are themselves accepted.
        if (text.empty() || ec != std::errc() || ptr != end || number < info.minimum || number > info.maximum)
            return name + " takes " + Describe(info) + ", not \"" + value + "\"";
        e->field.set(settings, number);
        return "";
    }
    std::string bare = text;
    // Speed may carry a percent sign: "80%" becomes "80" and matches index 2.
    if (name == "speed" && !bare.empty() && bare.back() == '%') bare.pop_back();
    auto it = std::find(info.choices.begin(), info.choices.end(), bare);
    if (it == info.choices.end()) return name + " takes " + Describe(info) + ", not \"" + value + "\"";
    e->field.set(settings, static_cast<int>(it - info.choices.begin()));
    return "";
}

Settings ParseSettings(const std::string& text, std::vector<std::string>* problems) {
    Settings settings;
    size_t start = 0;
    int lineNumber = 0;
    // A newline at the very end adds no empty line, so reading and rewriting a file does not make
    // it grow.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        ++lineNumber;
        settings.lines.push_back(line);
        std::string name, value;
        // A line that sets nothing is skipped here, but it is already in lines and so survives a
        // rewrite.
        if (!SplitLine(line, name, value) || FindEntry(name) == nullptr) continue;
        const std::string problem = SetSettingValue(settings, name, value);
        if (problem.empty()) continue;
        // An earlier line may have set this name, so the default is put back explicitly:
        // "window_width = 800" followed by "window_width = 5" ends at 1024.
        SetSettingValue(settings, name, SettingValue(Settings(), name));
        if (problems != nullptr)
            problems->push_back("line " + std::to_string(lineNumber) + ": " + problem + "; using " +
                                SettingValue(Settings(), name));
    }
    return settings;
}

std::string FormatSettings(const Settings& settings) {
    std::string out;
    // Known names already put out. It drops repeats in the first loop and tells the second loop
    // which names the file lacked.
    std::vector<const char*> written;
    for (const std::string& line : settings.lines) {
        std::string name, value;
        // A commented-out setting such as "# speed = 80" fails the split, so it is copied as it
        // stands and does not count as written.
        if (SplitLine(line, name, value) && FindEntry(name) != nullptr) {
            // A name the file repeats: the first line holds the value, the others go.
            if (std::find_if(written.begin(), written.end(), [&](const char* n) { return name == n; }) !=
                written.end())
                continue;
            written.push_back(FindEntry(name)->info.name);
            // The line is rebuilt from the current value, so its trailing comment has to be
            // carried over from the raw text.
            const size_t hash = line.find('#');
            out += name + " = " + SettingValue(settings, name);
            if (hash != std::string::npos) out += "  " + line.substr(hash);
            out += "\n";
            continue;
        }
        out += line + "\n";
    }
    if (settings.lines.empty()) out += "# Skivvle's settings: name = value. The game rewrites this file.\n";
    for (const Entry& e : Entries()) {
        const std::string name = e.info.name;
        if (std::find_if(written.begin(), written.end(), [&](const char* n) { return name == n; }) == written.end())
            out += name + " = " + SettingValue(settings, name) + "\n";
    }
    return out;
}

void SettingsStore::Load(const std::string& path) {
    Reset();
    // Set before the read, so a later Change writes to this path even if no file could be read.
    path_ = path;
    if (path.empty()) return;
    const std::optional<std::string> text = gamefiles::ReadUserFile(path, kMaxFileBytes);
    if (!text) return;
    std::vector<std::string> problems;
    file_ = ParseSettings(*text, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "skivvle: %s: %s\n", path.c_str(), p.c_str());
    // This replaces the run's copy whole, so overrides must come after Load.
    current_ = file_;
}

std::string SettingsStore::Override(const std::string& name, const std::string& value) {
    return SetSettingValue(current_, name, value);
}

std::string SettingsStore::Change(const std::string& name, const std::string& value) {
    std::string problem = SetSettingValue(current_, name, value);
    if (!problem.empty()) return problem;
    // The same change goes to file_ separately; copying current_ there would write the run's
    // overrides to disk.
    SetSettingValue(file_, name, value);
    if (path_.empty()) return "";
    // If the write fails, the new value still holds for this run and the reason goes back to the
    // caller.
    problem = gamefiles::WriteUserFile(path_, FormatSettings(file_)).reason;
    if (!problem.empty()) std::fprintf(stderr, "skivvle: the settings were not saved: %s\n", problem.c_str());
    return problem;
}

void SettingsStore::Reset() {
    path_.clear();
    file_ = Settings();
    current_ = Settings();
}

std::string DefaultSettingsPath() {
    const std::string folder = gamefiles::DefaultConfigFolder();
    return folder.empty() ? "" : folder + "/settings.ini";
}

SettingsStore& GameSettings() {
    static SettingsStore store;
    return store;
}
