/*
 * Keeps one process-wide content folder, SKIVVLE_CONTENT_DIR until it is overridden, and builds
 * every source path from it at the time of the call, so an override affects later reads only. Data
 * paths are built from the folder the caller passes.
 */
#include "content_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {
std::string& Dir() {
    static std::string dir = SKIVVLE_CONTENT_DIR;
    return dir;
}
}  // namespace

const std::string& ContentDir() { return Dir(); }

void SetContentDir(const std::string& dir) { Dir() = dir; }

std::string ContentPath(const std::string& relative) { return Dir() + "/" + relative; }

bool ReadContentText(const std::string& relative, std::string& text) {
    std::ifstream in(ContentPath(relative), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read content source %s\n", ContentPath(relative).c_str());
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

std::string DataPath(const std::string& dataDir, const std::string& gameName) {
    std::string path = dataDir + "/";
    // "data" and "Animations\wemble000.png" give "data/Animations/wemble000.png".
    for (char c : gameName) path += (c == '\\') ? '/' : c;
    return path;
}

}  // namespace assetgen
