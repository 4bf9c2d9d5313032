#include "level_compiler.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace mapc {

namespace {

const std::map<char, std::string> kDecorArt = {{'t', "pine"}, {'k', "rock"}, {'w', "shrub"},   {'n', "sign"},
                                               {'u', "signup"}, {'f', "fence"}, {'m', "snowman"}, {'i', "icicles"}};
const std::map<char, int> kSlopeKind = {{'\\', 20}, {'/', 24}, {'r', 16}, {'l', 28}};
const std::map<char, int> kOneWayKind = {{'-', 132}, {'_', 136}, {']', 140}, {'[', 160}};

char At(const LevelSource& s, int x, int y) {
    const int w = static_cast<int>(s.rows[0].size());
    const int h = static_cast<int>(s.rows.size());
    if (x < 0 || y < 0 || x >= w || y >= h) return '\0';  // outside
    return s.rows[y][x];
}

// Material of a fill character; "" for anything that is not ground or ice.
std::string MaterialOf(char c) {
    if (c == '#') return "ground";
    if (c == '=') return "ice";
    return "";
}

// A slope's material follows the fill it leans on.
std::string SlopeMaterial(const LevelSource& s, int x, int y, char c) {
    const bool floor = c == '\\' || c == '/';
    return At(s, x, y + (floor ? 1 : -1)) == '=' ? "ice" : "ground";
}

// Does the neighbour at (x, y), seen from the side `side` of it (0 N, 1 E,
// 2 S, 3 W: the side facing the tile being masked), join a fill of `material`?
bool Joins(const LevelSource& s, int x, int y, int side, const std::string& material) {
    const char c = At(s, x, y);
    if (c == '\0') return true;  // the world goes on past the grid's edge
    if (MaterialOf(c) == material) return true;
    auto slope = kSlopeKind.find(c);
    if (slope == kSlopeKind.end() || SlopeMaterial(s, x, y, c) != material) return false;
    // sides each slope's filled half touches
    switch (slope->second) {
        case 20: return side == 3 || side == 2;  // W and S
        case 24: return side == 1 || side == 2;  // E and S
        case 16: return side == 0 || side == 3;  // N and W
        case 28: return side == 0 || side == 1;  // N and E
    }
    return false;
}

struct Lookup {
    // (material, mask) -> u indices, the plain look first, then its variants
    std::map<std::pair<std::string, int>, std::vector<std::pair<int, int>>> blob;
    std::map<std::string, int> byArt;                  // "slope:20:ground", "oneway:132", "peg", ...
    std::map<std::string, int> decor;                  // o pictures by art name
    std::map<int, const assetgen::TileEntry*> blocks;
    std::map<int, const assetgen::TileEntry*> fores;
    int maxBlock = 0;
    int maxFore = 0;
};

Lookup BuildLookup(const assetgen::TilesetManifest& m) {
    Lookup l;
    for (const assetgen::TileEntry& e : m.tiles) {
        if (e.block) {
            l.blocks[e.index] = &e;
            l.maxBlock = std::max(l.maxBlock, e.index);
            if (e.art == "blob") l.blob[{e.material, e.mask}].push_back({e.variant, e.index});
            else if (e.art == "slope") l.byArt["slope:" + std::to_string(e.kind) + ":" + e.material] = e.index;
            else if (e.art == "oneway") l.byArt["oneway:" + std::to_string(e.kind)] = e.index;
            else l.byArt[e.art] = e.index;
        } else {
            l.fores[e.index] = &e;
            l.maxFore = std::max(l.maxFore, e.index);
            l.decor[e.art] = e.index;
        }
    }
    for (auto& [key, looks] : l.blob) std::sort(looks.begin(), looks.end());
    return l;
}

// A fill's look, one of its variants alike, chosen by the tile's place so that
// the same source always gives the same map and no pattern repeats tile by tile.
int PickLook(const std::vector<std::pair<int, int>>& looks, int x, int y) {
    if (looks.size() == 1) return looks[0].second;
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h = (h ^ (h >> 15)) * 2246822519u;
    return looks[(h >> 13) % looks.size()].second;
}

bool OpenChar(char c) {
    return MaterialOf(c).empty() && !kSlopeKind.count(c) && !kOneWayKind.count(c) && c != 'B' && c != 'C';
}

// An open tile right on a fill gets a drift of snow.
bool CarriesSnow(const LevelSource& s, int x, int y) {
    return OpenChar(At(s, x, y)) && At(s, x, y) != '\0' && !MaterialOf(At(s, x, y + 1)).empty();
}

// Whether the drift at (x, y) runs on across its side toward dx (-1 west,
// +1 east): into a neighbour's drift, into a wall, or off the grid; else it
// ends there (a ledge's edge, the top or the foot of a slope).
bool DriftGoesOn(const LevelSource& s, int x, int y, int dx) {
    const char c = At(s, x + dx, y);
    if (c == '\0' || !MaterialOf(c).empty() || c == 'B' || c == 'C') return true;
    auto slope = kSlopeKind.find(c);
    // a slope whose filled half covers the whole shared side stands as a wall
    if (slope != kSlopeKind.end()) return dx < 0 ? slope->second == 24 || slope->second == 28
                                               : slope->second == 20 || slope->second == 16;
    return CarriesSnow(s, x + dx, y);
}

const char* DriftArt(const LevelSource& s, int x, int y) {
    const bool west = DriftGoesOn(s, x, y, -1), east = DriftGoesOn(s, x, y, 1);
    if (!west && !east) return "snowcapends";
    if (!west) return "snowcapleft";
    if (!east) return "snowcapright";
    return (x * 7 + y * 3) % 4 == 0 ? "snowcap2" : "snowcap";
}

}  // namespace

