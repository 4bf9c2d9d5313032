// The game in a window.
#include <cstdio>

#include "common/settings.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/sdl_backend.h"
#include "shell/shell.h"

int main() {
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
