/*
 * Finds custom level files, turns them into maps and hands a map on as a stream. LoadCustomLevel
 * sends sources through the compiler in g_compiler, which must be set beforehand, and other files
 * through the map reader and its checks. Failures come back in the level's error text, with path
 * and name already filled in.
 */
#include "level/custom_level.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/file_system.h"

namespace {

LevelSourceCompiler g_compiler = nullptr;

// Custom level files are small; anything past this is no level.
constexpr size_t kMaxLevelFileBytes = 16u << 20;

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void SetLevelSourceCompiler(LevelSourceCompiler compiler) { g_compiler = compiler; }

bool IsLevelSource(const std::string& path) {
    return Lower(std::filesystem::path(path).extension().string()) == ".lvl";
}

CustomLevel LoadCustomLevel(const std::string& path) {
    CustomLevel level;
    level.path = path;
    level.name = std::filesystem::path(path).stem().string();
    // messages name the file, not the folders on the way to it
    const std::string shown = std::filesystem::path(path).filename().string();
    // One byte past the limit is asked for, so that an oversized file can be told from one of
    // exactly the limit.
    const std::optional<std::string> bytes = gamefiles::ReadUserFile(path, kMaxLevelFileBytes + 1);
    if (!bytes) {
        level.error = shown + ": cannot be read";
        return level;
    }
    if (bytes->size() > kMaxLevelFileBytes) {
        level.error = shown + ": larger than any level";
        return level;
    }
    if (IsLevelSource(path)) {
        if (g_compiler == nullptr) {
            level.error = shown + ": this program cannot compile level sources";
            return level;
        }
        if (!g_compiler(*bytes, shown, level.map, level.umbrella, level.error)) return level;
        // the header's name, for the list
        const size_t at = bytes->find("name:");
        // Counts only at the start of a line: "name: Ice Cave" gives Ice Cave. A blank name is
        // trimmed to nothing and leaves the file's stem in place.
        if (at != std::string::npos && (at == 0 || (*bytes)[at - 1] == '\n')) {
            std::string name = bytes->substr(at + 5, bytes->find('\n', at) - at - 5);
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t\r") + 1);
            if (!name.empty()) level.name = name;
        }
        return level;
    }
    std::string why = readMapBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), level.map);
    if (why.empty()) why = validateMap(level.map);
    if (!why.empty()) level.error = shown + ": " + why;
    return level;
}

std::vector<std::string> CustomLevelFiles(const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::vector<std::string> here;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string ext = Lower(it->path().extension().string());
            if ((ext == ".lvl" || ext == ".map") && it->is_regular_file(ec)) here.push_back(it->path().string());
        }
        // Directory order is unspecified; sorting each folder's files by themselves keeps the
        // folders in the order given.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

std::FILE* MapStream(const MapData& map) {
    const std::vector<uint8_t> bytes = encodeMap(map);
    // The temporary file disappears when it is closed, which is up to the caller on success; the
    // seek below puts the reader at the first byte.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return nullptr;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
