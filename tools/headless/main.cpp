// skivvle-headless: plays the game, or one level, from a script without a
// screen. See README.md in this folder.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/settings.h"
#include "platform/file_system.h"
#include "runner.h"

namespace {

bool ReadAll(const std::string& file, std::string& text) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

std::unique_ptr<headless::RunMode> MakeMode(const headless::RunOptions& options) {
    if (!options.levelFile.empty()) {
#ifdef SKIVVLE_HAVE_LEVEL_MODE
        return headless::MakeLevelMode(options);
#else
        std::cerr << "skivvle-headless: --level is not available yet in this build\n";
        return nullptr;
#endif
    }
#ifdef SKIVVLE_HAVE_GAME_MODE
    return headless::MakeGameMode(options);
#else
    std::cerr << "skivvle-headless: playing the whole game is not available yet in this build "
                 "(only --level may be)\n";
    return nullptr;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    headless::Arguments arguments;
    std::string problem = headless::ParseArguments(args, arguments);
    if (!problem.empty()) {
        std::cerr << "skivvle-headless: " << problem << "\n" << headless::UsageText();
        return headless::kExitBadInput;
    }
    if (arguments.help) {
        std::cout << headless::UsageText();
        return headless::kExitOk;
    }
    // The player's file as the game reads it, with the command line's settings on top.
    GameSettings().Load(DefaultSettingsPath());
    for (const auto& [name, value] : arguments.settings) {
        const std::string refused = GameSettings().Override(name, value);
        if (!refused.empty()) {
            std::cerr << "skivvle-headless: --set: " << refused << "\n";
            return headless::kExitBadInput;
        }
    }
    std::string text;
    if (!ReadAll(arguments.scriptFile, text)) {
        std::cerr << "skivvle-headless: cannot read the script " << arguments.scriptFile << "\n";
        return headless::kExitBadInput;
    }
    headless::Script script = headless::ParseScript(text);
    if (script.error) {
        std::cerr << "skivvle-headless: " << arguments.scriptFile << ": " << script.error->Message()
                  << "\n";
        return headless::kExitBadInput;
    }
    if (arguments.options.dataDir.empty()) {
        const gamefiles::ContentSearch content = gamefiles::FindContentFolder();
        if (content.folder.empty()) {
            std::cerr << "skivvle-headless: the game's content was not found (looked in";
            for (size_t i = 0; i < content.looked.size(); ++i) std::cerr << (i ? ", " : " ") << content.looked[i];
            std::cerr << "); name a folder with --data\n";
            return headless::kExitFailed;
        }
    }
    std::unique_ptr<headless::RunMode> mode = MakeMode(arguments.options);
    if (!mode) return headless::kExitBadInput;
    return headless::RunScript(*mode, arguments.options, script, std::cout, std::cerr);
}
