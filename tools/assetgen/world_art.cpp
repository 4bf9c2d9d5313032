// The world group: the five tilesets (drawn from their manifests), the level
// backgrounds, the five world maps and the shop.
#include "asset_job.h"
#include "common/content_names.h"
#include "content_source.h"
#include "tile_painter.h"
#include "world_pictures.h"

#include <cstdio>

namespace assetgen {

namespace {

// Queues one job for each tile in the manifest. Failures are queued as jobs that return false, so
// bad content shows up when the group runs and not while it is being built.
void AddTileset(int n, std::vector<AssetJob>& jobs) {
    std::string file = "world/tileset" + std::to_string(n) + ".manifest";
    std::string text;
    TilesetManifest manifest;
    // Parsing only starts once the read has succeeded, because the second test is skipped when the
    // first one fails.
    if (!ReadContentText(file, text) || !ParseTilesetManifest(text, ContentPath(file), manifest)) {
        // The group fails with the reason already printed.
        jobs.push_back({names::TileBlock(n, 1), [file](const std::string&) {
                            std::fprintf(stderr, "assetgen: tileset skipped: %s is unreadable\n", file.c_str());
                            return false;
                        }});
        return;
    }
    // Gives each tileset its own base seed: tileset 3 passes 3000 to its painters.
    unsigned seed = unsigned(n) * 1000;
    for (const TileEntry& e : manifest.tiles) {
        PictureSpec pic;
        pic.name = e.block ? names::TileBlock(n, e.index) : names::TileFore(n, e.index);
        pic.width = TilePictureWidth(e);
        pic.height = 64;
        // Blocks and decor have separate art lists, so the name is looked up in the list for the
        // entry's own kind. An unknown name fails that tile alone and the loop goes on.
        if (!(e.block ? BlockArtKnown(e.art) : DecorArtKnown(e.art))) {
            std::string where = ContentPath(file) + " line " + std::to_string(e.line);
            jobs.push_back({pic.name, [where, art = e.art](const std::string&) {
                                std::fprintf(stderr, "assetgen: %s: unknown art '%s'\n", where.c_str(), art.c_str());
                                return false;
                            }});
            continue;
        }
        // The entry and the whole manifest are captured by copy, since both belong to this call
        // and are gone by the time the picture is drawn.
        pic.draw = [e, manifest, seed](cairo_t* cr) {
            if (e.block) PaintTile(cr, e, manifest, seed);
            else PaintDecor(cr, e, manifest, seed);
        };
        jobs.push_back(PictureJob(std::move(pic)));
    }
}

}  // namespace

std::vector<PictureSpec> WorldScenePictures() {
    std::vector<PictureSpec> p = BackgroundPictures();
    for (int w = 1; w <= 5; ++w) p.push_back(WorldMapPicture(w));
    p.push_back(ShopPicture());
    return p;
}

AssetGroup WorldArt() {
    AssetGroup group{"world", {}};
    for (int n = 1; n <= 5; ++n) AddTileset(n, group.jobs);
    for (PictureSpec& pic : WorldScenePictures()) group.jobs.push_back(PictureJob(std::move(pic)));
    return group;
}

}  // namespace assetgen
