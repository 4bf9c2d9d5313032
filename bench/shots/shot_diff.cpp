// Compares two folders of shots picture by picture: for every PNG found in
// both under the same relative path, the largest difference of any channel
// and how many pixels differ. Exit code 1 when a pair differs by more than
// the tolerance, differs in size, or one side cannot be read.
//   shot-diff BEFORE_DIR AFTER_DIR [TOLERANCE]   (default 1)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/image_codecs.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Pictures(const fs::path& root) {
    std::set<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file() && it->path().extension() == ".png")
            found.insert(fs::relative(it->path(), root).string());
    }
    return found;
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shot-diff BEFORE_DIR AFTER_DIR [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 1;
    const std::set<std::string> before = Pictures(argv[1]), after = Pictures(argv[2]);
    int compared = 0, identical = 0, bad = 0, worst = 0;
    for (const std::string& name : before) {
        if (!after.count(name)) {
            std::printf("only before: %s\n", name.c_str());
            continue;
        }
        DecodedImage a, b;
        std::string error;
        if (!DecodeImageFile((fs::path(argv[1]) / name).string(), a, error) ||
            !DecodeImageFile((fs::path(argv[2]) / name).string(), b, error) || a.width != b.width ||
            a.height != b.height) {
            std::printf("%s: unreadable or of another size %s\n", name.c_str(), error.c_str());
            ++bad;
            continue;
        }
        int most = 0;
        int64_t differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            if (a.pixels[i] == b.pixels[i]) continue;
            ++differing;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift)));
        }
        ++compared;
        worst = std::max(worst, most);
        if (differing == 0) {
            ++identical;
            continue;
        }
        std::printf("%s: %lld pixels differ, by at most %d\n", name.c_str(), static_cast<long long>(differing), most);
        if (most > tolerance) ++bad;
    }
    for (const std::string& name : after)
        if (!before.count(name)) std::printf("only after: %s\n", name.c_str());
    std::printf("%d pictures compared, %d identical, largest difference %d, %d beyond %d\n", compared, identical,
                worst, bad, tolerance);
    return bad == 0 && compared > 0 ? 0 : 1;
}
