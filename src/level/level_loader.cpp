/*
 * Builds a playable level from a map file in twelve steps, one for each call of runStep(). The
 * steps share the decoded map and the Level they fill, and their order matters: the map must be
 * read before the grid is sized, the tiles filled before the exits are drawn over them, and the
 * camera placed before the snow is laid. The records are let go only after the last step that uses
 * them. A map that is refused stops the sequence at its second step, with the reason handed to the
 * level.
 */
#include "level/level_loader.h"

#include <cmath>
#include <vector>

#include "common/audio.h"
#include "common/content_names.h"
#include "effects/snowfall.h"
#include "enemy/ai_control.h"
#include "enemy/bear.h"
#include "level/level.h"
#include "player/player.h"
#include "player/player_control.h"

// Takes over the open stream, which is closed by the map readers or by the destructor. The other
// pointers are only kept for the later steps.
LevelLoader::LevelLoader(std::FILE* file_, int16_t umbrellaLevel_, int32_t* keyBindings_, ImageX* playerImages_,
                         int32_t world_, Level* level_)
    : file(file_),
      umbrellaLevel(umbrellaLevel_),
      keyBindings(keyBindings_),
      playerImages(playerImages_),
      world(world_),
      level(level_) {}

LevelLoader::~LevelLoader() {
    // A level left before its map was read still owes the stream its close.
    if (file != nullptr) std::fclose(file);
}

// Does a single step and moves on. Calls after the twelfth step do no loading.
void LevelLoader::runStep() {
    switch (step) {
        case 1: createPlayer(); break;
        case 2:
            // Returning before the increment keeps step at 2, so no later step runs on a map that
            // was refused.
            if (!readMap()) return;  // refused: loading stops here
            break;
        case 3: loadMusic(); break;
        case 4: buildGrid(); break;
        case 5: fillTiles(); break;
        case 6: placeExits(); break;
        case 7: level->createBackground(); break;
        case 8: createActors(); break;
        case 9: placeCamera(); break;
        case 10: loadHudAndSnow(); break;
        case 11: freeRecords(); break;
        case 12: startMusic(); break;
        default: break;
    }
    ++step;
}

void LevelLoader::createPlayer() {
    // The player has to exist first: his control is made from him just below, and createActors()
    // gives him to every bear's control.
    level->player.reset(CreatePlayer(level));
    level->player->umbrellaLevel = umbrellaLevel;
    // Without key bindings no PlayerControl is made here.
    if (keyBindings != nullptr)
        level->playerControl = std::make_unique<PlayerControl>(level->player.get(), keyBindings, &level->controls);
    level->fishCollected = 0;
    level->menuOpen = 0;
    level->menuKey = KEY_ESCAPE;
    level->elapsedTicks = 0;
    level->endPhase = EndPhase::Playing;
    level->endTicks = 0;
    level->result = 0;
}

bool LevelLoader::readMap() {
    std::FILE* stream = file;
    // Cleared before reading, so the destructor does not close the stream a second time.
    file = nullptr;  // the readers close it
    std::string error;
    if (stream == nullptr) {
        error = "the map file is missing";
    } else {
        const int format = std::fgetc(stream);
        if (format == EOF) {
            // No reader gets the stream on this path, so it is closed here.
            std::fclose(stream);
            error = "the file is empty";
        } else {
            // Stored before the call because readPlainMap() keeps a non-zero format it finds in
            // the map.
            map.format = static_cast<uint8_t>(format);
            error = format == 0 ? readMedalMap(stream, map) : readPlainMap(stream, map);
        }
    }
    // The contents are checked only after a complete read; a read error keeps its own message.
    if (error.empty()) error = validateMap(map);
    if (!error.empty()) {
        // Drops whatever was decoded before the refusal.
        map = MapData{};
        level->refuse(error);
        return false;
    }
    // Only the values that the map's own header carries are copied; the fields of the other kind
    // are not touched.
    level->hasMedalExits = map.hasMedalExits() ? 1 : 0;
    if (map.hasMedalExits()) {
        level->timeLimit = map.timeLimit;
        for (int e = 0; e < 4; ++e) {
            level->exits[e][0] = map.exits[e][0];
            level->exits[e][1] = map.exits[e][1];
        }
    } else {
        level->silverSeconds = map.silverSeconds;
        level->goldSeconds = map.goldSeconds;
        level->platinumSeconds = map.platinumSeconds;
        level->exits[0][0] = map.exits[0][0];
        level->exits[0][1] = map.exits[0][1];
    }
    return true;
}

