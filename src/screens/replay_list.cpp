/*
 * Finds the recorded runs in the replay folders and builds the pages that list, watch and delete
 * them. BuildReplaysPage fills its rows through FillReplays, which calls ListReplays for the
 * current slot. Choosing a run opens its page; from there, Watch stores the path and returns a
 * code, while Delete opens a question first. Rows answer with an ExtrasChoice that opens a page,
 * closes some or carries a code. Each run's row holds its own entry, so it does not depend on the
 * list it came from.
 */
#include "screens/replay_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>

#include "common/action_codes.h"
#include "level/level_time.h"
#include "platform/file_system.h"
#include "screens/extras.h"
#include "screens/level_recording.h"
#include "screens/replay_watch.h"
#include "screens/save_record.h"
#include "screens/world_tables.h"

namespace fs = std::filesystem;

namespace {

// Far beyond a real run's replay; only the header is needed.
constexpr size_t kMaxListedBytes = 16u << 20;

// "level2-3": world 2, position 3; a lesson is world 0 ("level0-0m" too).
bool WorldAndPosition(const std::string& level, int& world, int& position) {
    char tail = 0;
    const int read = std::sscanf(level.c_str(), "level%d-%d%c", &world, &position, &tail);
    // Takes two or three values, so the m of "level0-0m" is no obstacle. world and position may be
    // overwritten even when this is false, as with "level7-2".
    return read >= 2 && world >= 0 && world <= 5 && position >= 0;
}

std::string LevelTitle(const ReplayEntry& e) {
    int world = 0, position = 0;
    if (!WorldAndPosition(e.level, world, position)) return e.level;
    if (world == 0 || e.info.demo) return "A lesson";
    const char* name = world_tables::LevelName(world, position);
    return name[0] != '\0' ? name : e.level;
}

// "2026-12-18 21:40" of the header's ISO date.
std::string ShownDate(const std::string& iso) {
    // Sixteen characters reach the minutes; character 10, between day and time, is replaced by a
    // space. A shorter text is shown whole.
    if (iso.size() < 16) return iso.empty() ? "an unknown day" : iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

// Reads one slot's folder. `listed` is the slot the page is for, and only decides whether a run is
// marked with where it comes from.
std::vector<ReplayEntry> ListFolder(int slot, int listed) {
    const std::string folder = ReplayFolderOf(slot);
    std::vector<ReplayEntry> entries;
    std::error_code ec;
    // With error codes, a folder that is absent or fails partway ends the loop without an
    // exception, keeping the entries found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        ReplayEntry e;
        for (const char* kind : {".best.rep", ".last.rep"}) {
            const std::string ending = kind;
            // "level1-2.best.rep" gives level "level1-2" and best. The name has to be longer than
            // the ending, so a bare ".best.rep" leaves the level empty and is skipped below.
            if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                e.level = name.substr(0, name.size() - ending.size());
                e.best = ending == ".best.rep";
            }
        }
        std::error_code typeError;
        if (e.level.empty() || !it->is_regular_file(typeError)) continue;
        e.path = it->path().string();
        // Drops ".rep", leaving "level1-2.best", which DeleteReplay uses to find the run's files.
        e.stem = name.substr(0, name.size() - 4);
        e.slot = slot;
        if (slot != listed) e.where = slot >= 0 ? "slot " + std::to_string(slot + 1) : "unsaved game";
        const std::optional<std::string> text = gamefiles::ReadUserFile(e.path, kMaxListedBytes);
        // A run whose header fails stays in the list with its reason, so it can still be deleted.
        e.problem = text ? ParseReplayHeader(*text, e.info) : "it cannot be read";
        entries.push_back(std::move(e));
    }
    // The worlds' order: 0-0, 0-0m, 0-1, ..., 1-1, ...; other names after them.
    auto key = [](const ReplayEntry& e) {
        int world = 99, position = 99;
        // A failed parse may have left numbers behind, so both go back to 99, after worlds 0 to 5.
        if (!WorldAndPosition(e.level, world, position)) world = position = 99;
        // The name parts "level0-0" from "level0-0m", and !best is false for the best run, which
        // sorts first.
        return std::make_tuple(world, position, e.level, !e.best);
    };
    std::sort(entries.begin(), entries.end(), [&key](const ReplayEntry& a, const ReplayEntry& b) {
        return key(a) < key(b);
    });
    return entries;
}

