// skivvle-assetgen: builds the game's content from the sources in content/.
//   --group ID --out DATADIR [--stamp FILE] [--depfile FILE] [--content DIR]   build one group's files
//   --contact-sheet OUT.png DATADIR [FILTER]                  one PNG of every built picture
//   --marker DATADIR        write content.manifest (last), when every file the game opens is there
//   --list                                                    print every group and file name
#include "asset_job.h"
#include "contact_sheet.h"
#include "content_source.h"
#include "group_runner.h"
#include "group_table.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace assetgen;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: skivvle-assetgen --group ID --out DATADIR [--stamp FILE] [--depfile FILE] [--content DIR]\n"
                 "       skivvle-assetgen --contact-sheet OUT.png DATADIR [NAME-FILTER]\n"
                 "       skivvle-assetgen --marker DATADIR\n"
                 "       skivvle-assetgen --list\n");
    return 2;
}

int ListAll() {
    for (const GroupEntry& entry : AllGroups()) {
        AssetGroup group = entry.make();
        for (const AssetJob& job : group.jobs) std::printf("%s\t%s\n", entry.id.c_str(), job.name.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string group, out, stamp, depfile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--group" && hasValue) {
            group = args[++i];
        } else if (a == "--out" && hasValue) {
            out = args[++i];
        } else if (a == "--stamp" && hasValue) {
            stamp = args[++i];
        } else if (a == "--depfile" && hasValue) {
            depfile = args[++i];
        } else if (a == "--content" && hasValue) {
            SetContentDir(args[++i]);
        } else if (a == "--marker" && hasValue) {
            return WriteMarker(args[i + 1], RequiredFiles());
        } else if (a == "--contact-sheet" && i + 2 < args.size()) {
            std::string filter = i + 3 < args.size() ? args[i + 3] : "";
            return WriteContactSheet(args[i + 1], args[i + 2], filter) ? 0 : 1;
        } else if (a == "--list") {
            return ListAll();
        } else {
            return Usage();
        }
    }
    if (group.empty() || out.empty()) return Usage();
    return BuildGroup(group, out, stamp, depfile);
}
