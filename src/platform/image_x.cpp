// ImageX: pictures loaded through the game's file names, their pixels shared
// through the picture cache and made only when someone needs them.
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/draw_state.h"
#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/kit_state.h"
#include "platform/picture_cache.h"
#include "platform/software_renderer.h"

namespace {

// Under the null renderer nothing will be drawn: a load reads the header only.
bool HeaderOnly() {
    // A header-only load needs the kit initialized and drawing off, because drawsPixels is false,
    // there is no backend or the backend draws no pixels. Before initialization every load decodes
    // in full.
    const Backend* backend = GameX.GetBackend();
    return Kit().initialized && !(Drawing().drawsPixels && backend && backend->DrawsPixels());
}

}  // namespace

ImageX::~ImageX() = default;

// Destroy comes first, so any failed load leaves the picture empty rather than showing its
// previous contents. The size and source_ are set only once the cache has answered.
bool ImageX::LoadRequest(PictureRequest request) {
    Destroy();
    request.path = GameX.ResolvePath(request.gameFile, false);
    if (request.path.empty()) {
        ReportPictureFailure(request.gameFile, "the name leaves the game's folders");
        return false;
    }
    if (!request.maskFile.empty()) request.maskPath = GameX.ResolvePath(request.maskFile, false);
    // The bound is part of the cache key and decides the shown size, so it must be set before
    // either cache call below.
    request.bound = PictureBoundOf(request.gameFile);
    std::string error;
    int w = 0, h = 0;
    if (HeaderOnly()) {
        if (!picture_cache::Size(request, w, h, error)) {
            ReportPictureFailure(request.gameFile, error);
            return false;
        }
    } else {
        store_ = picture_cache::Pixels(request, w, h, error);
        if (!store_) {
            ReportPictureFailure(request.gameFile, error);
            return false;
        }
    }
    width_ = w;
    height_ = h;
    // The request is kept so that MakePixels can decode later, when only the header was read here.
    source_ = std::make_shared<const PictureRequest>(std::move(request));
    return !IsEmpty();
}

bool ImageX::Load(const std::string& gameFile, int flag) {
    PictureRequest request;
    request.gameFile = gameFile;
    // Flag 0 forces every pixel's alpha to 255; any other flag keeps the alpha the file decodes
    // to.
    request.opaque = flag == 0;
    return LoadRequest(std::move(request));
}

bool ImageX::LoadWithAlpha(const std::string& colourFile, const std::string& maskFile) {
    PictureRequest request;
    request.gameFile = colourFile;
    request.maskFile = maskFile;
    // The alpha is set to 255 before the mask is applied, so pixels the mask doesn't cover, or all
    // of them when it cannot be read, stay solid.
    request.opaque = true;
    return LoadRequest(std::move(request));
}

bool ImageX::Create(int width, int height) {
    Destroy();
    if (!ImageSizeAllowed(width, height)) {
        std::fprintf(stderr, "skivvle: cannot create a %dx%d picture\n", width, height);
        return false;
    }
    // The memory comes with the first draw into it.
    width_ = width;
    height_ = height;
    return true;
}

void ImageX::Destroy() {
    // This gives up only this picture's share of the pixels; the cache or another picture may
    // still hold them.
    store_.reset();
    source_.reset();
    width_ = height_ = 0;
}

void ImageX::MakePixels() const {
    if (store_ || IsEmpty()) return;
    if (source_) {
        int w = 0, h = 0;
        std::string error;
        store_ = picture_cache::Pixels(*source_, w, h, error);
        // Rows are addressed by width_ and height_, so a store of another size can't be used: a
        // 32x32 store behind a 64x64 picture would be read past its end.
        if (store_ && (w != width_ || h != height_)) {
            error = "the file changed its size since it was loaded";
            store_.reset();
        }
        // The size is known and kept; a file that cannot be decoded after all
        // shows as transparent.
        if (!store_) ReportPictureFailure(source_->gameFile, error);
    }
    if (!store_) {
        // This blank store belongs to the picture alone and never enters the cache. Once it is
        // set, a failed decode is not tried again.
        store_ = std::make_shared<PixelStore>();
        store_->pixels.assign(size_t(width_) * height_, 0);
    }
}

const uint32_t* ImageX::Pixels() const {
    MakePixels();
    return store_ ? store_->pixels.data() : nullptr;
}

uint32_t* ImageX::Pixels() {
    MakePixels();
    if (!store_) return nullptr;
    // Copy before writing: the cache and other pictures may share this store, and they must keep
    // the unmodified pixels.
    if (store_.use_count() > 1) store_ = std::make_shared<PixelStore>(*store_);
    // Both tables derive from the pixels and are rebuilt on demand. They are cleared when the
    // pointer is handed out, so fetch it again before writing if RowKinds or Smooth ran in
    // between.
    store_->rowKinds.clear();
    store_->smooth.clear();
    // Written pixels no longer come from the file.
    source_.reset();
    return store_->pixels.data();
}

