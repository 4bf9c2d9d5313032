/*
 * Reads the argument list into ProgramOptions in one pass from left to right, and holds the help
 * text. The first problem ends the pass and is returned as one line, while fields set by earlier
 * arguments keep their new values. Help and version only raise flags here, so acting on them is
 * left to the caller.
 */
#include "shell/program_options.h"

std::string ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            // The last of the two flags wins: "--fullscreen --windowed" leaves false. With
            // neither, the optional stays unset.
            out.fullscreen = a == "--fullscreen";
        } else if (a == "--data" || a == "--levels" || a == "--play" || a == "--replay") {
            const bool file = a == "--play" || a == "--replay";
            // An empty next argument counts as missing, so "--play" at the end returns "--play
            // needs a file".
            if (i + 1 >= args.size() || args[i + 1].empty()) return a + (file ? " needs a file" : " needs a folder");
            // Advancing i steps over the value, so the loop doesn't read it as an option of its
            // own.
            const std::string& value = args[++i];
            if (a == "--data") out.dataDir = value;
            else if (a == "--levels") out.levelFolders.push_back(value);
            else if (a == "--play") out.playFile = value;
            else out.replayFile = value;
        } else if (a.rfind("--data=", 0) == 0) {
            // 7 is the length of "--data=", so "--data=mods" gives "mods". The other options have
            // no such form: "--play=x" ends as unknown.
            out.dataDir = a.substr(7);
            if (out.dataDir.empty()) return "--data needs a folder";
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "'";
        } else {
            // An empty argument ends here too, since the dash test above needs a first character.
            return "unexpected argument '" + a + "'";
        }
    }
    return "";
}

std::string ProgramUsage() {
    return "usage: skivvle [options]\n"
           "  --data DIR       the content folder (default: data/ beside the program, then the installed one)\n"
           "  --fullscreen     start in full screen for this run (F11 or Alt+Enter toggles)\n"
           "  --windowed       start in a window for this run\n"
           "  --levels DIR     add a folder of custom levels (.lvl or .map) to the list (repeatable)\n"
           "  --play FILE      start this custom level at once; when it ends, the list is shown\n"
           "  --replay FILE    watch this replay (a .rep file) at once; Escape leaves it, and when it\n"
           "                   ends the list of replays is shown\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n"
           "Without a display, play with skivvle-headless SCRIPT (skivvle-headless --help).\n";
}
