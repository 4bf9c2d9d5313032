// A level source of any text through the level compiler: parsed and checked,
// and when it is accepted, compiled with tileset 1's manifest into a map that
// the game's reader takes back unchanged and that keeps to the format.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "level_compiler.h"
#include "level_source.h"
#include "tileset_manifest.h"

namespace {

const assetgen::TilesetManifest& Manifest() {
    static const assetgen::TilesetManifest manifest = [] {
        const std::string path = SKIVVLE_CONTENT_DIR "/world/tileset1.manifest";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        assetgen::TilesetManifest m;
        if (!assetgen::ParseTilesetManifest(text.str(), path, m)) std::abort();
        return m;
    }();
    return manifest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mapc::LevelSource source;
    mapc::SourceError error;
    if (!mapc::ParseLevelSource(text, "fuzz.lvl", source, error)) return 0;
    if (!mapc::CheckLevelSource(source, error)) return 0;
    source.tileset = 1;
    MapData map;
    std::string reason;
    if (!mapc::CompileLevel(source, Manifest(), map, reason)) return 0;
    if (!validateMap(map).empty()) std::abort();
    const std::vector<uint8_t> bytes = encodeMap(map);
    MapData back;
    if (!readMapBytes(bytes.data(), bytes.size(), back).empty()) std::abort();
    if (encodeMap(back) != bytes) std::abort();
    return 0;
}
