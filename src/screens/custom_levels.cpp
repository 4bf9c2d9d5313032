/*
 * Lists the player's own levels as menu rows and keeps their best results in small text files.
 * BuildCustomLevelsPage loads the level files found in the known folders and makes a playable row
 * or an error row of each. Choosing a playable row stores its path in the pending slot and returns
 * ACTION_PLAY_CUSTOM, after which the path is taken once from that slot. Records are found by the
 * hash of the map, so renaming or moving a level file keeps its record.
 */
#include "screens/custom_levels.h"

#include <filesystem>
#include <sstream>

#include "common/action_codes.h"
#include "common/text_fit.h"
#include "level/replay_file.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "screens/extras.h"

namespace {

// Created at the first call, so folders can be added at any point of the start-up. Nothing here
// removes an entry or drops a duplicate.
std::vector<std::string>& AddedFolders() {
    static std::vector<std::string> folders;
    return folders;
}

std::string& Pending() {
    static std::string path;
    return path;
}

// Indexed by CustomRecord::medal. ReadCustomRecord only lets 0 to 4 through, which keeps the index
// inside the table.
const char* const kMedalNames[] = {"", "bronze", "silver", "gold", "platinum"};

// 75 gives "1:15" and 605 gives "10:05"; minutes are not turned into hours. INT_MAX is the mark
// for no time.
std::string TimeText(int seconds) {
    if (seconds == INT_MAX) return "--:--";
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Only the last extension is replaced: cave.lvl and cave.map both lead to cave.rep, and the map
// hash in CustomLevelVerified decides which of them the replay belongs to.
std::string ReplayPathOf(const std::string& path) {
    std::filesystem::path p(path);
    p.replace_extension(".rep");
    return p.string();
}

// One line of a message on a page of its own.
class TextRow : public ExtrasRow {
public:
    explicit TextRow(std::string text) : text_(std::move(text)) {}
    std::string Label() const override { return text_; }
    void Step(int) override {}
    bool Steps() const override { return false; }

private:
    std::string text_;
};

// A level that cannot be played: the compiler's or the reader's message.
class BrokenLevelRow : public ExtrasRow {
public:
    explicit BrokenLevelRow(CustomLevel level) : level_(std::move(level)) {}
    std::string Label() const override { return level_.name; }
    std::string Value() const override { return "cannot be played"; }
    std::string Description() const override { return "Enter shows why; fix the file and look again."; }
    void Step(int) override {}
    bool Steps() const override { return false; }
    // Each wrapped line becomes a row of the new page, so a long message scrolls like any other
    // list. The 720 fits the row: labels start at x 160 and the row's box ends at 884.
    ExtrasChoice Choose() override {
        ExtrasChoice choice;
        choice.open = std::make_unique<ExtrasPage>();
        choice.open->title = "Cannot be played";
        for (const std::string& line : WrapText(level_.error, 24, 720)) choice.open->rows.push_back(std::make_unique<TextRow>(line));
        return choice;
    }

private:
    CustomLevel level_;
};

class CustomLevelRow : public ExtrasRow {
public:
    // The replay and the record are read here, once a row, because Label and Value are called on
    // every draw. The row keeps showing these results until the page is built again.
    explicit CustomLevelRow(const CustomLevel& level)
        : path_(level.path), name_(level.name), verified_(CustomLevelVerified(level)),
          record_(ReadCustomRecord(MapSha256(level.map))) {}
    std::string Label() const override { return name_ + (verified_ ? "  (verified)" : "  (unverified)"); }
    // 75 seconds with medal 3 reads "1:15  gold". A record holding only a medal reads "--:--
    // bronze", so "not played" needs both to be missing.
    std::string Value() const override {
        if (record_.seconds == INT_MAX && record_.medal == 0) return "not played";
        return TimeText(record_.seconds) + (record_.medal > 0 ? std::string("  ") + kMedalNames[record_.medal] : "");
    }
    std::string Description() const override {
        const std::string file = std::filesystem::path(path_).filename().string();
        return file + (verified_ ? ": its maker's replay finishes it" : ": no replay of its maker's finishes it");
    }
    void Step(int) override {}
    bool Steps() const override { return false; }
    ExtrasChoice Choose() override {
        // The path goes into the slot before the code is returned, as the code alone does not say
        // which level to play.
        SetPendingCustomLevel(path_);
        ExtrasChoice choice;
        choice.code = ACTION_PLAY_CUSTOM;
        return choice;
    }

private:
    std::string path_, name_;
    bool verified_;
    CustomRecord record_;
};

class CustomLevelsRow : public ExtrasRow {
public:
    std::string Label() const override { return "Custom levels"; }
    std::string Description() const override {
        return "Levels of your own, from the levels folder of the game's data folder.";
    }
    void Step(int) override {}
    bool Steps() const override { return false; }
    ExtrasChoice Choose() override {
        ExtrasChoice choice;
        // Built anew at each opening, so files added since the last look are found.
        choice.open = BuildCustomLevelsPage();
        return choice;
    }
};

}  // namespace

void AddCustomLevelFolder(const std::string& folder) { AddedFolders().push_back(folder); }

// Without a user folder the list holds only the added folders and may be empty; callers must check
// before taking the first.
std::vector<std::string> CustomLevelFolders() {
    std::vector<std::string> folders;
    const std::string user = GameX.UserFolder();
    if (!user.empty()) folders.push_back(user + "/levels");
    for (const std::string& f : AddedFolders()) folders.push_back(f);
    return folders;
}

// Empty when there is no user folder. The ".txt" ending is relied on: the ghost's path is made by
// cutting these four characters off.
std::string CustomRecordPath(const std::string& mapSha256) {
    const std::string user = GameX.UserFolder();
    return user.empty() ? "" : user + "/records/" + mapSha256 + ".txt";
}

// A missing folder or file gives the default record, the same as a level never played. Values are
// read as long long and checked before the cast, so "medal 7" or "seconds -3" leaves the default
// in place. If a key appears twice, the last valid line wins.
CustomRecord ReadCustomRecord(const std::string& mapSha256) {
    CustomRecord record;
    const std::string path = CustomRecordPath(mapSha256);
    if (path.empty()) return record;
    const std::optional<std::string> text = gamefiles::ReadUserFile(path, 4096);
    if (!text) return record;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        long long value = 0;
        if (!(words >> key >> value)) continue;  // comments and broken lines
        if (key == "seconds" && value >= 0 && value < INT_MAX) record.seconds = static_cast<int>(value);
        if (key == "medal" && value >= 0 && value <= 4) record.medal = static_cast<int>(value);
    }
    return record;
}