void LevelLoader::loadMusic() { level->music.Load(names::LevelMusic(map.musicNumber())); }

// Makes the picture tables as long as the map announces, with entries still empty. validateMap()
// has held every picture number below these counts, so fillTiles() can index without a check.
void LevelLoader::buildGrid() {
    const MapHeader& h = map.header;
    level->foreImages.resize(h.foreCount);
    level->decorImages.resize(h.foreCount);
    level->blockImages.resize(h.blockCount);
    level->foreImageCount = h.foreCount;
    level->blockImageCount = h.blockCount;
    level->tiles.assign(static_cast<size_t>(h.width) * h.height, Tile{});
    level->width = h.width;
    level->height = h.height;
}

namespace {

// The file's name is made only for a picture not yet loaded: most tiles
// share theirs with an earlier tile.
ImageX* loadOnce(std::vector<std::unique_ptr<ImageX>>& table, int index, std::string (*file)(int, int), int tileset) {
    // Number 0 means no picture, and the tile gets a null pointer.
    if (index == 0) return nullptr;
    if (table[index] == nullptr) {
        table[index] = std::make_unique<ImageX>();
        table[index]->Load(file(tileset, index), 1);
    }
    // The table keeps ownership and tiles share the plain pointer, so an entry must outlive the
    // tiles that use it.
    return table[index].get();
}

}  // namespace

void LevelLoader::fillTiles() {
    level->createFishPicture();
    const int t = map.tileset();
    level->tileset = t;
    for (int y = 0; y < level->height; ++y) {
        for (int x = 0; x < level->width; ++x) {
            const TileRecord& r = map.tile(x, y);
            Tile& tile = level->tile(x, y);
            tile.x = static_cast<int16_t>(x);
            tile.y = static_cast<int16_t>(y);
            tile.kind = r.kind;
            // Any non-zero byte in the file counts as one fish.
            tile.hasFish = r.fish != 0 ? 1 : 0;
            tile.foreImage = loadOnce(level->foreImages, r.fore, names::TileFore, t);
            tile.blockImage = loadOnce(level->blockImages, r.block, names::TileBlock, t);
            // Decorations use the foreground's file names but a table of their own, so a number
            // used for both is loaded into two ImageX objects.
            tile.decorImage = loadOnce(level->decorImages, r.decor, names::TileFore, t);
            // Only these two kinds start with a counter, the number of ticks their crumbling or
            // breaking begins from.
            if (tile.kind == KIND_CRUMBLING) tile.counter = CRUMBLE_TICKS;
            if (tile.kind == KIND_BREAKABLE) tile.counter = BREAK_TICKS;
        }
    }
}

void LevelLoader::placeExits() {
    const int count = level->hasMedalExits ? 4 : 1;
    for (int e = 0; e < count; ++e) {
        level->exitImages[e] = std::make_unique<ImageX>();
        level->exitImages[e]->Load(level->hasMedalExits ? names::kExitMedals[e] : names::kExitSingle, 1);
        // Replaces the block picture fillTiles() set, which is why this step comes after it. If
        // two exits share a tile, the later one is shown.
        level->tileAt(level->exits[e][0], level->exits[e][1]).blockImage = level->exitImages[e].get();
    }
}

