// A map file that changes while the level loads it: the loader reads only
// what the file holds when step 2 reads it, refuses a file cut short and
// ignores what was added after its records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "level/level_file.h"
#include "level/level_loader.h"
#include "level_harness.h"

namespace {

std::filesystem::path WriteMap(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("skivvle-faults-" + name + ".map");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

TEST(MapStream, AFileThatChangesSizeAfterOpeningIsNeverReadPast) {
    MapData map = medalMap(40, 20);
    map.bears.push_back(BearRecord{10, 16, 1, 0});
    map.header.bearCount = 1;
    const std::vector<uint8_t> bytes = encodeMap(map);
    struct Case {
        const char* name;
        size_t newSize;  // the file's size once the level holds its stream
        bool loads;
    };
    const Case cases[] = {
        {"empty", 0, false},
        {"in the format byte's header", 20, false},
        {"inside the tile records", 1 + kHeaderASize + 10 * kTileRecordSize + 3, false},
        {"before the bear record", bytes.size() - kBearRecordSize, false},
        {"one byte short", bytes.size() - 1, false},
        {"grown by garbage", bytes.size() + 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitSession kit;
        const std::filesystem::path file = WriteMap("resize", bytes);
        std::FILE* stream = std::fopen(file.string().c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        Level level(stream, 0, nullptr, nullptr, 1);
        kit.tick(level);  // step 0: the file is open and nothing read yet
        if (c.newSize > bytes.size()) {
            std::ofstream(file, std::ios::binary | std::ios::app) << std::string(c.newSize - bytes.size(), '\xA5');
        } else {
            std::filesystem::resize_file(file, c.newSize);
        }
        ::testing::internal::CaptureStderr();
        loadFully(kit, level);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(level.loader, nullptr);
            EXPECT_TRUE(level.refusal.empty()) << level.refusal;
            EXPECT_EQ(level.width, 40);
            EXPECT_EQ(level.bearCount, 1);
        } else {
            EXPECT_FALSE(level.refusal.empty());
            EXPECT_NE(err.find("cannot be played"), std::string::npos) << err;
            EXPECT_TRUE(level.tiles.empty());
        }
        // A refused level still runs its ticks and draws without a grid.
        for (int i = 0; i < 5; ++i) kit.tick(level);
        level.draw();
        std::filesystem::remove(file);
    }
}

}  // namespace