// Replaces the stored record without comparing, so the caller must first merge in the old best. A
// missing time is left out of the text and reads back as INT_MAX.
std::string WriteCustomRecord(const std::string& mapSha256, const std::string& name, const CustomRecord& record) {
    const std::string path = CustomRecordPath(mapSha256);
    if (path.empty()) return "no folder for records (set HOME or XDG_DATA_HOME)";
    std::ostringstream text;
    text << "# the best run of the custom level \"" << name << "\"\n";
    if (record.seconds != INT_MAX) text << "seconds " << record.seconds << "\n";
    text << "medal " << record.medal << "\n";
    return gamefiles::WriteUserFile(path, text.str()).reason;
}

// Decides from the replay's header, without running the replay. The parse comes first in the
// condition because info is only filled by it, and the range test needs the exit codes to be
// consecutive from bronze to platinum.
bool CustomLevelVerified(const CustomLevel& level) {
    if (!level.error.empty()) return false;
    const std::optional<std::string> text = gamefiles::ReadUserFile(ReplayPathOf(level.path), 16u << 20);
    if (!text) return false;
    ReplayInfo info;
    return ParseReplayHeader(*text, info).empty() && info.mapSha256 == MapSha256(level.map) &&
           info.result >= ACTION_EXIT_BRONZE && info.result <= ACTION_EXIT_PLATINUM;
}

void SetPendingCustomLevel(const std::string& path) { Pending() = path; }
// Copies before clearing, so a second call returns "" and one choice starts one level.
std::string TakePendingCustomLevel() {
    std::string path = Pending();
    Pending().clear();
    return path;
}

bool HasPendingCustomLevel() { return !Pending().empty(); }

std::unique_ptr<ExtrasRow> MakeCustomLevelsRow() { return std::make_unique<CustomLevelsRow>(); }

std::unique_ptr<ExtrasPage> BuildCustomLevelsPage() {
    auto page = std::make_unique<ExtrasPage>();
    page->title = "Custom levels";
    page->emptyText = "No levels yet: put .lvl or .map files into " +
                      (CustomLevelFolders().empty() ? std::string("the levels folder") : CustomLevelFolders()[0]) + ".";
    for (const std::string& file : CustomLevelFiles(CustomLevelFolders())) {
        // The error is tested before the level is moved into its row; the playable row copies only
        // what it needs.
        CustomLevel level = LoadCustomLevel(file);
        if (level.error.empty()) page->rows.push_back(std::make_unique<CustomLevelRow>(level));
        else page->rows.push_back(std::make_unique<BrokenLevelRow>(std::move(level)));
    }
    return page;
}
