#include "group_runner.h"

#include "content_source.h"
#include "group_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

}  // namespace

int BuildJobs(const AssetGroup& group, const std::string& dataDir, const std::string& stamp) {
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
    if (!WriteTextFile(stamp, list)) {
        std::fprintf(stderr, "assetgen: cannot write the stamp %s\n", stamp.c_str());
        return 1;
    }
    return 0;
}

int BuildGroup(const std::string& id, const std::string& dataDir, const std::string& stamp) {
    for (const GroupEntry& entry : AllGroups())
        if (entry.id == id) return BuildJobs(entry.make(), dataDir, stamp);
    std::fprintf(stderr, "assetgen: unknown group '%s'; known:", id.c_str());
    for (const GroupEntry& entry : AllGroups()) std::fprintf(stderr, " %s", entry.id.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}

// The marker lists every file in the data folder (groups and other tools
// alike), in game-name form, sorted so its bytes do not depend on the disk.
int WriteMarker(const std::string& dataDir) {
    std::error_code ec;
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
