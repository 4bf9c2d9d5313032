/*
 * Turns the bytes of a map into MapData, checks the result and turns it back into bytes. The
 * public readers wrap a stream or a memory block in a Source, a header reader fills the fields its
 * format has, and readRecords() then sizes and fills the tiles and bears. Failures travel back as
 * text, with an empty string for success. Reading checks only the grid size, the bear count and
 * that enough bytes exist; positions and picture numbers are left to validateMap(), which has to
 * run before the map is used for indexing. encodeMap() repeats the readers' field order, so a
 * layout change must be made in both.
 */
#include "level/level_file.h"

#include <algorithm>
#include <cstring>

namespace {

// A byte source: a stream or a block of memory.
class Source {
public:
    virtual ~Source() = default;
    // Reads exactly n bytes; false when fewer are left.
    virtual bool read(uint8_t* into, size_t n) = 0;
};

// Owns the stream: the destructor closes it on every way out of a reader, early refusals included.
// The object must not be copied, or the stream would be closed twice.
class FileSource : public Source {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    ~FileSource() override {
        if (file_ != nullptr) std::fclose(file_);
    }
    // With an element size of 1 fread returns a byte count, so a short read differs from n.
    bool read(uint8_t* into, size_t n) override { return std::fread(into, 1, n, file_) == n; }

private:
    std::FILE* file_;
};

// Borrows the bytes, which must stay alive while it is in use.
class MemorySource : public Source {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool read(uint8_t* into, size_t n) override {
        // pos_ never passes size_, so this subtraction cannot wrap, while pos_ + n could for a
        // huge n. A failed read leaves pos_ where it was.
        if (size_ - pos_ < n) return false;
        // memcpy may not be given a null pointer even for zero bytes.
        if (n > 0) std::memcpy(into, data_ + pos_, n);
        pos_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Low byte first, then read as signed: E8 03 gives 1000 and FF FF gives -1. Sizes and positions
// can therefore come out negative and need a lower check too.
int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Decodes the 24 bytes both headers begin with: eight 16-bit fields, then eight reserved bytes
// kept as they are.
void readCommonHeader(const uint8_t* h, MapData& out) {
    MapHeader& header = out.header;
    header.levelCode = le16(h + 0);
    header.foreCount = le16(h + 2);
    header.blockCount = le16(h + 4);
    header.width = le16(h + 6);
    header.height = le16(h + 8);
    header.startX = le16(h + 10);
    header.startY = le16(h + 12);
    header.bearCount = le16(h + 14);
    std::memcpy(out.reserved, h + 16, 8);
}

// The grid's size is checked before anything is allocated for it.
std::string readRecords(Source& source, MapData& out) {
    const MapHeader& header = out.header;
    if (header.width < 1 || header.height < 1) {
        return "its size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " is not at least 1 x 1";
    }
    const int64_t tileCount = static_cast<int64_t>(header.width) * header.height;
    // A grid of 1024 x 1024 is exactly at the limit and passes; 1025 x 1024 gives 1049600 and is
    // refused.
    if (tileCount > kMaxMapTiles) {
        return "its " + std::to_string(tileCount) + " tiles are more than " + std::to_string(kMaxMapTiles);
    }
    // Cast to size_t below, a negative count would turn into an enormous allocation.
    if (header.bearCount < 0) return "its bear count " + std::to_string(header.bearCount) + " is negative";

    out.tiles.assign(static_cast<size_t>(tileCount), TileRecord{});
    uint8_t r[kTileRecordSize];
    // Records run row by row, so record i belongs to column i % width and row i / width. In a grid
    // 20 wide, record 45 is tile (5, 2).
    for (int64_t i = 0; i < tileCount; ++i) {
        if (!source.read(r, sizeof r)) {
            // A refused map keeps no half-filled grid, though its header stays as read.
            out.tiles.clear();
            return "the file ends in tile record " + std::to_string(i) + " of " + std::to_string(tileCount);
        }
        TileRecord& t = out.tiles[static_cast<size_t>(i)];
        t.fore = le16(r + 0);
        t.block = le16(r + 2);
        t.kind = r[4];
        t.reserved1 = r[5];
        t.fish = r[6];
        t.reserved2 = r[7];
        t.decor = le16(r + 8);
    }
    // A count of 0 is fine: the vector is empty and the loop does not run.
    out.bears.assign(static_cast<size_t>(header.bearCount), BearRecord{});
    uint8_t b[kBearRecordSize];
    for (int i = 0; i < header.bearCount; ++i) {
        if (!source.read(b, sizeof b)) {
            // The tiles were complete, but they go as well, so that a refusal leaves no records of
            // either sort.
            out.tiles.clear();
            out.bears.clear();
            return "the file ends in bear record " + std::to_string(i) + " of " +
                   std::to_string(header.bearCount);
        }
        BearRecord& bear = out.bears[static_cast<size_t>(i)];
        bear.column = le16(b + 0);
        bear.row = le16(b + 2);
        bear.kind = b[4];
        bear.reserved = b[5];
    }
    return "";
}

std::string readMedal(Source& source, MapData& out) {
    out.format = 0;
    uint8_t h[kHeaderASize];
    if (!source.read(h, sizeof h)) return "the file ends inside its header";
    readCommonHeader(h, out);
    out.timeLimit = le16(h + 24);
    // The four exits are x, y pairs, 4 bytes apart, from byte 26 to byte 41. The last two of the
    // 44 bytes are read but not used.
    for (int e = 0; e < 4; ++e) {
        out.exits[e][0] = le16(h + 26 + 4 * e);
        out.exits[e][1] = le16(h + 28 + 4 * e);
    }
    return readRecords(source, out);
}

std::string readPlain(Source& source, MapData& out, uint8_t format) {
    // The exact non-zero value is kept, so encodeMap() writes the same format byte again.
    out.format = format;
    uint8_t h[kHeaderBSize];
    if (!source.read(h, sizeof h)) return "the file ends inside its header";
    readCommonHeader(h, out);
    out.silverSeconds = le16(h + 24);
    out.goldSeconds = le16(h + 26);
    out.platinumSeconds = le16(h + 28);
    // The single exit goes into slot 0 and the other three are left alone. It ends at byte 33; the
    // last two of the 36 bytes are not used.
    out.exits[0][0] = le16(h + 30);
    out.exits[0][1] = le16(h + 32);
    return readRecords(source, out);
}

std::string readAny(Source& source, MapData& out) {
    uint8_t format = 0;
    if (!source.read(&format, 1)) return "the file is empty";
    // Every format other than 0 is read with header B.
    return format == 0 ? readMedal(source, out) : readPlain(source, out, format);
}

void put16(std::vector<uint8_t>& bytes, int16_t v) {
    // Made unsigned first, so the shift brings in no sign bits: -2 becomes FFFE and is stored as
    // FE FF.
    const auto u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
}

// The upper limits are exclusive: in a grid 20 wide the last column is 19.
bool inside(const MapHeader& header, int x, int y) {
    return x >= 0 && y >= 0 && x < header.width && y < header.height;
}

std::string position(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

int MapData::musicNumber() const {
    // A levelCode of 3012 gives 3; 500 gives 0 and is raised to 1; 23005 gives 23 and is lowered
    // to 14.
    return std::clamp(header.levelCode / 1000, 1, 14);
}

std::string readMedalMap(std::FILE* file, MapData& out) {
    if (file == nullptr) return "the file could not be opened";
    FileSource source(file);
    return readMedal(source, out);
}

std::string readPlainMap(std::FILE* file, MapData& out) {
    if (file == nullptr) return "the file could not be opened";
    FileSource source(file);
    // A format of 0 would mark the map as having medal exits, so it becomes 1. A caller that has
    // already read another format byte sets out.format first to keep it.
    return readPlain(source, out, out.format == 0 ? 1 : out.format);
}

std::string readMapFile(std::FILE* file, MapData& out) {
    if (file == nullptr) return "the file could not be opened";
    FileSource source(file);
    return readAny(source, out);
}

std::string readMapBytes(const uint8_t* data, size_t size, MapData& out) {
    MemorySource source(data, size);
    return readAny(source, out);
}

// Stops at the first problem. The order matters: the size and the number of records are settled
// before map.tile() indexes by them.
std::string validateMap(const MapData& map) {
    const MapHeader& header = map.header;
    // Checked here as well as in the readers, because a MapData can also be filled in without
    // them.
    if (header.width < 1 || header.height < 1) return "its size is not at least 1 x 1";
    if (static_cast<int64_t>(header.width) * header.height > kMaxMapTiles) return "it has too many tiles";
    // Index 0 stands for no picture, so even an empty table counts one entry.
    if (header.foreCount < 1) return "its foreground table size " + std::to_string(header.foreCount) + " is below 1";
    if (header.blockCount < 1) return "its block table size " + std::to_string(header.blockCount) + " is below 1";
    if (map.tiles.size() != static_cast<size_t>(header.width) * static_cast<size_t>(header.height)) {
        return "its tile records do not match its size";
    }
    // A negative count is compared as 0.
    if (map.bears.size() != static_cast<size_t>(std::max<int16_t>(header.bearCount, 0))) {
        return "its bear records do not match its bear count";
    }
    if (!inside(header, header.startX, header.startY)) {
        return "its start " + position(header.startX, header.startY) + " is outside the grid";
    }
    static const char* const kExitNames[4] = {"bronze exit", "silver exit", "gold exit", "platinum exit"};
    // With one exit only slot 0 has a meaning, so the others are not checked.
    const int exitCount = map.hasMedalExits() ? 4 : 1;
    for (int e = 0; e < exitCount; ++e) {
        if (!inside(header, map.exits[e][0], map.exits[e][1])) {
            return std::string("its ") + (map.hasMedalExits() ? kExitNames[e] : "exit") + " " +
                   position(map.exits[e][0], map.exits[e][1]) + " is outside the grid";
        }
    }
    for (int y = 0; y < header.height; ++y) {
        for (int x = 0; x < header.width; ++x) {
            const TileRecord& t = map.tile(x, y);
            const char* bad = nullptr;
            int index = 0;
            if (t.fore < 0 || t.fore >= header.foreCount) {
                bad = "foreground", index = t.fore;
            } else if (t.decor < 0 || t.decor >= header.foreCount) {
                bad = "decoration", index = t.decor;
            } else if (t.block < 0 || t.block >= header.blockCount) {
                bad = "block", index = t.block;
            }
            if (bad != nullptr) {
                return std::string("the tile at ") + position(x, y) + " uses " + bad + " picture " +
                       std::to_string(index) + ", outside its table";
            }
        }
    }
    for (size_t i = 0; i < map.bears.size(); ++i) {
        const BearRecord& bear = map.bears[i];
        if (!inside(header, bear.column, bear.row)) {
            return "bear " + std::to_string(i) + " at " + position(bear.column, bear.row) + " is outside the grid";
        }
        // kind is unsigned, so an upper check is enough. The loader uses it as an index into the
        // bears' picture sets.
        if (bear.kind > kMaxBearKind) {
            return "bear " + std::to_string(i) + " has kind " + std::to_string(bear.kind) + ", above " +
                   std::to_string(kMaxBearKind);
        }
    }
    return "";
}

std::vector<uint8_t> encodeMap(const MapData& map) {
    std::vector<uint8_t> bytes;
    const MapHeader& header = map.header;
    // Room for the larger header A; with header B the estimate is 8 bytes too high, and either way
    // the vector does not grow on the way.
    bytes.reserve(1 + kHeaderASize + map.tiles.size() * kTileRecordSize + map.bears.size() * kBearRecordSize);
    bytes.push_back(map.format);
    put16(bytes, header.levelCode);
    put16(bytes, header.foreCount);
    put16(bytes, header.blockCount);
    put16(bytes, header.width);
    put16(bytes, header.height);
    put16(bytes, header.startX);
    put16(bytes, header.startY);
    put16(bytes, header.bearCount);
    // The reserved bytes are written back as they were read, so reading and saving a map does not
    // lose them.
    bytes.insert(bytes.end(), map.reserved, map.reserved + 8);
    if (map.hasMedalExits()) {
        put16(bytes, map.timeLimit);
        for (int e = 0; e < 4; ++e) {
            put16(bytes, map.exits[e][0]);
            put16(bytes, map.exits[e][1]);
        }
    } else {
        put16(bytes, map.silverSeconds);
        put16(bytes, map.goldSeconds);
        put16(bytes, map.platinumSeconds);
        put16(bytes, map.exits[0][0]);
        put16(bytes, map.exits[0][1]);
    }
    // Completes either header: 24 + 2 + 16 + 2 = 44 bytes, or 24 + 6 + 4 + 2 = 36.
    put16(bytes, 0);  // padding
    for (const TileRecord& t : map.tiles) {
        put16(bytes, t.fore);
        put16(bytes, t.block);
        bytes.push_back(t.kind);
        bytes.push_back(t.reserved1);
        bytes.push_back(t.fish);
        bytes.push_back(t.reserved2);
        put16(bytes, t.decor);
    }
    for (const BearRecord& b : map.bears) {
        put16(bytes, b.column);
        put16(bytes, b.row);
        bytes.push_back(b.kind);
        bytes.push_back(b.reserved);
    }
    return bytes;
}

bool writeMapFile(std::FILE* file, const MapData& map) {
    if (file == nullptr) return false;
    const std::vector<uint8_t> bytes = encodeMap(map);
    // stdio may still hold bytes in its buffer when this returns true; they go out when the caller
    // flushes or closes the stream.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
