// The game in a window.
#include "platform/gamex.h"
#include "platform/sdl_backend.h"
#include "shell/shell.h"

int main() {
    SdlBackend backend;
    return RunGameX(GameCallbacksOfShell(), backend);
}
