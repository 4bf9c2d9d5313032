// Writes the committed fixture maps: write_fixture_maps FOLDER
#include <cstdio>
#include <string>

#include "fixture_maps.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_fixture_maps FOLDER\n");
        return 2;
    }
    for (const FixtureMap& f : fixtureMaps()) {
        const std::string path = std::string(argv[1]) + "/" + f.file;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::vector<uint8_t> bytes = fixtureBytes(f);
        // A failed open is caught before fwrite gets the null handle, and a short write counts as
        // failure too.
        const bool ok = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // Closed before the result is looked at, so the failure path releases the file as well.
        // Maps written before a failure stay on disk.
        if (file != nullptr) std::fclose(file);
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