int BlobMask(const LevelSource& s, int x, int y) {
    const std::string material = MaterialOf(At(s, x, y));
    const bool n = Joins(s, x, y - 1, 2, material);
    const bool e = Joins(s, x + 1, y, 3, material);
    const bool so = Joins(s, x, y + 1, 0, material);
    const bool w = Joins(s, x - 1, y, 1, material);
    // a diagonal neighbour counts when it fills the corner it shares with this
    // tile: a fill, or a slope whose filled half holds that corner (else the
    // tile would draw an inner corner there, a dark speck under the slope)
    auto full = [&](int dx, int dy) {
        const char c = At(s, x + dx, y + dy);
        if (MaterialOf(c) == material || c == '\0') return true;
        auto slope = kSlopeKind.find(c);
        if (slope == kSlopeKind.end() || SlopeMaterial(s, x + dx, y + dy, c) != material) return false;
        const int corner = dy < 0 ? (dx < 0 ? 24 : 20) : (dx < 0 ? 28 : 16);
        return slope->second == corner;
    };
    int mask = 0;
    if (n) mask |= 1;
    if (n && e && full(1, -1)) mask |= 2;
    if (e) mask |= 4;
    if (so && e && full(1, 1)) mask |= 8;
    if (so) mask |= 16;
    if (so && w && full(-1, 1)) mask |= 32;
    if (w) mask |= 64;
    if (n && w && full(-1, -1)) mask |= 128;
    return mask;
}

