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
#include <memory>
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

namespace {

// Mean colour difference across a seam, over the rows (or columns) [from, to]
// where both sides are opaque: right column of a against left column of b
// (horizontal), or bottom row of a against top row of b.
double SeamDifference(const Probe& a, const Probe& b, bool horizontal, int from, int to) {
    double sum = 0;
    int n = 0;
    for (int i = from; i <= to; ++i) {
        Rgba p = horizontal ? a.At(63, i) : a.At(i, 63);
        Rgba q = horizontal ? b.At(0, i) : b.At(i, 0);
        if (p.a < 250 || q.a < 250) continue;
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        ++n;
    }
    return n ? sum / n : 0;
}

bool Has(int mask, int bit) { return (mask & bit) != 0; }

}  // namespace

TEST(Tilesets, EveryPairOfNeighboursJoinsWithoutASeam) {
    // Any two pictures that can sit side by side (every look of every fill,
    // and the floor slopes beside and above fills) continue into each other
    // along their shared side. Stretches where one side is open and the other
    // closed (a snow top meeting a wall's foot) end there by design and are
    // left out: a side's top and bottom thirds count only when both tiles are
    // open, or both closed, there.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("tileset " + std::to_string(n));
        TilesetManifest m = Load(n);
        for (std::string material : {"ground", "ice"}) {
            SCOPED_TRACE(material);
            std::vector<std::pair<const TileEntry*, Probe>> fills;
            std::map<int, std::unique_ptr<Probe>> slopes;
            for (const TileEntry& e : m.tiles) {
                if (e.art == "blob" && e.material == material) fills.emplace_back(&e, Probe(TileSpec(e, m)));
                if (e.art == "slope" && e.material == material) slopes[e.kind] = std::make_unique<Probe>(TileSpec(e, m));
            }
            ASSERT_GT(fills.size(), 47u);
            // Inside one tile neighbouring columns differ a little; a seam is a jump.
            const Probe* solid = nullptr;
            for (auto& [e, p] : fills)
                if (e->mask == 255 && e->variant == 0) solid = &p;
            ASSERT_NE(solid, nullptr);
            double inside = 0;
            for (int y = 0; y < 64; ++y) {
                Rgba p = solid->At(30, y), q = solid->At(31, y);
                inside += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            const double limit = std::max(12.0, inside / 64 * 3);
            int seams = 0;
            auto expectJoin = [&](const Probe& a, const Probe& b, bool horizontal, bool lowMatch, bool highMatch,
                                  const std::string& what, double slack = 1) {
                const int from = lowMatch ? 0 : 20, to = highMatch ? 63 : 43;
                EXPECT_LT(SeamDifference(a, b, horizontal, from, to), limit * slack) << what;
                ++seams;
            };
            auto name = [](const TileEntry* e) { return "u" + std::to_string(e->index); };
            for (auto& [a, pa] : fills)
                for (auto& [b, pb] : fills) {
                    const int ma = a->mask, mb = b->mask;
                    // a left of b: corners must agree with the sides both see
                    if (Has(ma, 4) && Has(mb, 64) && Has(ma, 2) == (Has(ma, 1) && Has(mb, 1)) &&
                        Has(mb, 128) == (Has(mb, 1) && Has(ma, 1)) && Has(ma, 8) == (Has(ma, 16) && Has(mb, 16)) &&
                        Has(mb, 32) == (Has(mb, 16) && Has(ma, 16)))
                        expectJoin(pa, pb, true, Has(ma, 1) == Has(mb, 1), Has(ma, 16) == Has(mb, 16),
                                   name(a) + " | " + name(b));
                    // a above b
                    if (Has(ma, 16) && Has(mb, 1) && Has(ma, 8) == (Has(ma, 4) && Has(mb, 4)) &&
                        Has(mb, 2) == (Has(mb, 4) && Has(ma, 4)) && Has(ma, 32) == (Has(ma, 64) && Has(mb, 64)) &&
                        Has(mb, 128) == (Has(mb, 64) && Has(ma, 64)))
                        expectJoin(pa, pb, false, Has(ma, 64) == Has(mb, 64), Has(ma, 4) == Has(mb, 4),
                                   name(a) + " over " + name(b));
                }
            // Floor slopes: a slope falling right (20) leans on a flat top to its
            // left, one falling left (24) on one to its right, and both stand on
            // fills (which fill the flat tile's lower corner on the slope's side).
            // Their snow's edge meets the flat one's at the same depth but at 45
            // degrees, so one column apart the two differ by part of a pixel more.
            for (auto& [f, pf] : fills) {
                if (Has(f->mask, 1)) continue;  // open above, as beside a slope's high end
                if (Has(f->mask, 4) && Has(f->mask, 8) == Has(f->mask, 16))
                    expectJoin(pf, *slopes.at(20), true, true, Has(f->mask, 16), name(f) + " | slope 20", 1.5);
                if (Has(f->mask, 64) && Has(f->mask, 32) == Has(f->mask, 16))
                    expectJoin(*slopes.at(24), pf, true, true, Has(f->mask, 16), "slope 24 | " + name(f), 1.5);
            }
            for (auto& [f, pf] : fills)
                if (Has(f->mask, 1))
                    for (int kind : {20, 24}) expectJoin(*slopes.at(kind), pf, false, false, false, "slope over " + name(f));
            EXPECT_GT(seams, 1000);
        }
    }
}

TEST(Tilesets, SnowDriftsRunOnFromTileToTile) {
    // Drifts, and the things standing in them, meet their neighbours at the
    // same height, so the snow never stops in a step.
    TilesetManifest m = Load(1);
    std::map<std::string, const TileEntry*> decor;
    for (const TileEntry& e : m.tiles)
        if (!e.block) decor[e.art] = &e;
    const art::Rgb snow = m.Colour("snow");
    auto height = [&](const Probe& p, int x) {
        int h = 0;
        for (int y = 63; y >= 0; --y, ++h) {
            Rgba c = p.At(x, y);
            const double d = std::abs(c.r - snow.r * 255) + std::abs(c.g - snow.g * 255) + std::abs(c.b - snow.b * 255);
            if (c.a < 200 || d > 60) break;
        }
        return h;
    };
    const std::vector<std::string> westGoesOn = {"snowcap", "snowcap2", "snowcapright", "pine", "rock", "shrub",
                                                 "sign", "signup", "fence", "snowman"};
    const std::vector<std::string> eastGoesOn = {"snowcap", "snowcap2", "snowcapleft", "pine", "rock", "shrub",
                                                 "sign", "signup", "fence", "snowman"};
    for (const std::string& left : eastGoesOn)
        for (const std::string& right : westGoesOn) {
            Probe a(TileSpec(*decor.at(left), m)), b(TileSpec(*decor.at(right), m));
            EXPECT_GE(height(a, 63), 4) << left;
            EXPECT_NEAR(height(a, 63), height(b, 0), 1) << left << " | " << right;
        }
    // An end tapers away to nothing at its open side.
    for (auto [art, x] : {std::pair<const char*, int>{"snowcapleft", 0}, {"snowcapright", 63}, {"snowcapends", 0},
                          {"snowcapends", 63}})
        EXPECT_LE(height(Probe(TileSpec(*decor.at(art), m)), x), 1) << art << " at " << x;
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
