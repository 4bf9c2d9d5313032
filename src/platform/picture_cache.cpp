// The decoded-picture cache, the size cache and the pictures' bounds.
#include "platform/picture_cache.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <set>
#include <unordered_map>

#include "platform/file_stamp.h"
#include "platform/image_codecs.h"

namespace {

// Enough for a level's tiles, bears and background, and the world map's
// pictures, to wait between two levels.
constexpr size_t kDefaultCapBytes = size_t{32} << 20;
constexpr size_t kMaxKnownSizes = 16384;

PictureBoundLookup boundLookup = nullptr;

struct Kept {
    std::string key;
    std::shared_ptr<PixelStore> store;
    int width = 0, height = 0;
    size_t bytes = 0;
};

struct Cache {
    std::list<Kept> recent;  // most recently used first
    std::unordered_map<std::string, std::list<Kept>::iterator> byKey;
    struct Size {
        int width, height;
    };
    std::unordered_map<std::string, Size> sizes;
    std::set<std::string> reportedShrinks;
    size_t cap = kDefaultCapBytes;
    int64_t decodes = 0;
};

Cache& TheCache() {
    // Holds only memory, never a device resource, so it may outlive the kit.
    static Cache cache;
    return cache;
}

// The cache key of a request: everything that changes its pixels. The
// mask's own stamp is left out when it is missing: the picture is then
// shown opaque, and a mask that appears later is a new file.
bool KeyOf(const PictureRequest& r, std::string& key, std::string& error) {
    key = r.path + "\n" + r.maskPath + "\n" + (r.opaque ? "1" : "0") + std::to_string(r.bound.width) + "x" +
          std::to_string(r.bound.height) + "\n";
    if (!AppendFileStamp(r.path, key, error)) return false;
    std::string ignored;
    if (!r.maskPath.empty()) AppendFileStamp(r.maskPath, key, ignored);
    return true;
}

// The size a width x height picture is shown at within its bound: the same
// shape, as large as fits, in whole pixels.
void Fit(int width, int height, PictureBound bound, int& fitW, int& fitH) {
    fitW = width;
    fitH = height;
    if (bound.width <= 0 || bound.height <= 0 || (width <= bound.width && height <= bound.height)) return;
    if (int64_t{bound.width} * height <= int64_t{bound.height} * width) {
        fitW = bound.width;
        fitH = int(std::max<int64_t>(1, int64_t{height} * bound.width / width));
    } else {
        fitH = bound.height;
        fitW = int(std::max<int64_t>(1, int64_t{width} * bound.height / height));
    }
}

void ReportShrink(const PictureRequest& r, int width, int height, int fitW, int fitH) {
    if (!TheCache().reportedShrinks.insert(r.gameFile).second) return;
    std::fprintf(stderr, "skivvle: picture \"%s\" is %dx%d, far beyond the %dx%d of a %s; shown at %dx%d\n",
                 r.gameFile.c_str(), width, height, r.bound.width, r.bound.height,
                 r.bound.role && *r.bound.role ? r.bound.role : "picture", fitW, fitH);
}

// Each output pixel is the average of the source pixels it covers, weighted
// by their alpha so clear pixels lend no colour.
std::vector<uint32_t> Shrink(const DecodedImage& in, int w, int h) {
    std::vector<uint32_t> out(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const int y0 = int(int64_t{y} * in.height / h), y1 = std::max(y0 + 1, int(int64_t{y + 1} * in.height / h));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(int64_t{x} * in.width / w), x1 = std::max(x0 + 1, int(int64_t{x + 1} * in.width / w));
            uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint32_t* row = in.pixels.data() + size_t(sy) * in.width;
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = row[sx], pa = p >> 24;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            }
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            if (a == 0) {
                out[size_t(y) * w + x] = 0;
                continue;
            }
            auto c = [a](uint64_t v) { return uint32_t(std::min<uint64_t>(255, (v + a / 2) / a)); };
            out[size_t(y) * w + x] = uint32_t((a + n / 2) / n) << 24 | c(r) << 16 | c(g) << 8 | c(b);
        }
    }
    return out;
}

// Brightness of the mask becomes the picture's alpha; without its mask the
// picture is still shown, opaque.
void ApplyMask(const PictureRequest& r, DecodedImage& picture) {
    DecodedImage mask;
    std::string error;
    if (!DecodeImageFile(r.maskPath, mask, error)) {
        ReportPictureFailure(r.maskFile, r.maskPath.empty() ? "the name leaves the game's folders" : error);
        return;
    }
    if (mask.width != picture.width || mask.height != picture.height)
        std::fprintf(stderr, "skivvle: mask \"%s\" is %dx%d, picture \"%s\" is %dx%d; only the overlap is masked\n",
                     r.maskFile.c_str(), mask.width, mask.height, r.gameFile.c_str(), picture.width,
                     picture.height);
    const int w = std::min(picture.width, mask.width), h = std::min(picture.height, mask.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t m = mask.pixels[size_t(y) * mask.width + x];
            const uint32_t grey = (((m >> 16) & 255) + ((m >> 8) & 255) + (m & 255) + 1) / 3;
            uint32_t& p = picture.pixels[size_t(y) * picture.width + x];
            p = (p & 0x00FFFFFFu) | grey << 24;
        }
    }
}

