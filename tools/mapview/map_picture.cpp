#include "map_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "common/content_names.h"
#include "platform/file_system.h"
#include "platform/gamex.h"
#include "platform/image_codecs.h"
#include "platform/software_renderer.h"

namespace mapview {

namespace {

constexpr int kTile = 64;

// Reads the number after "key": in a trace line (the first one: the player's
// fields come before the bears').
bool Field(const std::string& line, const char* key, double& value) {
    const std::string k = std::string("\"") + key + "\":";
    const size_t at = line.find(k);
    if (at == std::string::npos) return false;
    const char* start = line.c_str() + at + k.size();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return end != start;
}

class Pictures {
public:
    explicit Pictures(std::string dataFolder) : data_(std::move(dataFolder)) {}
    // nullptr when the file is missing or broken.
    const ImageX* Get(const std::string& gameFile) {
        auto found = cache_.find(gameFile);
        if (found != cache_.end()) return found->second.get();
        std::unique_ptr<ImageX> image;
        if (const auto path = gamefiles::Resolve(gameFile, data_, "", false)) {
            DecodedImage decoded;
            std::string error;
            if (DecodeImageFile(*path, decoded, error)) {
                image = std::make_unique<ImageX>();
                image->SetPixels(decoded.width, decoded.height, std::move(decoded.pixels));
            }
        }
        const ImageX* result = image.get();
        cache_[gameFile] = std::move(image);
        return result;
    }

private:
    std::string data_;
    std::map<std::string, std::unique_ptr<ImageX>> cache_;
};

void Blit(ImageX& out, const ImageX* picture, int srcW, int srcH, double x, double y, double w, double h,
          bool mirror = false) {
    render::Blit b;
    b.source = picture;
    b.srcRight = srcW;
    b.srcBottom = srcH;
    b.left = x;
    b.top = y;
    b.width = w;
    b.height = h;
    b.mirrorX = mirror;
    render::Draw(out, true, b);
}

void Picture(ImageX& out, const ImageX* picture, double x, double y) {
    if (picture != nullptr) Blit(out, picture, picture->GetWidth(), picture->GetHeight(), x, y,
                                 picture->GetWidth(), picture->GetHeight());
}

// Solid tiles and slopes stand in front of the actors, as in the game.
bool FrontKind(int kind) { return kind == 0 || (kind & 16) != 0; }

uint32_t StandInColour(int kind) {
    if (kind == 2) return 0xff9fd8f0;  // breakable ice
    if (kind == 4) return 0xffb08850;  // crumbling
    if ((kind & 3) == 3) return 0xff505050;  // peg
    if (kind & 1) return 0;
    return 0xff6a5038;
}

void Square(ImageX& out, double cx, double cy, int r, uint32_t colour) {
    render::Fill(out, true, std::lround(cx) - r, std::lround(cy) - r, std::lround(cx) + r, std::lround(cy) + r,
                 colour);
}

}  // namespace

std::string ReadTracePath(const std::string& file, std::vector<PathPoint>& out) {
    std::ifstream in(file);
    if (!in) return "cannot read " + file;
    std::string line;
    while (std::getline(in, line)) {
        double tx, ty, fx, fy, stun = 0;
        if (!Field(line, "tileX", tx) || !Field(line, "tileY", ty) || !Field(line, "fracX", fx) ||
            !Field(line, "fracY", fy))
            continue;  // loading ticks have no player yet
        Field(line, "stun", stun);
        PathPoint p;
        p.x = static_cast<float>(tx + fx + 0.375);  // box 0.75 x 1.0
        p.y = static_cast<float>(ty + fy + 0.5);
        p.stunned = stun > 0;
        out.push_back(p);
    }
    return "";
}

void DrawMap(const MapData& map, const std::string& dataFolder, const std::vector<PathPoint>& path, ImageX& out) {
    const int w = map.header.width, h = map.header.height;
    out.Create(w * kTile, h * kTile);
    // Sky by tileset: the level's background changes with the world; a flat
    // colour keeps the tiles readable.
    static const uint32_t kSky[] = {0xff9ec9e8, 0xffb4d4ee, 0xffc8e4ec, 0xffc0b0d8, 0xffa0a8c8, 0xff5a6480};
    const int t = map.tileset();
    render::Fill(out, true, 0, 0, out.GetWidth(), out.GetHeight(), kSky[t >= 1 && t <= 5 ? t : 0]);

    Pictures pictures(dataFolder);
    std::map<std::pair<int, int>, const ImageX*> exitAt;
    if (map.hasMedalExits()) {
        for (int i = 0; i < 4; ++i) exitAt[{map.exits[i][0], map.exits[i][1]}] = pictures.Get(names::kExitMedals[i]);
    } else {
        exitAt[{map.exits[0][0], map.exits[0][1]}] = pictures.Get(names::kExitSingle);
    }

    auto blocks = [&](bool front) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TileRecord& r = map.tile(x, y);
                if (FrontKind(r.kind) != front) continue;
                const ImageX* picture = nullptr;
                auto exit = exitAt.find({x, y});
                if (exit != exitAt.end()) picture = exit->second;
                else if (r.block != 0) picture = pictures.Get(names::TileBlock(t, r.block));
                if (picture != nullptr) {
                    // a picture taller than a tile (an exit's door) stands on the tile's bottom
                    const int rise = std::max(0, picture->GetHeight() - kTile);
                    Blit(out, picture, kTile, kTile + rise, x * kTile, y * kTile - rise, kTile, kTile + rise);
                } else if (const uint32_t c = StandInColour(r.kind); c != 0) {
                    render::Fill(out, true, x * kTile, y * kTile, (x + 1) * kTile, (y + 1) * kTile, c);
                }
            }
    };
    auto layer = [&](bool fore) {
        const ImageX* fish = pictures.Get(names::kFish);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TileRecord& r = map.tile(x, y);
                const int index = fore ? r.fore : r.decor;
                if (index != 0) Picture(out, pictures.Get(names::TileFore(t, index)), x * kTile, y * kTile);
                if (fore && r.fish != 0) {
                    if (fish != nullptr) Picture(out, fish, x * kTile, y * kTile);
                    else Square(out, (x + 0.5) * kTile, (y + 0.5) * kTile, 10, 0xffff8020);
                }
            }
    };

    blocks(false);
    layer(false);
    // Bears in their walking pose, facing left, in the game's 219 x 193 frame.
    const ImageX* bear = pictures.Get(names::BearStrip(1));
    for (const BearRecord& b : map.bears) {
        const double x = b.column * kTile, y = b.row * kTile;
        if (bear != nullptr) Blit(out, bear, 154, 128, x - 30, y - 30, 219, 193);
        else render::Fill(out, true, b.column * kTile, b.row * kTile, (b.column + 2) * kTile, (b.row + 2) * kTile, 0xfff0f0f0);
        // The kind, as a row of dots over the bear: one for a light swiper,
        // two for a charger, three for a heavy swiper.
        for (int k = 0; k <= b.kind; ++k) Square(out, x + 20 + k * 16, y - 12, 5, 0xffd02020);
    }
    // The start: the penguin's standing frame.
    const ImageX* penguin = pictures.Get(names::HeroStrip(0));
    const double sx = map.header.startX * kTile, sy = map.header.startY * kTile;
    if (penguin != nullptr) Blit(out, penguin, kTile, kTile, sx, sy, kTile, kTile);
    else render::Fill(out, true, std::lround(sx) + 8, std::lround(sy), std::lround(sx) + 56, std::lround(sy) + kTile, 0xff202020);
    blocks(true);
    layer(true);

    // The path: a dot a tick, a larger one each second, orange while stunned.
    for (size_t i = 0; i < path.size(); ++i) {
        const PathPoint& p = path[i];
        const bool second = i % 60 == 0;
        Square(out, p.x * kTile, p.y * kTile, second ? 6 : 3,
               p.stunned ? 0xffff9000 : (second ? 0xff800000 : 0xffe02020));
    }
    // Start of the path in green.
    if (!path.empty()) Square(out, path.front().x * kTile, path.front().y * kTile, 9, 0xff20c020);
}

}  // namespace mapview
