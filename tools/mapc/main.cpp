// skivvle-mapc: the level compiler.
//   skivvle-mapc [--manifest FILE | --manifest-dir DIR] SOURCE OUT.map
//   skivvle-mapc --decompile MAP OUT.lvl --manifest FILE [--name NAME]
//   skivvle-mapc --help
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "level_compiler.h"
#include "platform/file_system.h"
#include "source_compiler.h"

namespace {

// Keeps the bytes as they are, line endings included; ParseLevelSource drops the carriage returns.
// An empty file counts as success with empty text, so false means only that the file could not be
// opened.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Hands back the exit code so that main can print and leave in one statement. A bad command line
// gives 2 on stderr, --help gives 0 on stdout, and failures of the work itself give 1.
int Usage(std::FILE* to = stderr, int code = 2) {
    std::fprintf(to,
                 "usage: skivvle-mapc [--manifest FILE | --manifest-dir DIR] SOURCE OUT.map\n"
                 "       skivvle-mapc --decompile MAP OUT.lvl --manifest FILE [--name NAME]\n"
                 "  --manifest FILE      the tileset manifest to compile with\n"
                 "  --manifest-dir DIR   where tileset<N>.manifest for the source's tileset is (default: Manifests/\n"
                 "                       in the game's content folder, found as the game finds it)\n"
                 "  --decompile          turn a map back into a level source\n"
                 "  --name NAME          with --decompile: the level's name line (default: the map's file name)\n"
                 "  --help               print this help\n");
    return code;
}

// Adds a message of its own only when the file cannot be read; a parse failure is just passed on
// as false.
bool LoadManifest(const std::string& path, assetgen::TilesetManifest& manifest) {
    std::string text;
    if (!ReadText(path, text)) {
        std::fprintf(stderr, "skivvle-mapc: cannot read the tileset manifest %s\n", path.c_str());
        return false;
    }
    return assetgen::ParseTilesetManifest(text, path, manifest);
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestFile, manifestDir, name;
    std::string positional[2];
    int count = 0;
    bool decompile = false;
    // An option given last without its value fails its i + 1 test, falls through to the dash test
    // and prints the usage. The dash test also means that a path starting with a dash has to be
    // written like ./-name.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(stdout, 0);
        else if (a == "--manifest" && i + 1 < argc) manifestFile = argv[++i];
        else if (a == "--manifest-dir" && i + 1 < argc) manifestDir = argv[++i];
        else if (a == "--name" && i + 1 < argc) name = argv[++i];
        else if (a == "--decompile") decompile = true;
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (count < 2) positional[count++] = a;
        else return Usage();
    }
    if (count != 2) return Usage();

    if (decompile) {
        // Nothing is searched for in this mode: --manifest is required, and --manifest-dir is not
        // consulted.
        if (manifestFile.empty()) return Usage();
        assetgen::TilesetManifest manifest;
        if (!LoadManifest(manifestFile, manifest)) return 1;
        MapData map;
        std::FILE* file = std::fopen(positional[0].c_str(), "rb");
        const std::string error = readMapFile(file, map);  // closes the file
        if (!error.empty()) {
            std::fprintf(stderr, "skivvle-mapc: %s: %s\n", positional[0].c_str(), error.c_str());
            return 1;
        }
        std::ofstream out(positional[1], std::ios::binary);
        out << mapc::DecompileLevel(map, manifest, name.empty() ? positional[0] : name);
        return out ? 0 : 1;
    }

    std::string text;
    if (!ReadText(positional[0], text)) {
        std::fprintf(stderr, "skivvle-mapc: cannot read %s\n", positional[0].c_str());
        return 1;
    }
    mapc::LevelSource source;
    mapc::SourceError error;
    // The || lets CheckLevelSource run only after a successful parse, which it depends on. Both
    // report through the same error, so one print serves either.
    if (!mapc::ParseLevelSource(text, positional[0], source, error) || !mapc::CheckLevelSource(source, error)) {
        std::fprintf(stderr, "%s\n", error.Text().c_str());
        return 1;
    }
    assetgen::TilesetManifest manifest;
    // The content folder is looked up only when neither option was given, so naming a file or a
    // folder lets the compiler work without installed content.
    if (manifestFile.empty() && manifestDir.empty()) {
        // The manifests travel with the content, so an installed compiler needs no source tree.
        const gamefiles::ContentSearch content = gamefiles::FindContentFolder();
        if (content.folder.empty()) {
            std::string places;
            for (const std::string& place : content.looked) places += (places.empty() ? "" : ", ") + place;
            std::fprintf(stderr,
                         "skivvle-mapc: no tileset manifests: the game's content was not found (looked in %s); "
                         "name a folder with --manifest-dir or a file with --manifest\n",
                         places.c_str());
            return 1;
        }
        manifestDir = mapc::ManifestFolder(content.folder);
    }
    // --manifest wins when both options are given. Otherwise the number comes from the source,
    // which is why parsing precedes this: tileset 3 with --manifest-dir out reads
    // out/tileset3.manifest.
    if (manifestFile.empty()) manifestFile = manifestDir + "/tileset" + std::to_string(source.tileset) + ".manifest";
    if (!LoadManifest(manifestFile, manifest)) return 1;
    MapData map;
    std::string why;
    if (!mapc::CompileLevel(source, manifest, map, why)) {
        std::fprintf(stderr, "%s: %s\n", positional[0].c_str(), why.c_str());
        return 1;
    }
    // An empty answer means the map is accepted. This runs before any output file is opened, so a
    // refused map leaves an earlier build as it was.
    why = validateMap(map);
    if (!why.empty()) {
        std::fprintf(stderr, "%s: the compiled map is refused: %s\n", positional[0].c_str(), why.c_str());
        return 1;
    }
    // written beside the target and renamed, so a failed build leaves no half map
    const std::string temp = positional[1] + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    // If the temporary file could not be opened, ok is false and writeMapFile is not called.
    const bool ok = out != nullptr && writeMapFile(out, map);
    if (out != nullptr && std::fclose(out) != 0) return 1;
    // A failed write skips the rename, so the target keeps its old content and only the temporary
    // file is removed.
    if (!ok || std::rename(temp.c_str(), positional[1].c_str()) != 0) {
        std::fprintf(stderr, "skivvle-mapc: cannot write %s\n", positional[1].c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
