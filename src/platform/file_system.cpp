#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>
#include <vector>

#ifndef SKIVVLE_DEFAULT_DATA_DIR
#define SKIVVLE_DEFAULT_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

namespace gamefiles {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits on either slash; nullopt for names that could leave their folder.
std::optional<std::vector<std::string>> Components(const std::string& gameFile) {
    if (gameFile.empty() || gameFile[0] == '\\' || gameFile[0] == '/') return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= gameFile.size(); ++i) {
        char c = i < gameFile.size() ? gameFile[i] : '/';
        if (c == '\0' || c == ':') return std::nullopt;  // drive letters, streams
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

// The entry of `folder` named `name`, in its exact case if present, else the
// first (in name order) that matches ignoring case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    return best;
}

}  // namespace

std::optional<std::string> Resolve(const std::string& gameFile, const std::string& dataFolder,
                                   const std::string& userFolder, bool forWriting) {
    auto parts = Components(gameFile);
    if (!parts) return std::nullopt;
    bool save = SameIgnoringCase((*parts)[0], "Saves");
    fs::path path = save && !userFolder.empty() ? fs::path(userFolder) : fs::path(dataFolder);
    if (save) (*parts)[0] = "Saves";  // one spelling in the user's folder

    bool searching = true;  // once a component is missing, the rest are too
    for (size_t i = 0; i < parts->size(); ++i) {
        const std::string& name = (*parts)[i];
        if (searching) {
            if (auto found = FindEntry(path, name)) {
                path /= *found;
                continue;
            }
            searching = false;
        }
        path /= name;
    }
    if (forWriting) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    return path.string();
}

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? "" : exe.parent_path().string();
}

ContentSearch FindContentFolder() {
    ContentSearch search;
    const std::string program = ProgramFolder();
    std::vector<fs::path> places;
    if (!program.empty()) {
        places.push_back(fs::path(program) / "data");
        places.push_back((fs::path(program) / ".." / "share" / "skivvle").lexically_normal());
    }
    places.push_back(SKIVVLE_INSTALL_DATA_DIR);
    const fs::path buildRoot = fs::path(SKIVVLE_BUILD_ROOT).lexically_normal();
    const std::string relative = fs::path(program).lexically_normal().lexically_relative(buildRoot).string();
    if (!program.empty() && !relative.empty() && relative.rfind("..", 0) != 0) places.push_back(SKIVVLE_DEFAULT_DATA_DIR);
    for (const fs::path& place : places) {
        const std::string text = place.string();
        if (std::find(search.looked.begin(), search.looked.end(), text) != search.looked.end()) continue;
        search.looked.push_back(text);
        std::error_code ec;
        if (search.folder.empty() && fs::is_regular_file(place / kContentMarker, ec)) search.folder = text;
    }
    return search;
}

std::string DefaultDataFolder() {
    static const std::string folder = [] {
        const ContentSearch search = FindContentFolder();
        return search.folder.empty() ? std::string(SKIVVLE_DEFAULT_DATA_DIR) : search.folder;
    }();
    return folder;
}

std::string DefaultUserFolder() {
    // XDG asks for an absolute path; anything else is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "skivvle").string();
    const char* home = std::getenv("HOME");
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / "skivvle").string();
    return "";
}

std::string DefaultConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "skivvle").string();
    const char* home = std::getenv("HOME");
    if (home && home[0]) return (fs::path(home) / ".config" / "skivvle").string();
    return "";
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return "cannot create " + temp + ": " + std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int error = errno;
    // On the disk before the rename, so a crash cannot leave an empty file.
    if (ok && fsync(fileno(f)) != 0) {
        ok = false;
        error = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return "cannot write " + temp + ": " + std::strerror(error);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot replace " + path + ": " + ec.message();
    }
    return "";
}

}  // namespace gamefiles