bool ImageX::HasPixels() const { return store_ != nullptr; }

const uint8_t* ImageX::RowKinds() const {
    MakePixels();
    if (!store_) return nullptr;
    std::vector<uint8_t>& kinds = store_->rowKinds;
    // The table lives in the shared store, so one scan serves every picture using it. A cleared
    // table has size 0 and fails this test.
    if (kinds.size() != size_t(height_)) {
        kinds.resize(size_t(height_));
        for (int y = 0; y < height_; ++y) {
            const uint32_t* row = store_->pixels.data() + size_t(y) * width_;
            // The AND keeps alpha 255 only if every pixel has it, and the OR keeps 0 only if none
            // has any. Alphas 255 and 128 give 128 and 255, so the row is mixed.
            uint32_t all = 0xFFFFFFFFu, any = 0;
            for (int x = 0; x < width_; ++x) {
                all &= row[x];
                any |= row[x];
            }
            kinds[y] = (all >> 24) == 255 ? PixelStore::kOpaque
                       : (any >> 24) == 0 ? PixelStore::kClear
                                          : PixelStore::kMixed;
        }
    }
    return kinds.data();
}

SmoothPlanes ImageX::Smooth() const {
    MakePixels();
    if (!store_) return {};
    // Each plane has a one-pixel zero border on all sides, so neighbours at -1 and at width or
    // height can be read without a bounds check. A 4x3 picture has stride 6 and plane 6 * 5 + 1 =
    // 31, with pixel (0, 0) at index 7.
    const size_t stride = size_t(width_) + 2, plane = stride * (size_t(height_) + 2) + 1;
    std::vector<uint32_t>& smooth = store_->smooth;
    if (smooth.size() != 4 * plane) {
        smooth.assign(4 * plane, 0);
        for (int y = 0; y < height_; ++y) {
            const uint32_t* row = store_->pixels.data() + size_t(y) * width_;
            uint32_t* out = smooth.data() + (size_t(y) + 1) * stride + 1;
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = row[x], a = p >> 24;
                out[x] = a;
                // Colours are stored multiplied by alpha, so clear pixels add no colour to a
                // blend. Red 255 at alpha 128 becomes 32640; the largest value is 65025.
                out[plane + x] = ((p >> 16) & 255) * a;
                out[2 * plane + x] = ((p >> 8) & 255) * a;
                out[3 * plane + x] = (p & 255) * a;
            }
        }
    }
    const uint32_t* origin = smooth.data() + stride + 1;
    return SmoothPlanes{origin, origin + plane, origin + 2 * plane, origin + 3 * plane, int64_t(stride)};
}

void ImageX::PrepareSmooth() const {
    // Pixels not made yet are left alone, so preparing never triggers a decode.
    if (store_) Smooth();
}

bool ImageX::IsOpaque() const {
    if (IsEmpty()) return false;
    const uint8_t* kinds = RowKinds();
    return kinds != nullptr && std::all_of(kinds, kinds + height_, [](uint8_t k) { return k == PixelStore::kOpaque; });
}

int ImageX::OpaqueFoot() const {
    if (IsEmpty()) return 0;
    const uint8_t* kinds = RowKinds();
    // Walks up from the bottom to the first row of the solid run there. With five rows of which
    // the last three are opaque it returns 2; it gives height_ if the last row isn't opaque and 0
    // if all are.
    int y = height_;
    while (y > 0 && kinds[y - 1] == PixelStore::kOpaque) --y;
    return y;
}

void ImageX::ScaleColors(float r, float g, float b) {
    // Transparent black stays so: a picture nobody drew into keeps no memory.
    if (IsEmpty() || (!store_ && !source_)) return;
    // The writable Pixels() decodes a pending file and detaches from the cache, so other pictures
    // of the same file keep their colours.
    uint32_t* px = Pixels();
    render::ScaleColors(px, int64_t(width_) * height_, r, g, b);
}

void ImageX::SetPixels(int width, int height, std::vector<uint32_t> pixels) {
    // The vector must hold exactly width * height words, 12 for 4x3; otherwise the picture ends up
    // empty.
    if (!ImageSizeAllowed(width, height) || pixels.size() != size_t(width) * size_t(height)) {
        Destroy();
        return;
    }
    Destroy();
    store_ = std::make_shared<PixelStore>();
    store_->pixels = std::move(pixels);
    width_ = width;
    height_ = height;
}
