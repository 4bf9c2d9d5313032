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

// The pixels of a picture premultiplied for smooth (bilinear) draws, one
// plane per channel so that rows of samples are plain loops: alpha (0..255)
// and red, green and blue times alpha (0..255 x 255), each in 32 bits so that
// a vector lane holds one pixel.
// Each plane is the picture one pixel larger on every side and clear there,
// plus one clear value at its end, so the four neighbours of any sample that
// touches the picture, the column just right of it included, are read
// without tests. The pointers are at pixel (0, 0); a row is `stride` values.
struct SmoothPlanes {
    const uint32_t* a = nullptr;
    const uint32_t* r = nullptr;
    const uint32_t* g = nullptr;
    const uint32_t* b = nullptr;
    int64_t stride = 0;
};

// The pixels behind one or more ImageX: shared while nobody writes, copied
// by the first writer.
struct PixelStore {
    std::vector<uint32_t> pixels;
    // For smooth (bilinear) draws (SmoothPlanes' four planes one after the
    // other), made when the picture's owner asks or at the first smooth draw.
    // Forgotten when the pixels are written.
    std::vector<uint32_t> smooth;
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
