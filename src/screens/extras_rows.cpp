// The rows of the Extras screen's first page.
#include <string>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "screens/custom_levels.h"
#include "screens/extras.h"
#include "screens/replay_list.h"

namespace {

// Some settings act at once, not only at the next start.
void ApplyNow(const std::string& name) {
    // Step calls this after storing the change, so s already holds the new value. A name that
    // matches neither test changes nothing here.
    const Settings& s = GameSettings().Current();
    if (name == "speed") GameX.SetSpeedPercent(s.speed);
    if (name == "window") GameX.SetFullscreen(s.window == WindowMode::Fullscreen);
}

// One setting of settings.ini: its values in the player's words, one line
// about each, and every change written to the file.
class SettingRow : public ExtrasRow {
public:
    // Entries are paired by position with the choices FindSetting gives for the same name.
    // Reordering or dropping one here without the other would show the wrong words for a value.
    struct Choice {
        const char* shown;
        const char* about;
    };
    SettingRow(const char* name, const char* label, std::vector<Choice> choices)
        : name_(name), label_(label), choices_(std::move(choices)) {}

    std::string Label() const override { return label_; }
    // Needs at least one Choice, since Index answers 0 even when nothing matches.
    std::string Value() const override { return choices_[Index()].shown; }
    std::string Description() const override { return choices_[Index()].about; }
    void Step(int direction) override {
        const SettingInfo* info = FindSetting(name_);
        // Besides an unknown name, this keeps an empty list from reaching the % n below.
        if (info == nullptr || info->choices.empty()) return;
        const int n = static_cast<int>(info->choices.size());
        // n is added because % keeps the sign of a negative number: from index 0 of 3, a step of
        // -1 gives (-1 + 3) % 3 = 2, the last value.
        const int next = ((static_cast<int>(Index()) + direction) % n + n) % n;
        GameSettings().Change(name_, info->choices[static_cast<size_t>(next)]);
        ApplyNow(name_);
    }

private:
    // Compares the current value with the setting's own texts, not with the shown words. The
    // search ends with the shorter of the two lists, so a match is a valid index into choices_
    // too; a value that is not found counts as the first choice.
    size_t Index() const {
        const SettingInfo* info = FindSetting(name_);
        const std::string value = SettingValue(GameSettings().Current(), name_);
        for (size_t i = 0; info != nullptr && i < info->choices.size() && i < choices_.size(); ++i)
            if (info->choices[i] == value) return i;
        return 0;
    }

    // The key given to FindSetting, SettingValue, Change and ApplyNow, so it must match their
    // spelling; the player sees label_ instead.
    std::string name_;
    std::string label_;
    std::vector<Choice> choices_;
};

}  // namespace

std::unique_ptr<ExtrasPage> BuildExtrasPage() {
    auto page = std::make_unique<ExtrasPage>();
    page->title = "Extras";
    // Rows appear in the order of these calls. The lambda holds page by reference, so it is usable
    // only until page is returned.
    auto add = [&page](const char* name, const char* label, std::vector<SettingRow::Choice> choices) {
        page->rows.push_back(std::make_unique<SettingRow>(name, label, std::move(choices)));
    };
    add("window", "Window", {{"Windowed", "The game in a window; F11 or Alt+Enter switches."},
                             {"Full screen", "The game fills the screen; F11 or Alt+Enter switches."}});
    add("effects", "Effects", {{"Full", "Particles, camera shake and flashes."},
                               {"Reduced", "Fewer particles, no camera shake or flashes."},
                               {"Off", "No particles, shake or flashes."}});
    add("timer", "Timer", {{"Off", "No clock on the screen."},
                           {"Level", "The time of the level being played."},
                           {"Level and game", "The level's time and the game's total time."}});
    add("ghost", "Ghost", {{"On", "A shadow of your best run of the level runs beside you."},
                           {"Off", "No shadow of earlier runs."}});
    add("inputs", "Input display", {{"On", "The keys and buttons held are shown in a corner."},
                                    {"Off", "The keys and buttons held are not shown."}});
    add("speed", "Game speed",
        {{"100%", "The game at its normal pace."},
         {"90%", "Everything moves at 90% of the normal pace; times count the same."},
         {"80%", "Everything moves at 80% of the normal pace; times count the same."},
         {"70%", "Everything moves at 70% of the normal pace; times count the same."},
         {"60%", "Everything moves at 60% of the normal pace; times count the same."},
         {"50%", "Everything moves at half the normal pace; times count the same."}});
    // Lists that open their own page (replays, custom levels) follow here.
    page->rows.push_back(MakeReplaysRow());
    page->rows.push_back(MakeCustomLevelsRow());
    return page;
}
