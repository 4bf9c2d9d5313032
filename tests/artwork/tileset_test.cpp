// Tileset manifests and the pictures drawn from them.
#include "content_source.h"
#include "picture_probe.h"
#include "tile_painter.h"
#include "tileset_manifest.h"
#include "common/content_names.h"
#include "world_pictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

using namespace assetgen;

namespace {

TilesetManifest Load(int n) {
    std::string text;
    TilesetManifest m;
    std::string file = "world/tileset" + std::to_string(n) + ".manifest";
    EXPECT_TRUE(ReadContentText(file, text)) << file;
    EXPECT_TRUE(ParseTilesetManifest(text, file, m)) << file;
    return m;
}

int Canonical(int m) {
    if (!((m & 1) && (m & 4))) m &= ~2;
    if (!((m & 16) && (m & 4))) m &= ~8;
    if (!((m & 16) && (m & 64))) m &= ~32;
    if (!((m & 1) && (m & 64))) m &= ~128;
    return m;
}

PictureSpec TileSpec(const TileEntry& e, const TilesetManifest& m) {
    PictureSpec s;
    s.width = TilePictureWidth(e);
    s.height = 64;
    s.draw = [e, m](cairo_t* cr) { e.block ? PaintTile(cr, e, m, 1000) : PaintDecor(cr, e, m, 1000); };
    return s;
}

// Mean colour difference between two columns (or rows) of two pictures.
double EdgeDifference(const Probe& a, const Probe& b, bool horizontal) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 64; ++i) {
        Rgba p = horizontal ? a.At(a.Width() - 1, i) : a.At(i, 63);
        Rgba q = horizontal ? b.At(0, i) : b.At(i, 0);
        if (p.a < 250 || q.a < 250) continue;
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        ++n;
    }
    return n ? sum / n : 0;
}

}  // namespace

TEST(Tilesets, EachManifestCoversEveryShapeTheLevelsNeed) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("tileset " + std::to_string(n));
        TilesetManifest m = Load(n);
        std::map<std::string, std::set<int>> masks;
        std::map<int, int> frames;
        std::set<std::string> decor;
        for (const TileEntry& e : m.tiles) {
            if (!e.block) decor.insert(e.art);
            EXPECT_TRUE(e.block ? BlockArtKnown(e.art) : DecorArtKnown(e.art)) << e.art;
            if (e.art == "blob") {
                EXPECT_EQ(e.mask, Canonical(e.mask)) << "line " << e.line;
                if (e.variant == 0) {
                    EXPECT_TRUE(masks[e.material].insert(e.mask).second) << "mask " << e.mask << " twice";
                }
            }
            if (e.block && e.art != "blob") frames[e.kind] = e.frames;
        }
        std::set<int> all;
        for (int mask = 0; mask < 256; ++mask) all.insert(Canonical(mask));
        EXPECT_EQ(masks["ground"], all);
        EXPECT_EQ(masks["ice"], all);
        for (int kind : {16, 20, 24, 28, 132, 136, 140, 160}) EXPECT_EQ(frames.count(kind), 1u) << kind;
        // Break frames run 0..5 over 24 ticks, crumble frames 0..9 over 30.
        EXPECT_EQ(frames[2], 6);
        EXPECT_EQ(frames[4], 10);
        // Level sources name these by letter whatever their tileset.
        for (const char* art : {"pine", "rock", "shrub", "sign", "signup", "fence", "snowman", "icicles", "snowcap",
                                "snowcap2", "slopejoin20", "slopejoin24"})
            EXPECT_TRUE(decor.count(art)) << art;
        bool peg = false;
        for (auto [kind, f] : frames) peg |= (kind & 3) == 3;
        EXPECT_TRUE(peg);
    }
}

TEST(Tilesets, MalformedManifestLinesAreRefused) {
    const std::string colours =
        "colour ground #000000\ncolour groundDark #000000\ncolour snow #000000\ncolour snowShade #000000\n"
        "colour ice #000000\ncolour iceDeep #000000\ncolour accent #000000\ncolour wood #000000\n"
        "colour metal #000000\ncolour glow #000000\n";
    TilesetManifest m;
    EXPECT_TRUE(ParseTilesetManifest(colours + "u001 kind=0 art=blob material=ice mask=5\n", "t", m));
    ASSERT_EQ(m.tiles.size(), 1u);
    EXPECT_EQ(m.tiles[0].mask, 5);
    for (const char* bad : {"u001 kind=0 art=blob mask=5\n",                    // no material
                            "u001 kind=300 art=peg\n",                          // kind out of range
                            "u001 kind=3 art=peg\nu001 kind=3 art=peg\n",       // listed twice
                            "x01 kind=3 art=peg\n",                             // not a picture name
                            "o001 art=rock\n",                                  // no layer
                            "u001 kind=3 art=peg colour=red\n",                 // unknown key
                            "colour ground red\n"}) {
        EXPECT_FALSE(ParseTilesetManifest(colours + bad, "t", m)) << bad;
    }
    EXPECT_FALSE(ParseTilesetManifest("u001 kind=3 art=peg\n", "t", m)) << "colours missing";
}

