// The game in a window.
#include <cstdio>

#include <string>

#include "common/settings.h"
#include "level/custom_level.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/sdl_backend.h"
#include "screens/custom_levels.h"
#include "shell/shell.h"
#include "source_compiler.h"

int main(int argc, char** argv) {
    // Custom levels: --levels DIR adds a folder to the list, --play FILE starts one.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--levels") AddCustomLevelFolder(argv[++i]);
        else if (a == "--play") SetPendingCustomLevel(argv[++i]);
    }
    SetLevelSourceCompiler(mapc::CompileForGame);
    // Without content the window would only ever be black: say where we looked.
    const gamefiles::ContentSearch content = gamefiles::FindContentFolder();
    if (content.folder.empty()) {
        std::string places;
        for (const std::string& place : content.looked) places += (places.empty() ? "" : ", ") + place;
        std::fprintf(stderr, "skivvle: the game's content was not found (looked in %s)\n", places.c_str());
        return 1;
    }
    GameSettings().Load(DefaultSettingsPath());
    const Settings& settings = GameSettings().Current();
    SdlBackend backend;
    backend.SetWindowPreferences(settings.window == WindowMode::Fullscreen, settings.windowWidth,
                                 settings.windowHeight);
    return RunGameX(GameCallbacksOfShell(), backend);
}