// A row that does one thing when chosen.
class ActionRow : public ExtrasRow {
public:
    ActionRow(std::string label, std::string about, std::function<ExtrasChoice()> choose)
        : label_(std::move(label)), about_(std::move(about)), choose_(std::move(choose)) {}
    std::string Label() const override { return label_; }
    std::string Description() const override { return about_; }
    void Step(int) override {}
    bool Steps() const override { return false; }
    ExtrasChoice Choose() override { return choose_(); }

private:
    std::string label_, about_;
    std::function<ExtrasChoice()> choose_;
};

std::unique_ptr<ExtrasPage> DeleteQuestion(const ReplayEntry& entry) {
    auto page = std::make_unique<ExtrasPage>();
    page->title = "Delete this run?";
    // The safe answer first, where the focus starts.
    page->rows.push_back(std::make_unique<ActionRow>("Keep it", "Back to the run, nothing deleted.", [] {
        ExtrasChoice choice;
        choice.close = 1;
        return choice;
    }));
    page->rows.push_back(std::make_unique<ActionRow>(
        "Delete the " + ReplayLabel(entry),
        entry.best ? "Its replay and its ghost go for good." : "Its replay goes for good.", [entry] {
            const std::string why = DeleteReplay(entry);
            if (!why.empty()) std::fprintf(stderr, "skivvle: %s\n", why.c_str());
            ExtrasChoice choice;
            choice.close = 2;  // this question and the run's page: the list, without it
            return choice;
        }));
    return page;
}

// An unreadable run gets both rows too; its problem then takes the place of the result and date.
std::unique_ptr<ExtrasPage> RunPage(const ReplayEntry& entry) {
    auto page = std::make_unique<ExtrasPage>();
    page->title = ReplayLabel(entry);
    const std::string about = entry.problem.empty()
                                  ? LevelTitle(entry) + ": " + ReplayOutcome(entry) + ", played " + ShownDate(entry.info.date)
                                  : "This replay cannot be read: " + entry.problem;
    // Nothing is played here: the path waits for TakePendingReplay, and only the code is returned.
    page->rows.push_back(std::make_unique<ActionRow>("Watch", about, [path = entry.path] {
        SetPendingReplay(path);
        ExtrasChoice choice;
        choice.code = ACTION_WATCH_REPLAY;
        return choice;
    }));
    page->rows.push_back(std::make_unique<ActionRow>("Delete", "Asks first.", [entry] {
        ExtrasChoice choice;
        choice.open = DeleteQuestion(entry);
        return choice;
    }));
    return page;
}

class ReplayRow : public ExtrasRow {
public:
    explicit ReplayRow(ReplayEntry entry) : entry_(std::move(entry)) {}
    std::string Label() const override { return ReplayLabel(entry_); }
    std::string Value() const override { return entry_.problem.empty() ? ReplayOutcome(entry_) : "cannot be read"; }
    std::string Description() const override {
        if (!entry_.problem.empty()) return entry_.stem + ".rep: " + entry_.problem;
        return LevelTitle(entry_) + ", played " + ShownDate(entry_.info.date);
    }
    void Step(int) override {}
    bool Steps() const override { return false; }
    ExtrasChoice Choose() override {
        ExtrasChoice choice;
        choice.open = RunPage(entry_);
        return choice;
    }

private:
    ReplayEntry entry_;
};