TEST(Tilesets, FillTilesJoinWithoutASeam) {
    // A row of three tiles with open sky above and below, and a column of
    // three: the closed sides must continue into each other.
    TilesetManifest m = Load(1);
    std::map<std::pair<std::string, int>, const TileEntry*> fill;
    for (const TileEntry& e : m.tiles)
        if (e.art == "blob" && e.variant == 0) fill[{e.material, e.mask}] = &e;
    for (std::string material : {"ground", "ice"}) {
        SCOPED_TRACE(material);
        Probe left(TileSpec(*fill[{material, 4}], m)), middle(TileSpec(*fill[{material, 68}], m)),
            right(TileSpec(*fill[{material, 64}], m));
        Probe top(TileSpec(*fill[{material, 16}], m)), centre(TileSpec(*fill[{material, 17}], m)),
            bottom(TileSpec(*fill[{material, 1}], m));
        Probe solid(TileSpec(*fill[{material, 255}], m));
        const TileEntry* other = nullptr;
        for (const TileEntry& e : m.tiles)
            if (e.art == "blob" && e.material == material && e.variant == 1) other = &e;
        ASSERT_NE(other, nullptr);
        Probe variant(TileSpec(*other, m));
        // Inside one tile neighbouring columns differ a little; a seam is a jump.
        double inside = 0;
        for (int y = 0; y < 64; ++y) {
            Rgba p = solid.At(30, y), q = solid.At(31, y);
            inside += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        inside /= 64;
        double limit = std::max(12.0, inside * 3);
        EXPECT_LT(EdgeDifference(left, middle, true), limit);
        EXPECT_LT(EdgeDifference(middle, right, true), limit);
        EXPECT_LT(EdgeDifference(solid, solid, true), limit);
        EXPECT_LT(EdgeDifference(top, centre, false), limit);
        EXPECT_LT(EdgeDifference(centre, bottom, false), limit);
        EXPECT_LT(EdgeDifference(solid, solid, false), limit);
        EXPECT_LT(EdgeDifference(solid, variant, true), limit);
        EXPECT_LT(EdgeDifference(variant, solid, false), limit);
    }
}

TEST(Tilesets, SlopesFillTheHalfTheirKindMakesSolid) {
    TilesetManifest m = Load(1);
    for (const TileEntry& e : m.tiles) {
        if (e.art != "slope") continue;
        Probe p(TileSpec(e, m));
        // (u, v) offsets in the tile: which corner triangle is solid for each kind.
        auto solidAt = [&](double u, double v) {
            switch (e.kind) {
                case 16: return u + v < 1;  // ceiling, top-left half
                case 28: return v < u;      // ceiling, top-right half
                case 20: return v > u;      // floor falling right, bottom-left half
                default: return u + v > 1;  // 24: floor falling left, bottom-right half
            }
        };
        for (double u : {0.15, 0.5, 0.85})
            for (double v : {0.15, 0.5, 0.85}) {
                if (std::fabs(u - v) < 0.2 || std::fabs(u + v - 1) < 0.2) continue;  // near a diagonal
                EXPECT_EQ(p.At(int(u * 64), int(v * 64)).a > 128, solidAt(u, v))
                    << "kind " << e.kind << " " << e.material << " at " << u << "," << v;
            }
    }
}

TEST(Tilesets, BreakAndCrumbleStripsRunFromAWholeBlockToAlmostNothing) {
    // Frame 0 is also what an untouched block shows.
    TilesetManifest m = Load(2);
    for (const TileEntry& e : m.tiles) {
        if (e.art != "breakable" && e.art != "crumbling") continue;
        Probe strip(TileSpec(e, m));
        ASSERT_EQ(strip.Width(), 64 * e.frames);
        auto cover = [&](int frame) {
            int n = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) n += strip.At(frame * 64 + x, y).a > 128;
            return n / 4096.0;
        };
        EXPECT_GT(cover(0), 0.85) << e.art;
        EXPECT_LT(cover(e.frames - 1), 0.4) << e.art;
        if (e.art == "crumbling") {
            EXPECT_GT(cover(0), cover(e.frames / 2) + 0.1) << "crumbles as it goes";
        }
    }
}

TEST(Backgrounds, RepeatSidewaysWithoutASeam) {
    // Pieces of one row, left to right, must continue from the last into the first.
    std::map<std::string, std::vector<PictureSpec>> rows;
    for (PictureSpec& p : BackgroundPictures()) {
        std::string key = p.name;
        size_t last = key.rfind('_');
        if (last != std::string::npos && key.find("_", key.rfind('\\')) != last) key = key.substr(0, last);
        rows[key].push_back(p);
    }
    ASSERT_EQ(rows.size(), 2u + 2 + 2) << "two single pictures and the rows of the two grids";
    for (auto& [name, pieces] : rows) {
        Probe first(pieces.front()), last(pieces.back());
        double sum = 0;
        for (int y = 0; y < first.Height(); ++y) {
            Rgba p = last.At(last.Width() - 1, y), q = first.At(0, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        EXPECT_LT(sum / first.Height(), 30) << name;
    }
}

TEST(Tilesets, ABrokenManifestFailsOnlyItsOwnPictures) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("skivvle_manifests_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "world");
    std::string good;
    ASSERT_TRUE(ReadContentText("world/tileset1.manifest", good));
    std::ofstream(dir / "world/tileset1.manifest") << good << "o099 layer=decor art=no_such_art\n";
    std::ofstream(dir / "world/tileset2.manifest") << "colour ground not-a-colour\n";
    // Tilesets 3 to 5 are missing altogether.
    std::string saved = ContentDir();
    SetContentDir(dir.string());
    AssetGroup group = WorldArt();
    SetContentDir(saved);
    std::map<std::string, const AssetJob*> jobs;
    for (const AssetJob& j : group.jobs) jobs[j.name] = &j;
    fs::path out = dir / "out.png";
    auto builds = [&](const std::string& name) { return jobs.count(name) && jobs[name]->make(out.string()); };
    EXPECT_TRUE(builds(names::TileBlock(1, 1)));
    EXPECT_FALSE(builds(names::TileFore(1, 99)));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(builds(names::TileBlock(n, 1))) << n;
    EXPECT_FALSE(jobs.count(names::TileBlock(2, 2))) << "nothing else of a tileset whose manifest is unreadable";
    fs::remove_all(dir);
}
