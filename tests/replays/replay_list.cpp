/*
 * Lists the replays that can be played by scanning the .cmake files of one folder for
 * skivvle_replay(...) calls. Each file is read whole and stripped of # comments, and the words of
 * each call become a name followed by keyword and value pairs. An entry is kept only if its map
 * exists under the data folder.
 */
#include "replay_list.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

std::string ReadReplayText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ReplayEntry> ListReplays(const std::string& replayDir, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::vector<ReplayEntry> replays;
    const std::regex call(R"(skivvle_replay\(([^)]*)\))");
    for (const auto& entry : fs::directory_iterator(replayDir)) {
        if (entry.path().extension() != ".cmake" || entry.path().filename() == "check_replay.cmake") continue;
        // Comments go first, so a call that is commented out is not listed.
        std::string text = std::regex_replace(ReadReplayText(entry.path().string()), std::regex("#[^\n]*"), "");
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            std::istringstream words((*it)[1].str());
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            ReplayEntry r;
            r.name = w.empty() ? "" : w[0];
            // Stopping one word early keeps w[i + 1] in range; a keyword with nothing after it is
            // ignored.
            for (size_t i = 1; i + 1 < w.size(); ++i) {
                if (w[i] == "MAP") r.map = w[i + 1];
                if (w[i] == "SCRIPT") r.script = w[i + 1];
                if (w[i] == "DEMO") r.demo = std::stoi(w[i + 1]);
                if (w[i] == "UMBRELLA") r.umbrella = std::stoi(w[i + 1]);
                if (w[i] == "WORLD") r.world = std::stoi(w[i + 1]);
            }
            if (fs::exists(fs::path(dataDir) / "Levels" / (r.map + ".map"))) replays.push_back(r);
        }
    }
    return replays;
}
