// Small helpers for the drawing tests: pictures from letter maps, frame
// comparison, and a small frame to draw into.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "platform/gamex.h"

namespace rendertest {

// Letters stand for colours in the maps of the tests.
inline const std::map<char, uint32_t>& Palette() {
    static const std::map<char, uint32_t> p = {
        {'.', 0xFF000000u}, {'R', 0xFFFF0000u}, {'G', 0xFF00FF00u}, {'B', 0xFF0000FFu}, {'W', 0xFFFFFFFFu},
        {'Y', 0xFFFFFF00u}, {'C', 0xFF00FFFFu}, {'M', 0xFFFF00FFu}, {'K', 0xFF808080u}, {' ', 0x00000000u},
    };
    return p;
}

inline void FromMap(ImageX& image, const std::vector<std::string>& rows) {
    const int h = int(rows.size()), w = int(rows[0].size());
    std::vector<uint32_t> px;
    for (const std::string& r : rows)
        for (char c : r) px.push_back(Palette().at(c));
    image.SetPixels(w, h, std::move(px));
}

inline std::vector<std::string> ToMap(const ImageX& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::string r;
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t p = image.Pixels()[y * image.GetWidth() + x];
            char c = '?';
            for (const auto& [letter, colour] : Palette())
                if (colour == p) c = letter;
            r += c;
        }
        rows.push_back(r);
    }
    return rows;
}

inline uint32_t PixelAt(const ImageX& image, int x, int y) { return image.Pixels()[y * image.GetWidth() + x]; }

inline uint32_t Argb(int a, int r, int g, int b) { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A small frame of opaque black, drawn into directly.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { InitDrawing(8, 6, true); }
    void TearDown() override {
        GameX.SetBackend(nullptr);
        ShutdownDrawing();
    }
    ImageX& Frame() { return *GameX.Screen(); }
};

}  // namespace rendertest
