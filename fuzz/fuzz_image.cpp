// A picture file of any bytes, loaded as the game loads its pictures (the
// decoder chosen by the leading bytes) and drawn once, whole and scaled.
#include <cstdint>
#include <fstream>

#include "fuzz_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzKit(true);
    {
        std::ofstream out(FuzzScratch() / "data" / "picture.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ImageX image;
    if (!image.Load("picture.png", size % 2 == 0 ? 1 : 0)) return 0;
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return 0;
    GameX.DrawImage(&image, -3.0f, 5.0f);
    GameX.SetDrawScale(0.5f, 2.0f);
    GameX.DrawImage(&image, 100.0f, 100.0f);
    GameX.SetDrawScale(1.0f, 1.0f);
    return 0;
}
