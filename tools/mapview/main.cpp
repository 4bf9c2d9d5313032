// skivvle-mapview: a whole level into one PNG.
//   skivvle-mapview MAP OUT.png [--data DIR] [--trace FILE] [--scale S]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "map_picture.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/software_renderer.h"

namespace {

// Returns the exit code for main to pass on: 2 for a bad command line, 0 for --help.
int Usage(std::FILE* to = stderr, int code = 2) {
    std::fprintf(to,
                 "usage: skivvle-mapview MAP OUT.png [--data DIR] [--trace FILE] [--scale S]\n"
                 "  --data DIR    the content folder with the pictures (default: found as the game finds it)\n"
                 "  --trace FILE  a skivvle-headless --level trace: the penguin's path is drawn over the map\n"
                 "  --scale S     picture size against 64 pixels a tile, 0.05 to 1 (default 1)\n"
                 "  --help        print this help\n");
    return code;
}

}  // namespace

// Loads and validates the map, reads the optional trace, draws everything at full size, shrinks
// the result if asked and writes it. Any failure along the way returns 1 before the PNG is
// written.
int main(int argc, char** argv) {
    std::string data = gamefiles::DefaultDataFolder(), trace;
    std::string positional[2];
    int count = 0;
    double scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(stdout, 0);
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--trace" && i + 1 < argc) trace = argv[++i];
        else if (a == "--scale" && i + 1 < argc) scale = std::atof(argv[++i]);
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (count < 2) positional[count++] = a;
        else return Usage();
    }
    // Written as a negated range so that NaN is refused as well. Text that is no number becomes 0
    // in atof and fails the lower bound.
    if (count != 2 || !(scale >= 0.05 && scale <= 1.0)) return Usage();

    MapData map;
    std::string error = readMapFile(std::fopen(positional[0].c_str(), "rb"), map);
    // Validation runs only on a map that was read without error, so the first message is the one
    // printed.
    if (error.empty()) error = validateMap(map);
    if (!error.empty()) {
        std::fprintf(stderr, "skivvle-mapview: %s: %s\n", positional[0].c_str(), error.c_str());
        return 1;
    }
    // Stays empty without --trace, and DrawMap then draws no path.
    std::vector<mapview::PathPoint> path;
    if (!trace.empty()) {
        error = mapview::ReadTracePath(trace, path);
        if (!error.empty()) {
            std::fprintf(stderr, "skivvle-mapview: %s\n", error.c_str());
            return 1;
        }
    }
    // Widened to 64 bits before multiplying, so a huge map cannot overflow int and slip past the
    // limit. The full size is what counts even with a small --scale, because the whole picture is
    // drawn first.
    if (!ImageSizeAllowed(int64_t{map.header.width} * 64, int64_t{map.header.height} * 64)) {
        std::fprintf(stderr, "skivvle-mapview: %s: the map is too large to draw\n", positional[0].c_str());
        return 1;
    }
    ImageX full;
    mapview::DrawMap(map, data, path, full);
    ImageX* picture = &full;
    // Declared outside the branch because picture may point to it until WritePng is done.
    ImageX small;
    if (scale < 1.0) {
        // The cast rounds down: a map 21 tiles wide is 1344 pixels, and at 0.05 the 67.2 becomes
        // 67.
        const int w = std::max(1, static_cast<int>(full.GetWidth() * scale));
        const int h = std::max(1, static_cast<int>(full.GetHeight() * scale));
        small.Create(w, h);
        render::Blit b;
        // The source rectangle is the whole picture and the target is w by h, so this one draw
        // does the shrinking.
        b.source = &full;
        b.srcRight = full.GetWidth();
        b.srcBottom = full.GetHeight();
        b.width = w;
        b.height = h;
        b.subpixel = true;
        render::Draw(small, true, b);
        picture = &small;
    }
    if (!WritePng(*picture, positional[1])) {
        std::fprintf(stderr, "skivvle-mapview: cannot write %s\n", positional[1].c_str());
        return 1;
    }
    return 0;
}
