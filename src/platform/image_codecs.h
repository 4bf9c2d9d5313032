// Picture files to pixels and back. Decoders take a plain file path, so tests
// and tools can use them without the game's file names. Pixels come out as
// 0xAARRGGBB with straight alpha, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ImageX;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Larger pictures are refused rather than allocated: a broken or hostile
// header must not take the machine's memory.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

inline bool ImageSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// One decoded picture file may take at most this much memory, whatever its
// header claims: a file beyond it is refused before anything is allocated.
constexpr int64_t kMaxDecodedBytes = int64_t{64} << 20;

inline bool DecodeSizeAllowed(int64_t width, int64_t height) {
    return ImageSizeAllowed(width, height) && width * height * 4 <= kMaxDecodedBytes;
}

// Each returns false and sets `error` (one short phrase) on failure; `out` is
// then left empty. headerOnly: only the width and height are read (the
// pixels stay empty), with the same checks and refusals as a full decode.
bool DecodePng(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly = false);
bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly = false);
// First frame only, placed on the logical screen; the transparent index
// becomes alpha 0, and so does any screen area the frame does not cover.
bool DecodeGif(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly = false);

// Reads the file and picks the decoder by its leading bytes, not its name.
bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string& error, bool headerOnly = false);

// Writes the picture as an 8-bit PNG: RGB when every pixel is opaque, RGBA
// otherwise. The same pixels always give the same bytes.
bool WritePng(const ImageX& image, const std::string& path);
