// First frame of a GIF through giflib, read record by record so that the
// rest of an animation is never decoded.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/image_codecs.h"

namespace {

// Decodes the first picture of an in-memory GIF into 0xAARRGGBB pixels. DecodeGif opens giflib
// over a MemoryReader, whose position ReadMemory advances as giflib asks for bytes. ReadFirstFrame
// then walks the records, remembering a transparent index from any graphics control extension
// until it meets an image, and stops there. In header-only mode it returns just the size, before
// any pixel is decoded.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

int ReadMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    // Since at never passes size, the subtraction cannot wrap. Near the end of the data fewer
    // bytes than wanted are returned, which giflib takes as a failed read.
    size_t n = std::min<size_t>(wanted > 0 ? size_t(wanted) : 0, r->size - r->at);
    std::memcpy(into, r->data + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return std::string("broken GIF: ") + (text ? text : "unknown error");
}

// Every failure sets error and leaves out empty, relying on DecodeGif having cleared it first.
bool ReadFirstFrame(GifFileType* gif, DecodedImage& out, std::string& error, bool headerOnly) {
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            error = GifError(gif->Error);
            return false;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            error = "GIF holds no picture";
            return false;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
                error = GifError(gif->Error);
                return false;
            }
            // ext[0] is the block's length and the data starts at ext + 1. The index comes back as
            // -1 when the block declares no transparent colour.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
            }
            // The remaining sub-blocks must be read until ext becomes null, or the next record
            // type would be read from the middle of this extension.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
                    error = GifError(gif->Error);
                    return false;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            error = GifError(gif->Error);
            return false;
        }
        const GifImageDesc& d = gif->Image;
        if (d.Left < 0 || d.Top < 0 || !ImageSizeAllowed(d.Width, d.Height)) {
            error = "broken GIF: bad frame size";
            return false;
        }
        // The picture covers the logical screen, widened if the frame sticks out: a screen 100
        // wide with a frame at Left 20 and Width 90 gives 110. The 64-bit sum cannot overflow, and
        // the row writes below stay inside the buffer.
        const int64_t cw = std::max<int64_t>(gif->SWidth, int64_t{d.Left} + d.Width);
        const int64_t ch = std::max<int64_t>(gif->SHeight, int64_t{d.Top} + d.Height);
        if (!DecodeSizeAllowed(cw, ch)) {
            error = "GIF too large";
            return false;
        }
        if (headerOnly) {
            out.width = static_cast<int>(cw);
            out.height = static_cast<int>(ch);
            return true;
        }
        // A frame's own colour table wins over the global one. All 256 entries are filled, opaque
        // black where the table is missing or short, so any pixel byte is a valid index.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        uint32_t palette[256];
        for (int i = 0; i < 256; ++i) {
            palette[i] = 0xFF000000u;
            if (map && i < map->ColorCount) {
                const GifColorType& c = map->Colors[i];
                palette[i] |= uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
            }
        }
        if (transparent >= 0 && transparent < 256) palette[transparent] = 0;

        out.width = static_cast<int>(cw);
        out.height = static_cast<int>(ch);
        // Starts fully transparent, so canvas the frame does not cover stays clear.
        out.pixels.assign(size_t(cw) * size_t(ch), 0);
        std::vector<GifPixelType> line(size_t(d.Width));
        auto readRow = [&](int y) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
            uint32_t* row = out.pixels.data() + size_t(d.Top + y) * size_t(cw) + d.Left;
            for (int x = 0; x < d.Width; ++x) row[x] = palette[line[x]];
            return true;
        };
        bool ok = true;
        if (d.Interlace) {
            // Interlaced rows arrive in four passes. For a height of 10 they are 0, 8, then 4,
            // then 2, 6, then 1, 3, 5, 7, 9, so each row is filled once.
            static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int y = kStart[pass]; y < d.Height && ok; y += kStep[pass]) ok = readRow(y);
        } else {
            for (int y = 0; y < d.Height && ok; ++y) ok = readRow(y);
        }
        if (!ok) {
            error = GifError(gif->Error);
            // Drops the rows already decoded, so a damaged file never yields half a picture.
            out = DecodedImage{};
            return false;
        }
        return true;
    }
}

}  // namespace

bool DecodeGif(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly) {
    out = DecodedImage{};
    MemoryReader reader{file.data(), file.size(), 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&reader, ReadMemory, &code);
    if (!gif) {
        error = GifError(code);
        return false;
    }
    bool ok = ReadFirstFrame(gif, out, error, headerOnly);
    // Closing frees gif, so error texts were built from gif->Error before this point. The close's
    // own result does not change ok.
    DGifCloseFile(gif, &code);
    return ok;
}
