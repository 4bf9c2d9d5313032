// Reads back built pictures (PNG, JPEG, GIF) for the contact sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight RGBA, row by row
};

// The format comes from the extension. Prints nothing; false on failure.
bool ReadPicture(const std::string& path, DecodedPicture& out);

}  // namespace assetgen
