// JPEG through libjpeg. Its errors longjmp back here, so everything alive
// across the setjmp is plain data that the error path frees by hand.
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

struct JpegJob {
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    uint8_t* rgb;  // malloc'd, width * height * 3
    int width;
    int height;
    const char* refusal;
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
    job->cinfo.out_color_space = JCS_RGB;
    if (!ImageSizeAllowed(job->cinfo.image_width, job->cinfo.image_height)) {
        job->refusal = "JPEG too large";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    jpeg_start_decompress(&job->cinfo);
    if (job->cinfo.output_components != 3) {
        job->refusal = "unsupported JPEG colour format";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    job->width = static_cast<int>(job->cinfo.output_width);
    job->height = static_cast<int>(job->cinfo.output_height);
    const size_t stride = size_t(job->width) * 3;
    job->rgb = static_cast<uint8_t*>(std::malloc(stride * job->height));
    if (!job->rgb) {
        job->refusal = "out of memory";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    while (job->cinfo.output_scanline < job->cinfo.output_height) {
        JSAMPROW row = job->rgb + stride * job->cinfo.output_scanline;
        jpeg_read_scanlines(&job->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&job->cinfo);
    jpeg_destroy_decompress(&job->cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const std::vector<uint8_t>& file, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    auto* job = static_cast<JpegJob*>(std::calloc(1, sizeof(JpegJob)));
    if (!job) {
        error = "out of memory";
        return false;
    }
    bool ok = RunDecode(job, file.data(), file.size());
    if (ok) {
        out.width = job->width;
        out.height = job->height;
        out.pixels.resize(size_t(job->width) * job->height);
        for (size_t i = 0; i < out.pixels.size(); ++i) {
            const uint8_t* p = job->rgb + i * 3;
            out.pixels[i] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    } else {
        error = job->refusal ? job->refusal : std::string("broken JPEG: ") + job->err.message;
    }
    std::free(job->rgb);
    std::free(job);
    return ok;
}
