/*
 * Takes level text through parsing, checking, manifest lookup, auto-tiling and validation,
 * stopping at the first stage that fails. CompileSourceText is the whole chain; CompileForGame
 * wraps it with the game's own manifest folder. Manifests are kept in one cache for the whole
 * process, which has no lock, so calls must not overlap across threads.
 */
#include "source_compiler.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "level_compiler.h"
#include "platform/gamex.h"

namespace mapc {

std::string ManifestFolder(const std::string& dataFolder) {
    // The content build copies the manifests there, and installs carry them.
    return dataFolder + "/Manifests";
}

const assetgen::TilesetManifest* Manifest(const std::string& folder, int tileset) {
    // Failures are stored as null too, so a manifest added or mended while the program runs is not
    // noticed. Entries are never erased, which keeps the returned pointers valid for later
    // callers.
    static std::map<std::pair<std::string, int>, std::unique_ptr<assetgen::TilesetManifest>> cache;
    const auto key = std::make_pair(folder, tileset);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    std::unique_ptr<assetgen::TilesetManifest> manifest;
    const std::string file = folder + "/tileset" + std::to_string(tileset) + ".manifest";
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        manifest = std::make_unique<assetgen::TilesetManifest>();
        if (!assetgen::ParseTilesetManifest(text.str(), file, *manifest)) manifest.reset();
    }
    // Taken before the move, which leaves manifest empty.
    const assetgen::TilesetManifest* result = manifest.get();
    cache[key] = std::move(manifest);
    return result;
}

bool CompileSourceText(const std::string& text, const std::string& file, const std::string& manifestFolder,
                       MapData& out, std::string& error, LevelSource* parsed) {
    LevelSource source;
    SourceError problem;
    if (!ParseLevelSource(text, file, source, problem) || !CheckLevelSource(source, problem)) {
        // Text already starts with the file name; the later stages give bare messages and need the
        // prefix added.
        error = problem.Text();
        return false;
    }
    const assetgen::TilesetManifest* manifest = Manifest(manifestFolder, source.tileset);
    if (manifest == nullptr) {
        error = file + ": there is no tileset " + std::to_string(source.tileset) + " (no manifest in " +
                manifestFolder + ")";
        return false;
    }
    if (!CompileLevel(source, *manifest, out, error)) {
        error = file + ": " + error;
        return false;
    }
    if (const std::string why = validateMap(out); !why.empty()) {
        error = file + ": the compiled map is refused: " + why;
        return false;
    }
    // Filled only after every stage has passed, and last, because the move empties source.
    if (parsed != nullptr) *parsed = std::move(source);
    return true;
}

bool CompileForGame(const std::string& text, const std::string& file, MapData& out, int& umbrella,
                    std::string& error) {
    const std::string manifests = GameX.ResolvePath("Manifests", false);
    const std::string data = manifests.empty() ? "" : std::filesystem::path(manifests).parent_path().string();
    LevelSource source;
    if (!CompileSourceText(text, file, ManifestFolder(data), out, error, &source)) return false;
    // Set only on success, so after a failure the caller's value is unchanged.
    umbrella = source.umbrella;
    return true;
}

}  // namespace mapc
