// JPEG through libjpeg. Its errors longjmp back here, so everything alive
// across the setjmp is plain data that the error path frees by hand.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/image_codecs.h"

namespace {

struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings of a readable file stay quiet

// With libjpeg-turbo's extensions the decoder writes 0xAARRGGBB words
// straight into the picture; plain libjpeg gives RGB bytes to widen.
#if defined(JCS_ALPHA_EXTENSIONS)
constexpr int kOutBytes = 4;
#else
constexpr int kOutBytes = 3;
#endif

struct JpegJob {
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    uint8_t* rgb;   // malloc'd, width * height * 3 (plain libjpeg only)
    uint8_t* into;  // the picture's own words, when they can be written directly
    int width;
    int height;
    const char* refusal;
    bool headerOnly;
};

// Returns false with job->err.message or job->refusal set.
bool RunDecode(JpegJob* job, const uint8_t* data, size_t size) {
    job->cinfo.err = jpeg_std_error(&job->err.mgr);
    job->err.mgr.error_exit = OnError;
    job->err.mgr.output_message = OnMessage;
    if (setjmp(job->err.jump)) {
        jpeg_destroy_decompress(&job->cinfo);
        std::free(job->rgb);
        job->rgb = nullptr;
        return false;
    }
    jpeg_create_decompress(&job->cinfo);
    jpeg_mem_src(&job->cinfo, const_cast<uint8_t*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&job->cinfo, TRUE);
#if defined(JCS_ALPHA_EXTENSIONS)
    job->cinfo.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
#else
    job->cinfo.out_color_space = JCS_RGB;
#endif
    if (!DecodeSizeAllowed(job->cinfo.image_width, job->cinfo.image_height)) {
        job->refusal = "JPEG too large";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    // Four-channel files (CMYK) have no conversion to RGB.
    if (job->cinfo.num_components != 1 && job->cinfo.num_components != 3) {
        job->refusal = "unsupported JPEG colour format";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    if (job->headerOnly) {
        job->width = static_cast<int>(job->cinfo.image_width);
        job->height = static_cast<int>(job->cinfo.image_height);
        jpeg_destroy_decompress(&job->cinfo);
        return true;
    }
    jpeg_start_decompress(&job->cinfo);
    const bool sameSize = int(job->cinfo.output_width) == job->width && int(job->cinfo.output_height) == job->height;
    if (job->cinfo.output_components != kOutBytes || !sameSize) {
        job->refusal = "unsupported JPEG colour format";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    job->width = static_cast<int>(job->cinfo.output_width);
    job->height = static_cast<int>(job->cinfo.output_height);
    const size_t stride = size_t(job->width) * kOutBytes;
    uint8_t* to = job->into;
    if (!to) to = job->rgb = static_cast<uint8_t*>(std::malloc(stride * job->height));
    if (!to) {
        job->refusal = "out of memory";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    while (job->cinfo.output_scanline < job->cinfo.output_height) {
        JSAMPROW row = to + stride * job->cinfo.output_scanline;
        jpeg_read_scanlines(&job->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&job->cinfo);
    jpeg_destroy_decompress(&job->cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error, bool headerOnly) {
    out = DecodedImage{};
    auto* job = static_cast<JpegJob*>(std::calloc(1, sizeof(JpegJob)));
    if (!job) {
        error = "out of memory";
        return false;
    }
    // The header first, so the picture's memory can be made outside the
    // decoder's jumps and filled by it directly.
    job->headerOnly = true;
    bool ok = RunDecode(job, file.data(), file.size());
    std::vector<uint32_t> pixels;
    if (ok && !headerOnly) {
        pixels.resize(size_t(job->width) * job->height);
        if (kOutBytes == 4) job->into = reinterpret_cast<uint8_t*>(pixels.data());
        job->headerOnly = false;
        ok = RunDecode(job, file.data(), file.size());
        if (ok && kOutBytes == 3) {
            for (size_t i = 0; i < pixels.size(); ++i) {
                const uint8_t* p = job->rgb + i * 3;
                pixels[i] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            }
        }
    }
    if (ok) {
        out.width = job->width;
        out.height = job->height;
        out.pixels = std::move(pixels);
    } else {
        error = job->refusal ? job->refusal : std::string("broken JPEG: ") + job->err.message;
    }
    std::free(job->rgb);
    std::free(job);
    return ok;
}
