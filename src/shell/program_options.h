// The command line of the game itself:
//   skivvle [--data DIR] [--fullscreen | --windowed] [--levels DIR]... [--play FILE] [--replay FILE]
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::string dataDir;                 // "" to look for the content as usual
    std::optional<bool> fullscreen;      // set by --fullscreen / --windowed, for this run only
    std::vector<std::string> levelFolders;  // --levels: folders of custom levels added to the list
    std::string playFile;                // --play: a custom level started at once
    std::string replayFile;              // --replay: a replay watched at once
};

// Reads args (without the program name). Returns "" or a one-line problem.
std::string ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& out);

// What `skivvle --help` prints.
std::string ProgramUsage();
