#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include <unistd.h>
#include <vector>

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

// A build tree names its data folder in a note at its top, so programs built
// there find it without a path of the build machine compiled in. Tools sit up
// to two folders below the top (tools/headless/, tests/replays/).
std::string BuildTreeDataFolder(const std::string& program) {
    if (program.empty()) return "";
    fs::path folder = program;
    for (int up = 0; up <= 2 && !folder.empty(); ++up, folder = folder.parent_path()) {
        std::ifstream note(folder / kBuildTreeNote);
        std::string line;
        if (note && std::getline(note, line) && !line.empty()) return line;
        if (folder == folder.root_path()) break;
    }
    return "";
}

}  // namespace

namespace {

// Content is looked up again and again (each level loads its tileset's
// pictures anew), and each lookup tests every folder on the way: a content
// file found once is taken from here while it is still there.
class FoundContent {
public:
    std::optional<std::string> Find(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = paths_.find(key);
        if (it == paths_.end()) return std::nullopt;
        struct stat st{};
        if (::stat(it->second.c_str(), &st) == 0) return it->second;
        paths_.erase(it);
        return std::nullopt;
    }
    void Keep(const std::string& key, const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (paths_.size() >= kMaxKept) paths_.clear();
        paths_[key] = path;
    }

private:
    static constexpr size_t kMaxKept = 4096;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> paths_;
};

FoundContent& TheFoundContent() {
    static FoundContent found;
    return found;
}

}  // namespace

std::optional<std::string> Resolve(const std::string& gameFile, const std::string& dataFolder,
                                   const std::string& userFolder, bool forWriting) {
    auto parts = Components(gameFile);
    if (!parts) return std::nullopt;
    bool save = SameIgnoringCase((*parts)[0], "Saves");
    if (save && userFolder.empty()) return std::nullopt;
    const bool content = !save && !forWriting;
    std::string key;
    if (content) {
        key = dataFolder + '\0' + gameFile;
        if (auto path = TheFoundContent().Find(key)) return path;
    }
    fs::path path = save ? fs::path(userFolder) : fs::path(dataFolder);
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
    if (content && searching) TheFoundContent().Keep(key, path.string());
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
    if (const std::string built = BuildTreeDataFolder(program); !built.empty()) places.push_back(built);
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
        return search.folder.empty() ? std::string("data") : search.folder;
    }();
    return folder;
}

std::string DefaultUserFolder() {
    // XDG asks for an absolute path; anything else is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "skivvle").string();
    // A relative HOME would put saves wherever the game was started from.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / "skivvle").string();
    return "";
}

std::string DefaultConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "skivvle").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".config" / "skivvle").string();
    return "";
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

WriteResult WriteFailure(const std::string& what, const std::string& name, int err) {
    WriteResult r;
    r.ok = false;
    r.reason = what + " " + name + ": " + std::strerror(err);
    return r;
}

// Whatever sits at `path`, removed without following it. A folder goes with
// what it holds: the name is the writer's own.
void RemoveLeftover(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return;
    std::error_code ec;
    if (S_ISDIR(st.st_mode)) {
        fs::remove_all(path, ec);  // removes links inside, never their targets
    } else {
        ::unlink(path.c_str());
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// So that the rename itself survives a power cut. Some filesystems refuse to
// sync a folder; the file is in place by then, so that is not a failure.
void SyncFolder(const fs::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void NoteUnread(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "skivvle: %s is %s; it is not read\n", path.c_str(), why.c_str());
}

}  // namespace

std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

namespace {
bool writesSynced = true;
}  // namespace

void SetWritesSynced(bool on) { writesSynced = on; }
bool WritesSynced() { return writesSynced; }

WriteResult WriteUserFile(const std::string& path, const std::string& bytes, const std::string& shownAs) {
    const std::string name = shownAs.empty() ? path : shownAs;
    const std::string temp = TemporaryPath(path);
    const std::string tempName = TemporaryPath(name);
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows at the open

    RemoveLeftover(temp);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailure("cannot create", tempName, errno);
    const bool written = WriteAll(fd, bytes) && (!writesSynced || ::fsync(fd) == 0);
    int err = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) err = errno;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return WriteFailure("cannot write", tempName, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return WriteFailure("cannot replace", name, err);
    }
    if (writesSynced) SyncFolder(folder);
    return {};
}

std::optional<std::string> ReadUserFile(const std::string& path, size_t maxBytes) {
    // Looked at before opening, so a device is never opened at all; checked
    // again on the open file in case the name changed in between.
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) NoteUnread(path, std::string("unreadable (") + std::strerror(errno) + ")");
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        NoteUnread(path, KindOf(st.st_mode));
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            NoteUnread(path, KindOf(S_IFLNK));
        } else if (errno != ENOENT) {
            NoteUnread(path, std::string("unreadable (") + std::strerror(errno) + ")");
        }
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        NoteUnread(path, S_ISREG(st.st_mode) ? "unreadable" : KindOf(st.st_mode));
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            NoteUnread(path, std::string("unreadable (") + std::strerror(errno) + ")");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace gamefiles
