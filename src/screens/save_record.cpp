/*
 * Keeps a game's medals, times and total up to date and converts the record to and from its slot
 * file, 63 fields of four bytes each. Save stamps the percentage on a copy, packs it with ToBytes
 * and writes it; Load unpacks into a copy with OverwriteStart, checks it with InvalidField and
 * recounts the medals before replacing the record. ToBytes and OverwriteStart must visit the
 * fields in the same order, or existing files would be misread.
 */
#include "screens/save_record.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/audio.h"
#include "common/content_names.h"
#include "platform/gamex.h"

namespace {

// Stores the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
// Positions are not bounds-checked; the fields fill the 252 bytes exactly, so an added field needs
// a larger kFileSize.
class Writer {
public:
    explicit Writer(SaveRecord::Bytes& out) : out_(out) {}
    void Int(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<uint8_t>(u >> (8 * i));
    }
    void Float(float v) {
        uint32_t u;
        // Copies the bits unchanged; reading the float through an integer pointer would break the
        // aliasing rules.
        std::memcpy(&u, &v, 4);
        Int(static_cast<int32_t>(u));
    }

private:
    SaveRecord::Bytes& out_;
    int pos_ = 0;
};

class Reader {
public:
    explicit Reader(const SaveRecord::Bytes& in) : in_(in) {}
    int32_t Int() {
        uint32_t u = 0;
        // The cast comes before the shift because a byte promotes to signed int, where shifting by
        // 24 could reach the sign bit.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_++]) << (8 * i);
        return static_cast<int32_t>(u);
    }
    float Float() {
        const uint32_t u = static_cast<uint32_t>(Int());
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }

private:
    const SaveRecord::Bytes& in_;
    int pos_ = 0;
};

bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

std::string Indexed(const char* field, int i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

}  // namespace

SaveRecord::SaveRecord() {
    // Starting at the largest value lets the first real time win the plain comparison in
    // SetBestTime.
    for (int32_t& s : bestSeconds) s = INT32_MAX;
}

int SaveRecord::MedalPoints() const {
    return medalCounts[0] + 2 * medalCounts[1] + 3 * medalCounts[2] + 4 * medalCounts[3];
}

// Moves the count along with the medal so the two stay in step: silver to gold takes one from
// medalCounts[1] and adds one to medalCounts[2]. For entry 4, the fish bonus, callers should pass
// 2, since InvalidField accepts only 0 or 2 there.
bool SaveRecord::SetMedal(int world, int entry, int medal) {
    if (world < 1 || world > 5 || entry < 0 || entry > 4 || medal < 1 || medal > 4) return false;
    int32_t& held = medals[MedalIndex(world, entry)];
    if (medal <= held) return false;
    if (held > 0) --medalCounts[held - 1];
    ++medalCounts[medal - 1];
    held = medal;
    return true;
}

void SaveRecord::SetBestTime(int world, int level, int seconds) {
    // A world or level outside the table leaves the best times alone, but its seconds still join
    // the total.
    if (world >= 1 && world <= 5 && level >= 1 && level <= 4) {
        int32_t& best = bestSeconds[TimeIndex(world, level)];
        if (seconds < best) best = seconds;
    }
    // Saturate: the total only grows, and must not wrap negative.
    const int64_t total = static_cast<int64_t>(totalSeconds) + seconds;
    totalSeconds = total > INT32_MAX ? INT32_MAX : total < 0 ? 0 : static_cast<int32_t>(total);
}

// 90 is the full score: five worlds, each with four platinum medals at 4 points and a fish bonus
// worth 2. So 45 points give 50 percent.
void SaveRecord::UpdatePercent() { percentComplete = MedalPoints() * 100.0f / 90.0f; }

void SaveRecord::SetRecordMusicVolume(float volume) {
    musicVolume = volume;
    SetMusicVolume(volume);
}

SaveRecord::Bytes SaveRecord::ToBytes() const {
    Bytes out{};
    Writer w(out);
    w.Int(worldIndex);
    w.Int(mapPosition);
    for (int32_t m : medals) w.Int(m);
    for (int32_t s : bestSeconds) w.Int(s);
    w.Int(progress);
    for (int32_t c : medalCounts) w.Int(c);
    w.Float(percentComplete);
    w.Float(effectsVolume);
    w.Float(musicVolume);
    for (int32_t k : keyBindings) w.Int(k);
    w.Int(totalSeconds);
    return out;
}

void SaveRecord::OverwriteStart(const uint8_t* data, int count) {
    // Starting from the current bytes lets short data leave the remaining fields as they were: 8
    // bytes replace only worldIndex and mapPosition.
    Bytes bytes = ToBytes();
    if (count > kFileSize) count = kFileSize;
    if (count > 0) std::memcpy(bytes.data(), data, static_cast<size_t>(count));
    Reader r(bytes);
    worldIndex = r.Int();
    mapPosition = r.Int();
    for (int32_t& m : medals) m = r.Int();
    for (int32_t& s : bestSeconds) s = r.Int();
    progress = r.Int();
    for (int32_t& c : medalCounts) c = r.Int();
    percentComplete = r.Float();
    effectsVolume = r.Float();
    musicVolume = r.Float();
    for (int32_t& k : keyBindings) k = r.Int();
    totalSeconds = r.Int();
}

// medalCounts is not checked, because Load rebuilds it from the medals afterwards.
std::string SaveRecord::InvalidField() const {
    if (worldIndex < 0 || worldIndex > 4) return "worldIndex";
    if (mapPosition < 0 || mapPosition > 5) return "mapPosition";
    for (int i = 0; i < 25; ++i) {
        const bool fish = i % 5 == 4;
        if (fish ? (medals[i] != 0 && medals[i] != 2) : (medals[i] < 0 || medals[i] > 4)) return Indexed("medals", i);
    }
    for (int i = 0; i < 20; ++i) {
        // INT32_MAX, meaning no time yet, passes; zero would be a time no later run could beat.
        if (bestSeconds[i] <= 0) return Indexed("bestSeconds", i);
    }
    if (progress < -2 || progress > 5) return "progress";
    // Exactly -1 is let through as the mark of a record never saved; NaN fails both tests and is
    // reported.
    if (percentComplete != -1.0f && !InRange(percentComplete, 0.0f, 100.0f)) return "percentComplete";
    if (!InRange(effectsVolume, 0.0f, 1.0f)) return "effectsVolume";
    if (!InRange(musicVolume, 0.0f, 1.0f)) return "musicVolume";
    for (int i = 0; i < 7; ++i) {
        if (keyBindings[i] < 0 || keyBindings[i] > 255) return Indexed("keyBindings", i);
    }
    if (totalSeconds < 0) return "totalSeconds";
    return "";
}

void SaveRecord::RecountMedals() {
    for (int32_t& c : medalCounts) c = 0;
    for (int32_t m : medals) {
        // The range test also guards the index, as this can be called on medals that were never
        // checked.
        if (m > 0 && m <= 4) ++medalCounts[m - 1];
    }
}

void SaveRecord::Load(int slot) {
    const std::string name = names::SaveSlot(slot);
    const std::optional<std::string> data = GameX.ReadUserFile(name, kFileSize);
    if (!data) return;
    // Work happens on a copy, so the record is not left half overwritten, and a short file keeps
    // this record's values for the fields it lacks.
    SaveRecord loaded = *this;
    loaded.OverwriteStart(reinterpret_cast<const uint8_t*>(data->data()), static_cast<int>(data->size()));
    const std::string bad = loaded.InvalidField();
    if (!bad.empty()) {
        std::fprintf(stderr, "%s: %s is out of range; the slot is treated as empty\n", name.c_str(), bad.c_str());
        *this = SaveRecord();
        return;
    }
    // The counts are derived from the medals, so they can never disagree.
    loaded.RecountMedals();
    *this = loaded;
}

SaveResult SaveRecord::Save(int slot) {
    // The percentage marks the last successful save, so a failed one leaves it.
    SaveRecord saved = *this;
    // A game without medals gets 0 here instead of -1, so its slot does not read as empty.
    saved.UpdatePercent();
    const Bytes bytes = saved.ToBytes();
    const gamefiles::WriteResult written =
        GameX.WriteUserFile(names::SaveSlot(slot), std::string(bytes.begin(), bytes.end()));
    if (!written.ok) return {false, written.reason};
    percentComplete = saved.percentComplete;
    return {};
}
