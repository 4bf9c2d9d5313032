// A map file as a shared custom level could hold it: read and checked, and
// when it is accepted, loaded step by step and played and drawn for a second.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "common/kit_tick.h"
#include "common/shared_resources.h"
#include "fuzz_kit.h"
#include "level/level.h"
#include "level/level_file.h"

namespace {

// Big grids are fine for the game but slow the fuzzer down to a crawl.
constexpr int64_t kMaxPlayedTiles = 64 * 64;

void Tick(Level& level, int key, bool down) {
    InputState& input = Kit().input;
    if (down) input.KeyDown(key);
    else input.KeyUp(key);
    RunKitTickWith([&] { level.update(); });
    level.draw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MapData map;
    if (!readMapBytes(data, size, map).empty()) return 0;
    const bool valid = validateMap(map).empty();
    if (!valid || int64_t{map.header.width} * map.header.height > kMaxPlayedTiles) return 0;

    StartFuzzKit(false);
    static bool shared = [] {
        CreateSharedResources().snapshot.Create(1024, 768);
        return true;
    }();
    (void)shared;
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    static int32_t keys[7] = {203, 205, 57, 208, 200, 57, 44};
    auto level = std::make_unique<Level>(file, 4, keys, nullptr, 1 + int(size % 5));
    for (int t = 0; t < 16; ++t) Tick(*level, KEY_RIGHT, false);
    for (int t = 0; t < 60; ++t) Tick(*level, t % 20 < 10 ? KEY_RIGHT : KEY_SPACE, t % 3 != 0);
    level.reset();
    Kit().input.ReleaseAll();
    return 0;
}
