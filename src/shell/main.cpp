// The game in a window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "level/custom_level.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/sdl_backend.h"
#include "screens/custom_levels.h"
#include "screens/replay_watch.h"
#include "shell/program_options.h"
#include "shell/shell.h"
#include "source_compiler.h"

namespace {

// Without content the window would only ever be black: say where we looked.
bool FindContent(const std::string& asked, std::string& folder) {
    // A folder the player named is the only one tried; if it fails, there is no search elsewhere.
    // The output folder is written only on success.
    if (!asked.empty()) {
        std::error_code ec;
        // The error code form does not throw on a file system error, so an unreadable path ends in
        // the message below like a missing one.
        if (std::filesystem::is_regular_file(std::filesystem::path(asked) / gamefiles::kContentMarker, ec)) {
            folder = asked;
            return true;
        }
        std::fprintf(stderr, "skivvle: %s holds no built content (no %s)\n", asked.c_str(), gamefiles::kContentMarker);
        return false;
    }
    const gamefiles::ContentSearch content = gamefiles::FindContentFolder();
    if (content.folder.empty()) {
        std::string places;
        for (const std::string& place : content.looked) places += (places.empty() ? "" : ", ") + place;
        std::fprintf(stderr, "skivvle: the game's content was not found (looked in %s)\n", places.c_str());
        return false;
    }
    folder = content.folder;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    // An empty string means the options were understood. The program's own name in argv[0] is left
    // out.
    const std::string problem = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) {
        std::fprintf(stderr, "skivvle: %s (skivvle --help lists the options)\n", problem.c_str());
        // Status 2 marks a wrong command line; missing content or a missing display gives 1.
        return 2;
    }
    // Help and version are answered before content and display are looked for, so they work
    // without either.
    if (options.help) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skivvle %s\n", SKIVVLE_VERSION);
        return 0;
    }
    // Levels, replay and compiler are handed over before RunGameX starts, since main does not get
    // control back until the game ends.
    for (const std::string& folder : options.levelFolders) AddCustomLevelFolder(folder);
    if (!options.playFile.empty()) SetPendingCustomLevel(options.playFile);
    if (!options.replayFile.empty()) SetPendingReplay(options.replayFile);
    SetLevelSourceCompiler(mapc::CompileForGame);
    std::string data;
    if (!FindContent(options.dataDir, data)) return 1;
    // SDL would otherwise fall back to a window nobody sees and run on unseen.
    if (!SdlBackend::DisplayAvailable()) {
        std::fprintf(stderr,
                     "skivvle: no display found (DISPLAY and WAYLAND_DISPLAY name none); to play without one, "
                     "run a script with skivvle-headless (see skivvle-headless --help)\n");
        return 1;
    }
    GameSettings().Load(DefaultSettingsPath());
    // The option has three states: absent keeps the loaded setting, while true or false replaces
    // it. This comes after Load and before the settings are read for the window, so the command
    // line has the last word.
    if (options.fullscreen) GameSettings().Override("window", *options.fullscreen ? "fullscreen" : "windowed");
    const Settings& settings = GameSettings().Current();
    // Lives in main's frame, so it outlasts the whole RunGameX call that uses it.
    SdlBackend backend;
    backend.SetDataFolder(data);
    backend.SetWindowPreferences(settings.window == WindowMode::Fullscreen, settings.windowWidth,
                                 settings.windowHeight);
    return RunGameX(GameCallbacksOfShell(), backend);
}
