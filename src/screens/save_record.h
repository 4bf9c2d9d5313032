// One game's progress and settings, and the 252-byte slot file that holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SaveResult {
    bool ok = true;
    std::string reason;  // one line, empty when ok
};

struct SaveRecord {
    static constexpr int kFileSize = 252;
    static constexpr int kSlotCount = 4;
    static constexpr int kMaxMedalPoints = 90;
    using Bytes = std::array<uint8_t, kFileSize>;

    int32_t worldIndex = 0;   // 0..4
    int32_t mapPosition = 0;  // 0..5
    // Five per world, at MedalIndex: medals of levels 1-4 (0 none .. 4 platinum), then the fish bonus (0 or 2).
    int32_t medals[25] = {};
    int32_t bestSeconds[20];  // at TimeIndex; INT32_MAX = no time yet
    int32_t progress = -2;    // -2, -1 tutorials to play; 0..4 upgrades; 5 final stage open
    int32_t medalCounts[4] = {};  // bronze, silver, gold, platinum (fish bonus counts as silver)
    float percentComplete = -1.0f;  // -1 marks a record never saved
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    int32_t keyBindings[7] = {203, 205, 57, 208, 200, 57, 44};  // left right jump pogo float grapple attack
    int32_t totalSeconds = 0;

    SaveRecord();

    // Where a world's entries live: medals of levels 1 to 4, then the world's
    // fish bonus (entry kFishBonus); best times of levels 1 to 4.
    static constexpr int kFishBonus = 4;
    static int MedalIndex(int world, int entry) { return 5 * (world - 1) + entry; }
    static int TimeIndex(int world, int level) { return 4 * (world - 1) + (level - 1); }
    // The medal of level 1..4 of a world 1..5, its fish bonus, its best time.
    int32_t MedalOf(int world, int level) const { return medals[MedalIndex(world, level - 1)]; }
    int32_t FishBonusOf(int world) const { return medals[MedalIndex(world, kFishBonus)]; }
    int32_t BestSecondsOf(int world, int level) const { return bestSeconds[TimeIndex(world, level)]; }

    bool IsEmpty() const { return percentComplete == -1.0f; }
    int MedalPoints() const;

    // Raises a medal; true when it was better than the one held.
    bool SetMedal(int world, int entry, int medal);
    // Keeps the better time and adds every finished run to the total.
    void SetBestTime(int world, int level, int seconds);
    void UpdatePercent();
    // Sets the record's music volume and the game's at once.
    void SetRecordMusicVolume(float volume);

    // Writes the slot file with the percentage brought up to date, through a
    // temporary file, so a failed or interrupted save keeps the old file. The
    // record takes the new percentage only when the save succeeded.
    SaveResult Save(int slot);
    // Reads up to 252 bytes of the slot file over this record. A missing file
    // leaves it as it is; a file with values the game cannot use makes it the
    // default record (an empty slot) and says why on standard error.
    void Load(int slot);

    Bytes ToBytes() const;
    // Overwrites the first `count` bytes of this record's layout with `data`.
    void OverwriteStart(const uint8_t* data, int count);
    // The first field out of range ("" when all are usable).
    std::string InvalidField() const;
    void RecountMedals();
};
