// skivvle-headless: plays the game, or one level, from a script without a
// screen. See README.md in this folder.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "common/settings.h"
#include "platform/file_system.h"
#include "level/custom_level.h"
#include "replay_check.h"
#include "screens/replay_watch.h"
#include "runner.h"
#include "source_compiler.h"

namespace {

// Far beyond any real script; an endless input stops here.
constexpr std::streamsize kMaxScriptBytes = 64 << 20;

// The script's text, or "" with `problem` saying why it cannot be had.
std::string ReadScript(const std::string& file, std::string& problem) {
    // Declared out here because the reading loop uses it through a pointer after the block that
    // opens it has ended.
    std::ifstream opened;
    std::istream* in = &std::cin;
    if (file != "-") {
        std::error_code ec;
        // Tested first because some systems let a folder be opened like a file and fail only on
        // reading, which would give a less helpful message.
        if (std::filesystem::is_directory(file, ec)) {
            problem = "the script " + file + " is a folder";
            return "";
        }
        opened.open(file, std::ios::binary);
        if (!opened) {
            problem = "cannot read the script " + file + ": " + std::strerror(errno);
            return "";
        }
        in = &opened;
    }
    std::string text;
    char chunk[65536];
    // The last read usually comes up short and ends the loop, yet its bytes still count, which is
    // why gcount decides how much is appended. A script of 70000 bytes arrives as 65536 and then
    // 4464.
    while (*in) {
        in->read(chunk, sizeof chunk);
        text.append(chunk, static_cast<size_t>(in->gcount()));
        // Checked after each chunk, so an endless input is dropped at most one chunk past the
        // limit. A text of exactly 64 MB, 67108864 bytes, still passes.
        if (static_cast<std::streamsize>(text.size()) > kMaxScriptBytes) {
            problem = (file == "-" ? std::string("standard input") : "the script " + file) + " is longer than 64 MB";
            return "";
        }
    }
    // Reaching the end sets the stream's fail flag too, so only bad() tells a real read error from
    // a normal finish.
    if (in->bad()) problem = "cannot read the script " + file;
    return text;
}

// A path on disk first (a fixture, a map being made), else a game name in the
// content folder, as the level mode opens it.
std::string LevelFileProblem(const std::string& levelFile, const std::string& dataFolder) {
    // Passing an error code keeps these checks from throwing on file system errors; a path that
    // cannot be examined counts as not found.
    std::error_code ec;
    if (std::filesystem::is_regular_file(levelFile, ec)) return "";
    // Something on disk that is no regular file, such as a folder, is refused here and not looked
    // up in the content, so it hides a game file of the same name.
    if (std::filesystem::exists(levelFile, ec)) return "--level: " + levelFile + " is not a map file";
    const auto inContent = gamefiles::Resolve(levelFile, dataFolder, "", false);
    if (inContent && std::filesystem::is_regular_file(*inContent, ec)) return "";
    return "--level: " + levelFile + " not found";
}

std::unique_ptr<headless::RunMode> MakeMode(const headless::RunOptions& options) {
    // Naming a level file is what selects the level mode; with none the whole game runs.
    if (!options.levelFile.empty()) return headless::MakeLevelMode(options);
    return headless::MakeGameMode(options);
}

}  // namespace

// The checks go from cheap to costly: arguments, settings, script, content folder, level and
// replay. A mistake in the input is thus reported before a mode is made.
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
    std::string unread;
    const std::string text = ReadScript(arguments.scriptFile, unread);
    // An empty text can be a valid empty script, so failure is recognised by the message and not
    // by the text.
    if (!unread.empty()) {
        std::cerr << "skivvle-headless: " << unread << "\n";
        return headless::kExitBadInput;
    }
    headless::Script script = headless::ParseScript(text);
    if (script.error) {
        std::cerr << "skivvle-headless: " << arguments.scriptFile << ": " << script.error->Message()
                  << "\n";
        return headless::kExitBadInput;
    }
    std::string dataFolder = arguments.options.dataDir;
    if (dataFolder.empty()) {
        const gamefiles::ContentSearch content = gamefiles::FindContentFolder();
        if (content.folder.empty()) {
            std::cerr << "skivvle-headless: the game's content was not found (looked in";
            for (size_t i = 0; i < content.looked.size(); ++i) std::cerr << (i ? ", " : " ") << content.looked[i];
            std::cerr << "); name a folder with --data\n";
            // Missing content has another exit code than the bad arguments and scripts around it,
            // so a caller can tell the two apart.
            return headless::kExitFailed;
        }
        dataFolder = content.folder;
    }
    if (!arguments.options.levelFile.empty()) {
        const std::string problem = LevelFileProblem(arguments.options.levelFile, dataFolder);
        if (!problem.empty()) {
            std::cerr << "skivvle-headless: " << problem << "\n";
            return headless::kExitBadInput;
        }
    }
    // The compiler must be in place before CheckReplay, which may have to load a level source in
    // order to hash its map.
    SetLevelSourceCompiler(mapc::CompileForGame);
    if (!arguments.options.levelFile.empty()) {
        // This can fill in umbrella, world and other options from the replay's header, so it has
        // to run before MakeMode, where the level mode takes its own copy of them.
        const std::string refused = headless::CheckReplay(text, arguments.scriptFile, dataFolder, arguments.options);
        if (!refused.empty()) {
            std::cerr << "skivvle-headless: " << refused << "\n";
            return headless::kExitBadInput;
        }
    }
    // Taken by the shell after the logos, as the game's own --replay.
    if (!arguments.options.replayFile.empty()) SetPendingReplay(arguments.options.replayFile);
    std::unique_ptr<headless::RunMode> mode = MakeMode(arguments.options);
    if (!mode) return headless::kExitBadInput;
    return headless::RunScript(*mode, arguments.options, script, std::cout, std::cerr);
}
