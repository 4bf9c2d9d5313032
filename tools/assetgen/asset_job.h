// One file of built content: its game name ("Images\Interface\gold.png"), the
// content sources it depends on, and how to make it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class PictureFormat { Png, Jpeg, Gif };

struct PictureSpec {
    std::string name;  // game file name, backslashes
    int width = 0;
    int height = 0;
    // Draws the whole picture onto a transparent ARGB32 surface of width x height.
    std::function<void(cairo_t*)> draw;
    // Jpeg: quality. Gif: transparent where alpha < 128 unless opaque is set.
    int jpegQuality = 90;
    bool opaque = false;  // for Png/Gif: drop the alpha channel
    // Animation strips: the cell size, so the contact sheet can number frames.
    int cellWidth = 0;
    int cellHeight = 0;
};

struct AssetJob {
    std::string name;  // game file name
    // Writes the file at outPath. Returns false with a message on stderr on failure.
    std::function<bool(const std::string& outPath)> make;
    int cellWidth = 0;  // strips only (see PictureSpec)
    int cellHeight = 0;
};

// A group is one slice of the content (characters, interface, audio, ...),
// built by one invocation of the generator.
struct AssetGroup {
    std::string id;
    std::vector<AssetJob> jobs;
};

// Builds a picture job; the format comes from the name's extension.
AssetJob PictureJob(PictureSpec pic);

// Each area of content registers its jobs here (one function per area).
AssetGroup CharacterArt();   // Wemble, bears, map hero sheet, the picture story
AssetGroup WorldArt();       // tilesets, backgrounds, world maps, shop
AssetGroup InterfaceArt();   // interface pictures, logos, glyph sheet, snowflakes, exits, fish
AssetGroup Audio();          // sound effects, jingles, music
AssetGroup IconArt();        // desktop and window icons

}  // namespace assetgen
