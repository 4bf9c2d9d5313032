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
    // Read in place, growing the buffer by doubling.
    size_t used = 0;
    // The buffer's size is also the most one read may ask for, starting at 64 KiB.
    bytes.resize(size_t{1} << 16);
    size_t got;
    while ((got = std::fread(bytes.data() + used, 1, bytes.size() - used, f)) > 0) {
        used += got;
        // The limit is tested after each read, so a file of exactly 256 MiB still passes and one
        // more byte is refused.
        if (used > kMaxFileBytes) {
            std::fclose(f);
            bytes.clear();
            error = "the file is too large for a picture";
            return false;
        }
        // A full buffer must grow before the next read: a request for zero bytes would return 0
        // and end the loop as if the file were over.
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    // A zero from fread means either end of file or an error, and only the stream can tell which,
    // so it is asked before it is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// The length is tested first, so a file shorter than the signature is never compared past its end.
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
