/*
 * Puts the process-wide kit and game context into a known state for one test, then builds maps in
 * memory and drives levels over them. A map travels from MapData through encodeMap into a
 * temporary stream that a Level reads, and loadFully ticks that level until loading ends. Kit()
 * and GameX are global, so two sessions must not overlap.
 */
#include "common/game_context.h"
#include "level_harness.h"

#include <filesystem>
#include <fstream>

#include "common/kit_tick.h"
#include "common/shared_resources.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"
#include "player/player.h"

// The resets come first so that nothing carries over from an earlier session. The snapshot takes
// its size from GameX, so it follows Initialize.
KitSession::KitSession(bool pixels, const std::string& dataFolder) : backend_(new HeadlessBackend()) {
    ResetKit();
    ResetGameContext();
    backend_->SetDrawsPixels(pixels);
    if (dataFolder.empty()) {
        const std::filesystem::path empty = std::filesystem::temp_directory_path() / "skivvle-level-no-content";
        std::filesystem::create_directories(empty);
        backend_->SetDataFolder(empty.string());
    } else {
        backend_->SetDataFolder(dataFolder);
    }
    GameX.SetBackend(backend_.get());
    GameX.Initialize("levels", GAMEX_NO_QUIT_ON_ESCAPE, 1024, 768, 60);
    SharedResources& shared = CreateSharedResources();
    shared.snapshot.Create(GameX.GetWidth(), GameX.GetHeight());
}

KitSession::~KitSession() {
    DestroySharedResources();
    ShutdownKit(*backend_);
    // backend_ is freed only after this body ends, so GameX must drop its raw pointer here.
    GameX.SetBackend(nullptr);
    ResetKit();
}

int KitSession::tick(Level& level) {
    int code = 0;
    RunKitTickWith([&] { code = level.update(); });
    InputState& input = Kit().input;
    // Keys go up after the update, so the update still sees them held.
    for (int key : released_) input.KeyUp(key);
    released_.clear();
    return code;
}

void KitSession::press(int key) {
    Kit().input.KeyDown(key);
    released_.push_back(key);
}

int64_t KitSession::tickCount() const { return Kit().ticks; }

std::FILE* streamOf(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Writing leaves the position at the end, where a reader would find no bytes.
    std::rewind(file);
    return file;
}

// For 20 x 3 the start is (0, 1), exit 0 is (19, 1) and the floor is row 2. A single-row map has
// no floor and uses row 0.
MapData plainMap(int w, int h) {
    MapData map;
    map.format = 1;
    map.header.levelCode = 1001;
    map.header.width = static_cast<int16_t>(w);
    map.header.height = static_cast<int16_t>(h);
    map.header.startX = 0;
    map.header.startY = static_cast<int16_t>(h > 1 ? h - 2 : 0);
    map.silverSeconds = 90;
    map.goldSeconds = 60;
    map.platinumSeconds = 40;
    map.exits[0][0] = static_cast<int16_t>(w - 1);
    map.exits[0][1] = map.header.startY;
    map.tiles.assign(static_cast<size_t>(w) * h, TileRecord{});
    for (int x = 0; x < w && h > 1; ++x) map.tile(x, h - 1).kind = KIND_SOLID;
    return map;
}

MapData medalMap(int w, int h) {
    MapData map = plainMap(w, h);
    map.format = 0;
    map.timeLimit = 60;
    // Exits run leftwards from the last column and stop at 0: width 3 gives columns 2, 1, 0, 0.
    for (int e = 0; e < 4; ++e) {
        map.exits[e][0] = static_cast<int16_t>(w - 1 - e > 0 ? w - 1 - e : 0);
        map.exits[e][1] = map.header.startY;
    }
    return map;
}

int loadFully(KitSession& kit, Level& level) {
    int updates = 0;
    // A refused level keeps its loader, so it needs its own test; the cap ends a load that never
    // finishes.
    while (level.loader != nullptr && !level.isRefused() && updates < 100) {
        kit.tick(level);
        ++updates;
    }
    return updates;
}

std::unique_ptr<Level> loadedLevel(KitSession& kit, const MapData& map) {
    auto level = std::make_unique<Level>(streamOf(encodeMap(map)), 0, nullptr, nullptr, 1);
    loadFully(kit, *level);
    return level;
}

void placePlayer(Level& level, float x, float y) {
    Player& p = *level.player;
    p.tileX = static_cast<int16_t>(x);
    p.tileY = static_cast<int16_t>(y);
    // The cast drops the fraction, so 4.9 becomes tile 4 plus about 0.9.
    p.fracX = x - p.tileX;
    p.fracY = y - p.tileY;
}

void writeSilentWav(const std::string& file, int seconds) {
    const uint32_t samples = 22050u * static_cast<uint32_t>(seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts the 36 header bytes after this field plus two bytes per sample: one second gives 36 +
    // 44100 = 44136.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(22050);  // samples per second
    u32(44100);  // bytes per second
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    const std::vector<char> silence(samples * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}
