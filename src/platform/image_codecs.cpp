// Choosing a decoder by the file's signature.
#include "platform/image_codecs.h"

#include <cstdio>
#include <cstring>

namespace {

// Far above any picture the game ships; a larger file is not read whole.
constexpr size_t kMaxFileBytes = size_t{256} << 20;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open the file";
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > kMaxFileBytes) {
            std::fclose(f);
            error = "the file is too large for a picture";
            return false;
        }
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string& error, bool headerOnly) {
    out = DecodedImage{};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(bytes, out, error, headerOnly);
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return DecodeJpeg(bytes, out, error, headerOnly);
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return DecodeGif(bytes, out, error, headerOnly);
    error = bytes.empty() ? "the file is empty" : "not a PNG, JPEG or GIF picture";
    return false;
}
