// Opens the game window and shows a test frame for a few seconds (or until
// closed): colour bars, a border and a moving square, to check presentation
// and letterboxing by eye.
#include <cstdlib>

#include "platform/gamex.h"
#include "platform/sdl_backend.h"

namespace {
int gTicks = 600;

void Init() { GameX.Initialize("Skivvle window check", VIDEO_ALLOWREFRESHSYNC | GAMEX_RUN_INACTIVE, 1024, 768, 60); }
void Run() {
    if (GameX.GetTickCount() >= gTicks) GameX.Quit();
}
void Draw() {
    GameX.FillScreen(20, 30, 60);
    const int colours[6][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}};
    for (int i = 0; i < 6; ++i)
        GameX.FillRect(112 + i * 134, 200, 112 + (i + 1) * 134, 500, colours[i][0], colours[i][1], colours[i][2]);
    GameX.FillRect(0, 0, 1024, 4, 255, 255, 255);
    GameX.FillRect(0, 764, 1024, 768, 255, 255, 255);
    GameX.FillRect(0, 0, 4, 768, 255, 255, 255);
    GameX.FillRect(1020, 0, 1024, 768, 255, 255, 255);
    int x = static_cast<int>(GameX.GetTickCount() * 4 % 900);
    GameX.FillRect(x + 40, 560, x + 104, 624, 255, 255, 255);
    GameX.FillRect(GameX.GetMouseX() - 3, GameX.GetMouseY() - 3, GameX.GetMouseX() + 3, GameX.GetMouseY() + 3, 255,
                   128, 0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) gTicks = std::atoi(argv[1]);
    SdlBackend backend;
    GameCallbacks game;
    game.init = Init;
    game.run = Run;
    game.draw = Draw;
    return RunGameX(game, backend);
}
