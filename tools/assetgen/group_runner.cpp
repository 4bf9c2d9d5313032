#include "group_runner.h"

#include "common/content_names.h"
#include "content_source.h"
#include "group_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

bool WriteTextFile(const std::string& path, const std::string& text) {
    // Written beside and renamed, so a reader never sees half a file.
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// One job: its file is made beside its final name and renamed when complete,
// so a failed or interrupted job never leaves a truncated picture behind.
bool RunJob(const AssetJob& job, const std::string& dataDir) {
    std::string path = DataPath(dataDir, job.name);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create the folder of %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    std::string ext = fs::path(path).extension().string();
    std::string temp = path + ".part" + ext;  // keeps the extension for tools that look at it
    if (!job.make || !job.make(temp)) {
        std::fprintf(stderr, "assetgen: failed to build %s\n", job.name.c_str());
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// Every file 0644 and every folder 0755 whatever the umask of the build, so
// other accounts playing this build, or an install made from it, can read it.
bool OpenModes(const std::string& dataDir) {
    constexpr fs::perms kFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
    constexpr fs::perms kFile =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    std::error_code ec;
    fs::permissions(dataDir, kFolder, ec);
    bool ok = !ec;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code one;
        const fs::file_status status = it->symlink_status(one);
        if (fs::is_directory(status)) {
            fs::permissions(it->path(), kFolder, one);
        } else if (fs::is_regular_file(status)) {
            fs::permissions(it->path(), kFile, one);
        }
        if (one) {
            std::fprintf(stderr, "assetgen: cannot set the mode of %s: %s\n", it->path().c_str(), one.message().c_str());
            ok = false;
        }
    }
    return ok && !ec;
}

// A path as make and ninja read it in a depfile; "" when they cannot read it.
std::string DepfileWord(const std::string& path) {
    std::string word;
    for (char c : path) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == ' ' || c == '#') word += '\\';
        else if (c == '$') word += '$';
        else if (!std::isalnum(u) && u < 0x80 && std::string_view("+,/_:.~(){}%=@[]!-").find(c) == std::string_view::npos)
            return "";
        word += c;
    }
    return word;
}

bool WriteDepfile(const AssetGroup& group, const std::string& dataDir, const std::string& stamp,
                  const std::string& depfile) {
    std::string text = DepfileWord(stamp);
    if (text.empty()) return false;
    text += ":";
    // A name that ninja cannot read (one holding ';') is watched through its
    // folder, whose time changes when the file is deleted.
    auto add = [&text](const std::string& path) {
        std::string word = DepfileWord(path);
        if (word.empty()) word = DepfileWord(fs::path(path).parent_path().string());
        if (!word.empty()) text += " \\\n  " + word;
    };
    for (const AssetJob& job : group.jobs) add(DataPath(dataDir, job.name));
    // Folders too: adding a source changes its folder.
    const fs::path sources = fs::path(ContentDir()) / group.id;
    std::error_code ec;
    if (fs::is_directory(sources, ec)) {
        std::vector<std::string> found = {sources.string()};
        for (auto it = fs::recursive_directory_iterator(sources, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            found.push_back(it->path().string());
        if (ec) return false;
        std::sort(found.begin(), found.end());
        for (const std::string& path : found) add(path);
    }
    text += "\n";
    fs::create_directories(fs::path(depfile).parent_path(), ec);
    return WriteTextFile(depfile, text);
}

}  // namespace

int BuildJobs(const AssetGroup& group, const std::string& dataDir, const std::string& stamp,
              const std::string& depfile) {
    std::error_code ec;
    // A stale stamp must not outlive a failed build of its group.
    if (!stamp.empty()) fs::remove(stamp, ec);
    int failed = 0;
    for (const AssetJob& job : group.jobs)
        if (!RunJob(job, dataDir)) ++failed;
    if (failed > 0) {
        std::fprintf(stderr, "assetgen: group %s: %d of %zu files failed\n", group.id.c_str(), failed,
                     group.jobs.size());
        return 1;
    }
    if (stamp.empty()) return 0;
    fs::create_directories(fs::path(stamp).parent_path(), ec);
    std::string list;
    for (const AssetJob& job : group.jobs) list += job.name + "\n";
    if (!depfile.empty() && !WriteDepfile(group, dataDir, stamp, depfile)) {
        std::fprintf(stderr, "assetgen: cannot write the depfile %s\n", depfile.c_str());
        return 1;
    }
    if (!WriteTextFile(stamp, list)) {
        std::fprintf(stderr, "assetgen: cannot write the stamp %s\n", stamp.c_str());
        return 1;
    }
    return 0;
}

int BuildGroup(const std::string& id, const std::string& dataDir, const std::string& stamp,
               const std::string& depfile) {
    for (const GroupEntry& entry : AllGroups())
        if (entry.id == id) return BuildJobs(entry.make(), dataDir, stamp, depfile);
    std::fprintf(stderr, "assetgen: unknown group '%s'; known:", id.c_str());
    for (const GroupEntry& entry : AllGroups()) std::fprintf(stderr, " %s", entry.id.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}

std::vector<std::string> RequiredFiles() {
    std::vector<std::string> all = names::AllFixedFiles();
    for (const std::string& map : names::AllLevelMaps()) all.push_back(map);
    for (const GroupEntry& entry : AllGroups())
        for (const AssetJob& job : entry.make().jobs) all.push_back(job.name);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// The marker lists every file in the data folder (groups and other tools
// alike), in game-name form, sorted so its bytes do not depend on the disk.
int WriteMarker(const std::string& dataDir, const std::vector<std::string>& required) {
    std::error_code ec;
    std::vector<std::string> missing;
    for (const std::string& name : required)
        if (!fs::is_regular_file(DataPath(dataDir, name), ec)) missing.push_back(name);
    if (!missing.empty()) {
        OpenModes(dataDir);
        // A marker would make the folder look complete to the game.
        fs::remove(fs::path(dataDir) / kMarkerName, ec);
        std::fprintf(stderr, "assetgen: %zu files of the content are missing in %s, so no marker is written:\n",
                     missing.size(), dataDir.c_str());
        for (size_t i = 0; i < missing.size() && i < 10; ++i) std::fprintf(stderr, "  %s\n", missing[i].c_str());
        if (missing.size() > 10) std::fprintf(stderr, "  ... and %zu more\n", missing.size() - 10);
        return 1;
    }
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "assetgen: no data folder %s\n", dataDir.c_str());
        return 1;
    }
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = fs::relative(it->path(), dataDir, ec).generic_string();
        if (rel == kMarkerName || rel.ends_with(".part") || rel.find(".part.") != std::string::npos) continue;
        std::replace(rel.begin(), rel.end(), '/', '\\');
        names.push_back(rel);
    }
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot list %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + "\n";
    if (!WriteTextFile(dataDir + "/" + kMarkerName, text)) {
        std::fprintf(stderr, "assetgen: cannot write the marker in %s\n", dataDir.c_str());
        return 1;
    }
    // Last, so that it covers what other tools (the level compiler) wrote too.
    return OpenModes(dataDir) ? 0 : 1;
}

}  // namespace assetgen