bool CompileLevel(const LevelSource& s, const assetgen::TilesetManifest& manifest, MapData& out, std::string& error) {
    const Lookup look = BuildLookup(manifest);
    const int w = static_cast<int>(s.rows[0].size());
    const int h = static_cast<int>(s.rows.size());
    out = MapData{};
    out.format = s.medal ? 0 : 1;
    out.header.levelCode = static_cast<int16_t>(s.music * 1000 + s.tileset);
    out.header.foreCount = static_cast<int16_t>(look.maxFore + 1);
    out.header.blockCount = static_cast<int16_t>(look.maxBlock + 1);
    out.header.width = static_cast<int16_t>(w);
    out.header.height = static_cast<int16_t>(h);
    out.timeLimit = static_cast<int16_t>(s.timeLimit);
    out.silverSeconds = static_cast<int16_t>(s.silver);
    out.goldSeconds = static_cast<int16_t>(s.gold);
    out.platinumSeconds = static_cast<int16_t>(s.platinum);
    out.tiles.assign(static_cast<size_t>(w) * h, TileRecord{});

    auto need = [&](const std::map<std::string, int>& table, const std::string& key, int& index) {
        auto it = table.find(key);
        if (it == table.end()) {
            error = "the tileset manifest has no picture for " + key;
            return false;
        }
        index = it->second;
        return true;
    };

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = s.rows[y][x];
            TileRecord& r = out.tile(x, y);
            r.kind = 1;
            int index = 0;
            if (!MaterialOf(c).empty()) {
                const int mask = BlobMask(s, x, y);
                auto it = look.blob.find({MaterialOf(c), mask});
                if (it == look.blob.end()) {
                    error = "the tileset manifest has no " + MaterialOf(c) + " picture for edge mask " + std::to_string(mask);
                    return false;
                }
                r.kind = 0;
                r.block = static_cast<int16_t>(PickLook(it->second, x, y));
            } else if (kSlopeKind.count(c)) {
                r.kind = static_cast<uint8_t>(kSlopeKind.at(c));
                if (!need(look.byArt, "slope:" + std::to_string(r.kind) + ":" + SlopeMaterial(s, x, y, c), index)) return false;
                r.block = static_cast<int16_t>(index);
            } else if (kOneWayKind.count(c)) {
                r.kind = static_cast<uint8_t>(kOneWayKind.at(c));
                if (!need(look.byArt, "oneway:" + std::to_string(r.kind), index)) return false;
                r.block = static_cast<int16_t>(index);
            } else if (c == 'B' || c == 'C' || c == 'o') {
                r.kind = c == 'B' ? 2 : c == 'C' ? 4 : 3;
                if (!need(look.byArt, c == 'B' ? "breakable" : c == 'C' ? "crumbling" : "peg", index)) return false;
                r.block = static_cast<int16_t>(index);
            } else if (kDecorArt.count(c)) {
                if (!need(look.decor, kDecorArt.at(c), index)) return false;
                r.decor = static_cast<int16_t>(index);
            }
            if (c == '*') r.fish = 1;
            if (c == 'S') {
                out.header.startX = static_cast<int16_t>(x);
                out.header.startY = static_cast<int16_t>(y);
            }
            const size_t e = std::string("E1234").find(c);
            if (e != std::string::npos) {
                const int slot = c == 'E' ? 0 : c - '1';
                out.exits[slot][0] = static_cast<int16_t>(x);
                out.exits[slot][1] = static_cast<int16_t>(y);
            }
            // Snow resting on open ground below, behind the actors so that it
            // never hides the feet of whoever stands on that ground. Things
            // standing there (and icicles over it) take the place of the drift.
            const bool open = r.kind & 1;
            if (open && !kDecorArt.count(c) && y + 1 < h && CarriesSnow(s, x, y)) {
                const char* art = DriftArt(s, x, y);
                if (!look.decor.count(art)) art = "snowcap";  // an older manifest without the drift's ends
                if (need(look.decor, art, index))
                    r.decor = static_cast<int16_t>(index);
                else
                    error.clear();
            }
        }
    }
    // Where a snowy floor slope runs on diagonally, or reaches flat ground at
    // its foot, its snow carries into the corner of the solid tile under it.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = s.rows[y][x];
            if ((c != '\\' && c != '/') || SlopeMaterial(s, x, y, c) != "ground") continue;
            if (MaterialOf(At(s, x, y + 1)).empty()) continue;
            const int dx = c == '\\' ? 1 : -1;
            const char foot = At(s, x + dx, y + 1);
            const bool runsOn = foot == c || (!MaterialOf(foot).empty() && OpenChar(At(s, x + dx, y)));
            int index = 0;
            if (runsOn && need(look.decor, c == '\\' ? "slopejoin20" : "slopejoin24", index))
                out.tile(x, y + 1).fore = static_cast<int16_t>(index);
            error.clear();
        }
    }
    for (const SourceBear& b : s.bears) {
        BearRecord r;
        r.column = static_cast<int16_t>(b.column);
        r.row = static_cast<int16_t>(b.row);
        r.kind = static_cast<uint8_t>(b.kind);
        out.bears.push_back(r);
    }
    out.header.bearCount = static_cast<int16_t>(out.bears.size());
    return true;
}

