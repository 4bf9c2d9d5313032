// The game's pictures as the editor draws them: the tileset's blocks and
// decorations by index, the shared fish and exits, the bears, the penguin and
// the world's background. Each is loaded through the kit once and kept.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gamex.h"

class MultiImage;

namespace editor {

class TilePictures {
public:
    TilePictures();
    ~TilePictures();
    TilePictures(const TilePictures&) = delete;
    TilePictures& operator=(const TilePictures&) = delete;

    // Forgets the tileset's pictures when it changes.
    void UseTileset(int tileset);
    ImageX* Block(int index);
    ImageX* Fore(int index);
    ImageX* Named(const std::string& gameFile);
    // The background of world W (the tileset's number), or null.
    MultiImage* Background(int world);

private:
    ImageX* Cached(std::map<std::string, std::unique_ptr<ImageX>>& cache, const std::string& file);
    int tileset_ = 0;
    std::map<std::string, std::unique_ptr<ImageX>> tiles_;
    std::map<std::string, std::unique_ptr<ImageX>> named_;
    std::map<int, std::unique_ptr<MultiImage>> backgrounds_;
};

}  // namespace editor
