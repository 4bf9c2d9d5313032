// skivvle-editor: the level editor.
//   skivvle-editor [--data DIR] [--manifests DIR] [FILE.lvl]
//   skivvle-editor --headless SCRIPT [--shots DIR] [--data DIR] [--manifests DIR] [FILE.lvl]
// With --headless the editor runs without a window and plays the headless
// runner's script against it (keys, mouse, clicks, shots); until-state knows
// the states EDITOR and TEST_PLAY.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "editor_app.h"
#include "platform/file_system.h"
#include "platform/sdl_backend.h"
#include "run_mode.h"
#include "runner.h"
#include "platform/runner_script.h"
#include "source_compiler.h"

namespace {

// main sets this before it hands out the callbacks, whose lambdas capture nothing and reach the
// editor through it. main's unique_ptr owns the object and outlives both kinds of run.
editor::EditorApp* app = nullptr;

GameCallbacks Callbacks() {
    GameCallbacks callbacks;
    callbacks.init = [] { app->Init(); };
    callbacks.run = [] { app->Run(); };
    callbacks.draw = [] { app->Draw(); };
    callbacks.cleanup = [] { app->Cleanup(); };
    return callbacks;
}

class EditorMode : public headless::RunMode {
public:
    // The :: picks the function above; without it the method would call itself.
    GameCallbacks Callbacks() override { return ::Callbacks(); }
    std::string TraceLine(int64_t tick) override {
        return "{\"tick\":" + std::to_string(tick) + ",\"state\":\"" + StateName() + "\"}";
    }
    std::string StateName() override { return app->testPlaying() ? "TEST_PLAY" : "EDITOR"; }
    bool HasResult() override { return false; }
    std::string ResultLine() override { return ""; }
};

// Returns 2, the exit status for a bad command line; main replaces it with 0 when help was asked
// for.
int Usage() {
    std::cerr << "usage: skivvle-editor [--data DIR] [--manifests DIR] [FILE.lvl]\n"
                 "       skivvle-editor --headless SCRIPT [--shots DIR] [--trace FILE] [--data DIR] [--manifests DIR] "
                 "[FILE.lvl]\n"
                 "  --data DIR       the content folder (default: the built one)\n"
                 "  --manifests DIR  the folder of the tileset manifests (default: the content's)\n"
                 "  --headless SCRIPT  no window: play the runner's script against the editor\n"
                 "  --shots DIR      with --headless: folder for the script's shot pictures\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    editor::EditorOptions options;
    headless::RunOptions run;
    std::string scriptFile;
    bool headlessRun = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        // An option takes the next word as its value, whatever that word is. As the last word it
        // has none, fails this test and the ones like it, and ends at the test for a leading '-',
        // which prints the usage.
        if (a == "--headless" && value) headlessRun = true, scriptFile = argv[++i];
        else if (a == "--shots" && value) run.shotsDir = argv[++i];
        else if (a == "--trace" && value) run.traceFile = argv[++i];
        else if (a == "--data" && value) run.dataDir = argv[++i];
        else if (a == "--manifests" && value) options.manifestDir = argv[++i];
        else if (a == "--help" || a == "-h") return Usage() == 2 ? 0 : 0;
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (options.file.empty()) options.file = a;
        else return Usage();
    }
    // Shots and traces belong to the script run, so without --headless they are refused.
    if (!headlessRun && (!run.shotsDir.empty() || !run.traceFile.empty())) return Usage();
    // The search for content runs only when --data was not given; a named folder is taken here as
    // it is.
    if (run.dataDir.empty() && gamefiles::FindContentFolder().folder.empty()) {
        std::cerr << "skivvle-editor: the game's content was not found; name a folder with --data\n";
        return 1;
    }
    // Done after the whole command line is read, so that --manifests wins and the order of the
    // options does not matter.
    if (options.manifestDir.empty())
        options.manifestDir = mapc::ManifestFolder(run.dataDir.empty() ? gamefiles::DefaultDataFolder() : run.dataDir);
    auto editorApp = std::make_unique<editor::EditorApp>(options);
    app = editorApp.get();
    // The windowed run ends inside this block; what follows reads the script and is for --headless
    // only.
    if (!headlessRun) {
        SdlBackend backend;
        if (!run.dataDir.empty()) backend.SetDataFolder(run.dataDir);
        return RunGameX(Callbacks(), backend);
    }
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) {
        std::cerr << "skivvle-editor: cannot read the script " << scriptFile << "\n";
        return headless::kExitBadInput;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const headless::Script script = headless::ParseScript(text.str());
    // A script with an error is turned down before RunScript is called, so no part of it is
    // played.
    if (script.error) {
        std::cerr << "skivvle-editor: " << scriptFile << ": " << script.error->Message() << "\n";
        return headless::kExitBadInput;
    }
    EditorMode mode;
    return headless::RunScript(mode, run, script, std::cout, std::cerr);
}