// Drops the least recently used pictures that no one holds until the rest
// of those fit the cap.
void Trim(Cache& cache) {
    size_t kept = 0;
    for (auto it = cache.recent.begin(); it != cache.recent.end();) {
        if (it->store.use_count() > 1) {
            ++it;
            continue;
        }
        if (kept + it->bytes <= cache.cap) {
            kept += it->bytes;
            ++it;
            continue;
        }
        cache.byKey.erase(it->key);
        it = cache.recent.erase(it);
    }
}

}  // namespace

void ReportPictureFailure(const std::string& gameFile, const std::string& why) {
    std::fprintf(stderr, "skivvle: cannot load picture \"%s\": %s\n", gameFile.c_str(), why.c_str());
}

void SetPictureBounds(PictureBoundLookup lookup) { boundLookup = lookup; }

PictureBound PictureBoundOf(const std::string& gameFile) {
    return boundLookup ? boundLookup(gameFile) : PictureBound{};
}

namespace picture_cache {

bool Size(const PictureRequest& request, int& width, int& height, std::string& error) {
    Cache& cache = TheCache();
    std::string key;
    if (!KeyOf(request, key, error)) return false;
    if (!request.maskFile.empty()) {
        // A missing mask is named now, as a decode would name it.
        DecodedImage mask;
        std::string why;
        if (request.maskPath.empty() || !DecodeImageFile(request.maskPath, mask, why, true))
            ReportPictureFailure(request.maskFile, request.maskPath.empty() ? "the name leaves the game's folders" : why);
    }
    auto known = cache.sizes.find(key);
    auto decoded = cache.byKey.find(key);
    if (known == cache.sizes.end() && decoded != cache.byKey.end()) {
        width = decoded->second->width;
        height = decoded->second->height;
        return true;
    }
    if (known == cache.sizes.end()) {
        DecodedImage header;
        if (!DecodeImageFile(request.path, header, error, true)) return false;
        int fitW, fitH;
        Fit(header.width, header.height, request.bound, fitW, fitH);
        if (fitW != header.width || fitH != header.height)
            ReportShrink(request, header.width, header.height, fitW, fitH);
        // Far more than the game's files; a tool that loads endless new files
        // (a fuzzer) must not grow the table without end.
        if (cache.sizes.size() >= kMaxKnownSizes) cache.sizes.clear();
        known = cache.sizes.emplace(key, Cache::Size{fitW, fitH}).first;
    }
    width = known->second.width;
    height = known->second.height;
    return true;
}

std::shared_ptr<PixelStore> Pixels(const PictureRequest& request, int& width, int& height, std::string& error) {
    Cache& cache = TheCache();
    std::string key;
    if (!KeyOf(request, key, error)) return nullptr;
    auto found = cache.byKey.find(key);
    if (found != cache.byKey.end()) {
        cache.recent.splice(cache.recent.begin(), cache.recent, found->second);
        const Kept& k = *found->second;
        width = k.width;
        height = k.height;
        std::shared_ptr<PixelStore> store = k.store;
        Trim(cache);
        return store;
    }
    DecodedImage decoded;
    if (!DecodeImageFile(request.path, decoded, error)) return nullptr;
    ++cache.decodes;
    if (request.opaque)
        for (uint32_t& p : decoded.pixels) p |= 0xFF000000u;
    if (!request.maskFile.empty()) ApplyMask(request, decoded);
    int fitW, fitH;
    Fit(decoded.width, decoded.height, request.bound, fitW, fitH);
    auto store = std::make_shared<PixelStore>();
    if (fitW != decoded.width || fitH != decoded.height) {
        ReportShrink(request, decoded.width, decoded.height, fitW, fitH);
        store->pixels = Shrink(decoded, fitW, fitH);
    } else {
        store->pixels = std::move(decoded.pixels);
    }
    width = fitW;
    height = fitH;
    cache.recent.push_front(Kept{key, store, fitW, fitH, store->pixels.size() * 4});
    cache.byKey[key] = cache.recent.begin();
    Trim(cache);
    return store;
}

void SetCapBytes(size_t bytes) {
    Cache& cache = TheCache();
    cache.cap = bytes;
    Trim(cache);
}

size_t CapBytes() { return TheCache().cap; }

size_t KeptBytes() {
    size_t kept = 0;
    for (const Kept& k : TheCache().recent)
        if (k.store.use_count() == 1) kept += k.bytes;
    return kept;
}

int64_t Decodes() { return TheCache().decodes; }

void Clear() {
    Cache& cache = TheCache();
    cache.recent.clear();
    cache.byKey.clear();
    cache.sizes.clear();
    cache.reportedShrinks.clear();
}

}  // namespace picture_cache