class ReplaysRow : public ExtrasRow {
public:
    std::string Label() const override { return "Replays"; }
    std::string Description() const override { return "Watch or delete the last and best runs of each level."; }
    void Step(int) override {}
    bool Steps() const override { return false; }
    ExtrasChoice Choose() override {
        ExtrasChoice choice;
        choice.open = BuildReplaysPage();
        return choice;
    }
};

// Reads the folders again and replaces the rows, so a deleted run drops out and a change of slot
// is followed.
void FillReplays(ExtrasPage& page) {
    page.rows.clear();
    for (ReplayEntry& e : ListReplays(ReplaySlot())) page.rows.push_back(std::make_unique<ReplayRow>(std::move(e)));
}

}  // namespace

std::vector<ReplayEntry> ListReplays(int slot) {
    std::vector<ReplayEntry> entries;
    if (ReplayFolderOf(slot).empty()) return entries;
    std::vector<int> folders;
    for (int s = 0; s < SaveRecord::kSlotCount; ++s)
        if (slot < 0 || s == slot) folders.push_back(s);
    // The unsaved game comes last: slot 1 gives {1, -1}, and a slot of -1 gives 0 up to the last
    // slot, then -1.
    folders.push_back(-1);
    for (int s : folders) {
        std::vector<ReplayEntry> here = ListFolder(s, slot);
        entries.insert(entries.end(), here.begin(), here.end());
    }
    return entries;
}

std::string DeleteReplay(const ReplayEntry& entry) {
    const fs::path folder = fs::path(entry.path).parent_path();
    // With the dot, "level1-2.best." takes the replay and what lies beside it but not
    // "level1-2.last.rep".
    const std::string prefix = entry.stem + ".";
    // Collected before removal, because a directory that changes while it is read may or may not
    // show the change to the iterator.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) files.push_back(it->path());
    }
    std::string failed;
    for (const fs::path& file : files) {
        // One file that fails does not stop the others; a file already gone sets no error and is
        // not counted as a failure.
        std::error_code removeError;
        fs::remove(file, removeError);
        if (removeError) failed += (failed.empty() ? "" : ", ") + file.string() + " (" + removeError.message() + ")";
    }
    return failed.empty() ? "" : "could not delete " + failed;
}

std::string ReplayLabel(const ReplayEntry& e) {
    std::string label = e.level.rfind("level", 0) == 0 ? e.level.substr(5) : e.level;
    label += e.best ? " best run" : " last run";
    if (!e.where.empty()) label += " (" + e.where + ")";
    return label;
}

std::string ReplayOutcome(const ReplayEntry& e) {
    // Indexed by code - ACTION_EXIT_BRONZE, so the exit codes have to follow one another in this
    // order.
    static const char* const kMedals[] = {"Bronze", "Silver", "Gold", "Platinum"};
    const int code = e.info.result;
    std::string outcome;
    if (code >= ACTION_EXIT_BRONZE && code <= ACTION_EXIT_PLATINUM)
        outcome = e.info.demo ? "Finished" : kMedals[code - ACTION_EXIT_BRONZE];
    else if (code == ACTION_RESTART_LEVEL)
        outcome = "Restarted";
    else if (code == ACTION_QUIT)
        outcome = "Closed";
    else
        outcome = "Left";
    return outcome + "  " + (e.info.levelTicks ? LevelTimeText(static_cast<long>(*e.info.levelTicks)) : "-:--.--");
}

std::unique_ptr<ExtrasRow> MakeReplaysRow() { return std::make_unique<ReplaysRow>(); }

std::unique_ptr<ExtrasPage> BuildReplaysPage() {
    auto page = std::make_unique<ExtrasPage>();
    const int slot = ReplaySlot();
    page->title = slot >= 0 ? "Replays of slot " + std::to_string(slot + 1) : "Replays";
    page->emptyText = GameX.UserFolder().empty() ? "No replays: the game has no folder to keep them in."
                                                 : "No replays yet: every level you play keeps its last and best runs.";
    // Kept for later refills; the call after it gives the page its first rows.
    page->refresh = FillReplays;
    FillReplays(*page);
    return page;
}
