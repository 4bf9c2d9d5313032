/*
 * Loads pictures on first request and hands out raw pointers to objects that the caches own. Block
 * and Fore turn an index into a file name for the current tileset and share one cache, while Named
 * keeps its own cache and Background keeps one image per world number. UseTileset has to name the
 * tileset before blocks or decorations are asked for.
 */
#include "tile_pictures.h"

#include "common/content_names.h"
#include "level/multi_image.h"

namespace editor {

TilePictures::TilePictures() = default;
TilePictures::~TilePictures() = default;

void TilePictures::UseTileset(int tileset) {
    if (tileset == tileset_) return;
    // This destroys the old tileset's pictures, so pointers got earlier from Block or Fore must
    // not be used after a change. Named pictures and backgrounds stay valid.
    tiles_.clear();
    tileset_ = tileset;
}

ImageX* TilePictures::Cached(std::map<std::string, std::unique_ptr<ImageX>>& cache, const std::string& file) {
    auto found = cache.find(file);
    if (found != cache.end()) return found->second.get();
    auto image = std::make_unique<ImageX>();
    image->Load(file, 1);
    ImageX* result = image.get();
    cache[file] = std::move(image);
    return result;
}

// Index 0 or below means no picture: the answer is null and nothing is loaded or cached.
ImageX* TilePictures::Block(int index) { return index > 0 ? Cached(tiles_, names::TileBlock(tileset_, index)) : nullptr; }
ImageX* TilePictures::Fore(int index) { return index > 0 ? Cached(tiles_, names::TileFore(tileset_, index)) : nullptr; }
ImageX* TilePictures::Named(const std::string& gameFile) { return Cached(named_, gameFile); }

MultiImage* TilePictures::Background(int world) {
    auto found = backgrounds_.find(world);
    if (found != backgrounds_.end()) return found->second.get();
    std::unique_ptr<MultiImage> image;
    auto single = [&](const char* file) {
        image = std::make_unique<MultiImage>(1, 1);
        ImageX* picture = new ImageX();
        picture->Load(file, 0);
        image->setPiece(0, 0, picture);
    };
    switch (world) {
        case 1: single(names::kBackgroundWorld1); break;
        case 5: single(names::kBackgroundWorld5); break;
        case 2:
        case 4:
            image = std::make_unique<MultiImage>(3, 2);
            image->load(names::kBackgroundWorld24Prefix);
            break;
        case 3:
            image = std::make_unique<MultiImage>(2, 2);
            image->load(names::kBackgroundWorld3Prefix);
            break;
        default: break;
    }
    MultiImage* result = image.get();
    // A world outside 1 to 5 stores a null here, so the next request finds the entry and returns
    // null again. Worlds 2 and 4 load the same files but hold separate images.
    backgrounds_[world] = std::move(image);
    return result;
}

}  // namespace editor