void LevelLoader::createActors() {
    const MapHeader& h = map.header;
    InitPlayer(level->player.get(), h.startX, h.startY, 1.0f, 0.75f, level->playerControl.get(), playerImages);
    // The four sets are the same five pictures: the kit decodes each file
    // once and the sets share its pixels.
    for (int f = 0; f < names::kBearStripCount; ++f) {
        for (int k = 0; k < 4; ++k) {
            level->bearFrames[k][f].Load(names::BearStrip(f), 1);
        }
    }
    // Space for all the bears is set aside at once, so the vector does not grow in the loop.
    level->bears.reserve(map.bears.size());
    for (const BearRecord& r : map.bears) {
        auto bear = std::make_unique<Bear>();
        bear->level = level;
        bear->tileX = r.column;
        bear->tileY = r.row;
        bear->height = 2.0f;
        bear->width = 2.0f;
        bear->kind = r.kind;
        // Points at the whole set for this kind. The kind is at most 3 after validateMap(), which
        // matches the four sets loaded above.
        bear->images = level->bearFrames[r.kind];
        bear->facingLeft = 1;
        // The control keeps a plain pointer to its bear. The bear lives on the heap, so that
        // address still holds after the unique_ptr moves into the vector.
        bear->control = std::make_unique<AIControl>(bear.get(), level->player.get(), level, AI_WALK_LEFT);
        // Has to come before the move below, which leaves bear empty.
        SetUpBearAnimations(*bear);
        level->bears.push_back(std::move(bear));
        // Kept equal to the vector's size, since observeFeedback() loops up to bearCount.
        ++level->bearCount;
    }
}

// Centres the view on the start and holds it inside the level. With 16 columns on screen and a
// level 25 wide, a start at column 20 gives 12, limited to 9; a start at column 5 gives -3, raised
// to 0.
void LevelLoader::placeCamera() {
    const int cols = GameX.GetWidth() / kTilePixels;
    const int rows = GameX.GetHeight() / kTilePixels;
    const MapHeader& h = map.header;
    float cx = static_cast<float>(h.startX - cols / 2);
    if (cx < 0) {
        cx = 0;
    } else if (cx > level->width - cols) {
        cx = static_cast<float>(level->width - cols);
    }
    float cy = static_cast<float>(h.startY - rows / 2);
    if (cy < 0) {
        cy = 0;
    } else if (cy > level->height - rows) {
        cy = static_cast<float>(level->height - rows);
    }
    level->cameraX = cx;
    level->cameraY = cy;
}

void LevelLoader::loadHudAndSnow() {
    for (int i = 0; i < 3; ++i) level->clockImages[i].Load(names::kClocks[i], 1);
    for (int i = 0; i < 4; ++i) level->countdownImages[i].Load(names::kCountdown[i], 1);
    level->allFishSound.Load(names::kSfxAllFish);
    level->jingle.Load(names::kSfxTimeUp);
    level->snow = std::make_unique<Snowfall>();

    const int screenW = GameX.GetWidth();
    const int screenH = GameX.GetHeight();
    const int x0 = static_cast<int>(std::floor(level->cameraX));
    const int y0 = static_cast<int>(std::floor(level->cameraY));
    // Zero or negative: the first column begins left of the screen when the camera stands partway
    // into a tile.
    const int sx0 = static_cast<int>((x0 - level->cameraX) * kTilePixels);
    const int sy0 = static_cast<int>(std::lround(y0 - level->cameraY)) * kTilePixels;
    for (int x = x0, sx = sx0; sx < screenW; ++x, sx += kTilePixels) {
        for (int y = y0, sy = sy0; sy < screenH; ++y, sy += kTilePixels) {
            // The screen can reach past a small level's grid, and those cells get no snow.
            if (level->isInside(x, y)) level->seedSnow(x, y, 1, 3);
        }
    }
}

void LevelLoader::freeRecords() {
    // Assigning a new vector gives the memory back, which clear() would not do. The header stays
    // in place.
    map.tiles = std::vector<TileRecord>();
    map.bears = std::vector<BearRecord>();
}

void LevelLoader::startMusic() {
    PlayMusic(level->music, 0, 1.0f);
    // At exactly 4 observeFeedback() passes no number on yet; it begins with 3 once the value is
    // below 4.
    level->countdown = 4.0f;
}