std::string DecompileLevel(const MapData& map, const assetgen::TilesetManifest& manifest, const std::string& name) {
    const Lookup look = BuildLookup(manifest);
    const int w = map.header.width;
    const int h = map.header.height;
    std::vector<std::string> rows(h, std::string(w, '.'));
    std::map<std::string, char> decorChar;
    for (const auto& [c, art] : kDecorArt) decorChar[art] = c;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const TileRecord& r = map.tile(x, y);
            char& c = rows[y][x];
            const auto block = look.blocks.find(r.block);
            switch (r.kind) {
                case 0: c = block != look.blocks.end() && block->second->material == "ice" ? '=' : '#'; break;
                case 2: c = 'B'; break;
                case 4: c = 'C'; break;
                case 20: c = '\\'; break;
                case 24: c = '/'; break;
                case 16: c = 'r'; break;
                case 28: c = 'l'; break;
                case 132: c = '-'; break;
                case 136: c = '_'; break;
                case 140: c = ']'; break;
                case 160: c = '['; break;
                default:
                    if ((r.kind & 3) == 3) {
                        c = 'o';
                    } else if (r.kind & 1) {
                        const auto decor = look.fores.find(r.decor);
                        if (decor != look.fores.end() && decorChar.count(decor->second->art))
                            c = decorChar[decor->second->art];
                    } else {
                        c = '#';
                    }
            }
            if (r.fish) c = '*';
        }
    }
    auto put = [&](int x, int y, char c) {
        if (x >= 0 && y >= 0 && x < w && y < h) rows[y][x] = c;
    };
    put(map.header.startX, map.header.startY, 'S');
    if (map.hasMedalExits()) {
        for (int e = 0; e < 4; ++e) put(map.exits[e][0], map.exits[e][1], static_cast<char>('1' + e));
    } else {
        put(map.exits[0][0], map.exits[0][1], 'E');
    }
    std::ostringstream out;
    out << "name: " << name << "\n";
    out << "format: " << (map.hasMedalExits() ? "medal" : "plain") << "\n";
    out << "tileset: " << map.tileset() << "\n";
    out << "music: " << map.musicNumber() << "\n";
    if (map.hasMedalExits()) {
        out << "time-limit: " << map.timeLimit << "\n";
    } else {
        out << "silver: " << map.silverSeconds << "\n";
        out << "gold: " << map.goldSeconds << "\n";
        out << "platinum: " << map.platinumSeconds << "\n";
    }
    static const char kBearLetters[3] = {'a', 'c', 'h'};
    for (const BearRecord& b : map.bears) {
        const int foot = b.row + 1;
        if (b.kind <= 2 && foot < h && b.column >= 0 && b.column < w && rows[foot][b.column] == '.')
            rows[foot][b.column] = kBearLetters[b.kind];
        else
            out << "bear: " << b.column << " " << b.row << " " << int(b.kind) << "\n";
    }
    out << "map:\n";
    for (const std::string& row : rows) out << row << "\n";
    return out.str();
}

}  // namespace mapc
