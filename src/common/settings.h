// The player's settings beyond the save record: one settings.ini in the
// user's config folder, `name = value` lines, `#` starting a comment. They
// change how the game is shown and paced, never its rules.
#pragma once

#include <string>
#include <vector>

enum class WindowMode { Windowed, Fullscreen };
enum class EffectsLevel { Full, Reduced, Off };
enum class TimerMode { Off, Level, File };

struct Settings {
    WindowMode window = WindowMode::Windowed;
    int windowWidth = 1024;
    int windowHeight = 768;
    EffectsLevel effects = EffectsLevel::Full;
    TimerMode timer = TimerMode::Off;
    bool ghost = false;
    bool inputs = false;
    int speed = 100;  // percent of the normal 60 ticks a second

    // The file's lines as read, so that writing it keeps comments, order and
    // names this version does not know.
    std::vector<std::string> lines;
};

// One setting as the file, the command line and the Extras screen see it.
struct SettingInfo {
    const char* name;
    // The values it takes, in the order a menu steps through them; empty for
    // a whole number from `minimum` to `maximum`.
    std::vector<std::string> choices;
    int minimum = 0;
    int maximum = 0;
};

const std::vector<SettingInfo>& SettingTable();
const SettingInfo* FindSetting(const std::string& name);

// The value of `name` as the file writes it ("" for an unknown name).
std::string SettingValue(const Settings& settings, const std::string& name);
// Sets `name` from its text. "" or the reason the name or value is refused,
// in which case nothing changes.
std::string SetSettingValue(Settings& settings, const std::string& name, const std::string& value);

// Reads the file's text: each bad value keeps its default and adds one line
// to `problems`; unknown names are kept.
Settings ParseSettings(const std::string& text, std::vector<std::string>* problems);
// The file's text: the lines read, each known name with its current value,
// then the known names the file lacked.
std::string FormatSettings(const Settings& settings);

// The settings of this run: what the file holds, with the command line's
// overrides on top. Only the player's own changes reach the file.
class SettingsStore {
public:
    // Reads `path` ("" = no file). A missing file is the defaults, silently;
    // every bad line is one line on standard error.
    void Load(const std::string& path);
    // For this run only (skivvle-headless --set); never written.
    std::string Override(const std::string& name, const std::string& value);
    // The player's choice: this run and the file, written at once.
    std::string Change(const std::string& name, const std::string& value);
    const Settings& Current() const { return current_; }
    const std::string& Path() const { return path_; }
    // Back to the defaults and no file (a new run, or a test).
    void Reset();

private:
    std::string path_;
    Settings file_;
    Settings current_;
};

// "settings.ini" in the user's config folder, or "" if there is none.
std::string DefaultSettingsPath();
SettingsStore& GameSettings();
