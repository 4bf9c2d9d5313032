// Decoded pictures shared by every ImageX that loads the same file: each file
// is decoded once and its pixels are held read-only by all who loaded it. The
// pictures no one holds any more are kept for the next load (a level's tiles
// and bears for the next level) up to a memory cap, the least recently used
// going first. Sizes read from file headers are kept too, so a picture
// loaded under the null renderer is never decoded at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A pixel with its colour multiplied by its alpha, each channel kept exact
// in 16 bits (0..255 x 255), and its alpha (0..255).
struct SmoothPixel {
    uint16_t a, r, g, b;
};

// The pixels behind one or more ImageX: shared while nobody writes, copied
// by the first writer.
struct PixelStore {
    std::vector<uint32_t> pixels;
    // For smooth (bilinear) draws, made the first time one needs it: the
    // pixels premultiplied, in a picture one pixel larger on every side and
    // clear there, so that a sample's four neighbours are read without tests
    // and their weighted sums come straight from them. Forgotten when the
    // pixels are written.
    std::vector<SmoothPixel> smooth;
    // What the renderer knows of each row, made once for these pixels (the
    // first time they are drawn from) and forgotten when they are written.
    enum RowKind : uint8_t { kClear, kMixed, kOpaque };
    std::vector<uint8_t> rowKinds;
};

// The largest size a picture may have; 0 x 0: no bound. A picture beyond its
// bound is shrunk to fit it (keeping its shape) when it is loaded.
struct PictureBound {
    int width = 0;
    int height = 0;
    const char* role = "";  // what the picture is used as, for the message
};
// The game's table of bounds, asked once per file loaded.
using PictureBoundLookup = PictureBound (*)(const std::string& gameFile);
void SetPictureBounds(PictureBoundLookup lookup);
PictureBound PictureBoundOf(const std::string& gameFile);

// What one picture is made from.
struct PictureRequest {
    std::string gameFile, maskFile;  // maskFile "": no mask
    std::string path, maskPath;      // on disk
    bool opaque = false;             // alpha forced to 255 (before the mask)
    PictureBound bound;
};

// The one line on standard error that names a picture that failed.
void ReportPictureFailure(const std::string& gameFile, const std::string& why);

namespace picture_cache {

// The size the picture will have (after its bound), from the file's header.
// False with `error` set when the file cannot be a picture.
bool Size(const PictureRequest& request, int& width, int& height, std::string& error);

// The picture's pixels, decoded now or shared from an earlier load; nullptr
// with `error` set on failure.
std::shared_ptr<PixelStore> Pixels(const PictureRequest& request, int& width, int& height, std::string& error);

// Bytes of pictures kept that no one holds, at most the cap.
void SetCapBytes(size_t bytes);
size_t CapBytes();
size_t KeptBytes();
// Files decoded so far (a picture shared from the cache is not counted).
int64_t Decodes();
// Forgets everything (pictures still held stay alive with their holders).
void Clear();

}  // namespace picture_cache
