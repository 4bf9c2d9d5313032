/*
 * Checks the 252-byte save record against golden files and its rules in memory. The file tests
 * build bytes from a fixture, patch single fields at their offsets, write them to a slot and
 * compare the loaded record after turning it back into bytes. The rule tests need no files and
 * work on medals, times and percentage alone. Offsets used here follow one layout: medals from 8,
 * best times from 108, progress at 188, medal counts from 192, percentage and volumes from 208,
 * keys from 220, total seconds at 248.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "kit_harness.h"
#include "screens/save_record.h"

namespace {

class SaveRecordTest : public KitTest {};

// Turns the fixed-size array into a vector, so it can be compared directly with bytes read from a
// file.
std::vector<uint8_t> AsVector(const SaveRecord::Bytes& b) { return {b.begin(), b.end()}; }

// The record that full.save holds, field by field.
SaveRecord FullRecord() {
    SaveRecord r;
    r.worldIndex = 3;
    r.mapPosition = 4;
    // Five entries per world, the fifth being the fish bonus. Counting the values 1 to 4 gives 3,
    // 6, 6 and 6, which must match medalCounts below, because Load recounts them.
    const int32_t medals[25] = {1, 2, 3, 4, 2, 4, 3, 2, 1, 0, 0, 1, 0, 2, 2, 3, 3, 3, 3, 0, 4, 4, 4, 4, 2};
    std::memcpy(r.medals, medals, sizeof medals);
    for (int i = 0; i < 20; ++i) r.bestSeconds[i] = 100 + 7 * i;
    r.progress = 4;
    r.medalCounts[0] = 3;
    r.medalCounts[1] = 6;
    r.medalCounts[2] = 6;
    r.medalCounts[3] = 6;
    // Set by hand and not derived from the medals: their 57 points would give 63.3 percent. The
    // round trip shows that Load and ToBytes pass the stored value on unchanged.
    r.percentComplete = 61.111111f;
    r.effectsVolume = 0.25f;
    r.musicVolume = 0.75f;
    const int32_t keys[7] = {30, 32, 17, 31, 18, 57, 45};
    std::memcpy(r.keyBindings, keys, sizeof keys);
    r.totalSeconds = 123456;
    return r;
}

// Writes the value with its lowest byte first, whatever the host's byte order. The cast to
// unsigned makes the shift well defined for negative values: -7 becomes F9 FF FF FF.
void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float f) {
    int32_t v;
    // Copies the bit pattern, since a conversion to int would lose the fraction.
    std::memcpy(&v, &f, 4);
    PutInt(bytes, offset, v);
}

TEST_F(SaveRecordTest, DefaultRecordIsTheGoldenFileByteForByte) {
    const std::vector<uint8_t> golden = Fixture("default.save");
    ASSERT_EQ(golden.size(), 252u);
    EXPECT_EQ(AsVector(SaveRecord().ToBytes()), golden);

    SaveRecord record;
    ASSERT_TRUE(record.Save(0).ok);
    // Saving brings the percentage up to date: 0 points give 0.0, not the empty mark.
    std::vector<uint8_t> expected = golden;
    // The percentage is the only field in which the saved file may differ from the golden one.
    PutFloat(expected, 208, 0.0f);
    EXPECT_EQ(ReadBytes(SlotPath(0)), expected);
}

TEST_F(SaveRecordTest, EveryFieldRoundTripsThroughTheFile) {
    const std::vector<uint8_t> golden = Fixture("full.save");
    // Checks writing on its own first; the second half then checks reading, so a mistake made the
    // same way in both cannot cancel out.
    EXPECT_EQ(AsVector(FullRecord().ToBytes()), golden);

    WriteSlot(1, golden);
    SaveRecord loaded;
    loaded.Load(1);
    EXPECT_EQ(AsVector(loaded.ToBytes()), golden);
}

TEST_F(SaveRecordTest, OddFilesLoadAsFarAsTheyAreUsable) {
    const std::vector<uint8_t> full = Fixture("full.save");
    const std::vector<uint8_t> defaults = Fixture("default.save");

    // Short: only the start is overwritten; the counts follow the medals read.
    std::vector<uint8_t> shortFile(full.begin(), full.begin() + 100);
    WriteSlot(0, shortFile);
    SaveRecord s;
    s.Load(0);
    EXPECT_EQ(s.worldIndex, 3);
    // 100 bytes hold two ints and then 23 medals, (100 - 8) / 4, so index 22 is the last one read.
    EXPECT_EQ(s.medals[22], 4);
    EXPECT_EQ(s.medals[23], 0);  // beyond the 100 bytes
    EXPECT_EQ(s.bestSeconds[0], std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(s.IsEmpty());  // the percentage was never read: shown as an empty slot
    // The full file has six platinum medals, but the one at index 23 is cut off. The counts stored
    // from byte 192 are not in the short file either, so 5 can only come from recounting.
    EXPECT_EQ(s.medalCounts[3], 5);

    // Long: the first 252 bytes count.
    std::vector<uint8_t> longFile = full;
    longFile.resize(300, 0xEE);
    WriteSlot(1, longFile);
    SaveRecord l;
    l.Load(1);
    EXPECT_EQ(AsVector(l.ToBytes()), full);

    // Garbage: an empty slot.
    WriteSlot(2, std::vector<uint8_t>(252, 0xAB));
    SaveRecord g;
    ::testing::internal::CaptureStderr();
    // The complaint goes to stderr during Load, so the capture has to be running before the call.
    g.Load(2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(AsVector(g.ToBytes()), defaults);
    EXPECT_NE(message.find("Saves\\2.save"), std::string::npos) << message;
    // Four bytes of 0xAB read as a negative int, which puts worldIndex outside its range.
    EXPECT_NE(message.find("worldIndex"), std::string::npos) << message;

    // Empty file and missing file: the default record.
    WriteSlot(3, {});
    SaveRecord e;
    e.Load(3);
    EXPECT_EQ(AsVector(e.ToBytes()), defaults);
    std::filesystem::remove(SlotPath(3));
    e.Load(3);
    EXPECT_EQ(AsVector(e.ToBytes()), defaults);
}

TEST_F(SaveRecordTest, AFieldOutOfRangeMakesTheSlotEmptyAndIsNamed) {
    struct Case {
        const char* field;
        size_t offset;
        bool isFloat;
        double value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one field of an otherwise good file. The same number can be fine in one
    // entry and wrong in another: 1 is a valid medal for a level but not for the fish entry
    // medals[4].
    const Case cases[] = {
        {"worldIndex", 0, false, 5},          {"mapPosition", 4, false, -1},
        {"medals[0]", 8, false, 5},           {"medals[4]", 8 + 16, false, 1},  // fish entries are 0 or 2
        {"medals[9]", 8 + 36, false, 4},      {"bestSeconds[3]", 108 + 12, false, 0},
        {"progress", 188, false, 6},          {"progress", 188, false, -3},
        {"percentComplete", 208, true, nan},  {"percentComplete", 208, true, 100.01},
        {"percentComplete", 208, true, -0.5}, {"effectsVolume", 212, true, 1.5},
        {"musicVolume", 216, true, nan},      {"keyBindings[6]", 244, false, 256},
        {"totalSeconds", 248, false, -1},
    };
    const std::vector<uint8_t> defaults = Fixture("default.save");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<uint8_t> bytes = Fixture("full.save");
        if (c.isFloat) PutFloat(bytes, c.offset, static_cast<float>(c.value));
        else PutInt(bytes, c.offset, static_cast<int32_t>(c.value));
        WriteSlot(2, bytes);
        SaveRecord r;
        ::testing::internal::CaptureStderr();
        r.Load(2);
        const std::string message = ::testing::internal::GetCapturedStderr();
        // One bad field discards the whole record, not just that field.
        EXPECT_EQ(AsVector(r.ToBytes()), defaults);
        // The space after the field name makes sure that the full name was printed, index
        // included.
        EXPECT_NE(message.find(std::string("Saves\\2.save: ") + c.field + " "), std::string::npos) << message;
    }

    // The edges of the ranges load.
    std::vector<uint8_t> edges = Fixture("full.save");
    // The counterparts of the refused values above: 100.0 loads where 100.01 does not, 255 where
    // 256 does not, and 0 seconds where -1 does not.
    PutFloat(edges, 208, 100.0f);
    PutFloat(edges, 212, 0.0f);
    PutInt(edges, 244, 255);
    PutInt(edges, 248, 0);
    WriteSlot(2, edges);
    SaveRecord r;
    r.Load(2);
    EXPECT_EQ(r.percentComplete, 100.0f);
    EXPECT_EQ(r.keyBindings[6], 255);
}

TEST_F(SaveRecordTest, MedalCountsAreRecountedFromTheMedalsOnLoad) {
    std::vector<uint8_t> bytes = Fixture("full.save");
    // Unlike the other fields, wrong counts do not empty the slot; they are replaced by a recount.
    PutInt(bytes, 192, 2000000000);  // counts that would overflow the points sum
    PutInt(bytes, 196, -7);
    WriteSlot(0, bytes);
    SaveRecord r;
    r.Load(0);
    EXPECT_EQ(r.medalCounts[0], 3);
    EXPECT_EQ(r.medalCounts[1], 6);
    // 3 bronze, 6 silver, 6 gold and 6 platinum give 3 + 12 + 18 + 24 = 57.
    EXPECT_EQ(r.MedalPoints(), 57);
}

TEST(SaveRecordRules, SetMedalKeepsTheCountsEqualToTheMedalsHeld) {
    SaveRecord r;
    struct Step {
        int world, entry, medal;
        bool raised;
    };
    // SetMedal returns true only when the entry rises: an equal or lower medal is refused, and so
    // is world 6. Going from 1 to 3 in world 2 must also take the bronze out of the counts as the
    // gold goes in.
    const Step steps[] = {
        {1, 0, 2, true},  {1, 0, 1, false}, {1, 0, 2, false}, {1, 0, 4, true}, {1, 4, 2, true},
        {1, 4, 2, false}, {5, 3, 3, true},  {2, 1, 1, true},  {2, 1, 3, true}, {6, 0, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.world << "," << s.entry << "," << s.medal);
        EXPECT_EQ(r.SetMedal(s.world, s.entry, s.medal), s.raised);
        // Recounting a copy after each step catches a drift at the step that causes it, and leaves
        // the record under test alone.
        SaveRecord recount = r;
        recount.RecountMedals();
        EXPECT_EQ(std::vector<int32_t>(r.medalCounts, r.medalCounts + 4),
                  std::vector<int32_t>(recount.medalCounts, recount.medalCounts + 4));
    }
    EXPECT_EQ(r.medals[0], 4);
    EXPECT_EQ(r.medals[4], 2);
    // World 5, entry 3 is index 5 * 4 + 3 = 23.
    EXPECT_EQ(r.medals[23], 3);
    EXPECT_EQ(r.MedalPoints(), 4 + 2 + 3 + 3);
}

TEST(SaveRecordRules, SetBestTimeKeepsTheBetterTimeAndAddsEveryRun) {
    SaveRecord r;
    // Levels are counted from 1 here, whereas the entry that SetMedal takes starts at 0. World 2,
    // level 3 lands at 4 * 1 + 2 = 6.
    r.SetBestTime(2, 3, 80);
    r.SetBestTime(2, 3, 95);
    EXPECT_EQ(r.bestSeconds[4 * 1 + 2], 80);
    // The slower run does not replace the 80, yet its 95 seconds still go into the total.
    EXPECT_EQ(r.totalSeconds, 175);
    r.SetBestTime(2, 3, 70);
    EXPECT_EQ(r.bestSeconds[6], 70);
    EXPECT_EQ(r.totalSeconds, 245);
}

// The accessors read the slots the file layout gives each world's levels:
// five medal entries and four times a world, the fish bonus fifth.
TEST(SaveRecordRules, AccessorsReadEachWorldsOwnEntries) {
    // The two indices drift apart by one per world, as only medals have a fish entry. World 3,
    // level 2 is medal 5 * 2 + 1 = 11 but time 4 * 2 + 1 = 9.
    for (auto [world, level, medalIndex, timeIndex] :
         {std::tuple{1, 1, 0, 0}, {1, 4, 3, 3}, {2, 1, 5, 4}, {3, 2, 11, 9}, {5, 4, 23, 19}}) {
        SaveRecord r;
        r.medals[medalIndex] = 3;
        r.bestSeconds[timeIndex] = 77;
        r.medals[SaveRecord::MedalIndex(world, SaveRecord::kFishBonus)] = 2;
        EXPECT_EQ(r.MedalOf(world, level), 3) << world << "-" << level;
        EXPECT_EQ(r.BestSecondsOf(world, level), 77) << world << "-" << level;
        EXPECT_EQ(r.FishBonusOf(world), 2) << world;
        // Checks the fish entry by plain arithmetic, independent of MedalIndex, which was used to
        // write it.
        EXPECT_EQ(r.medals[5 * world - 1], 2) << world;
    }
}

TEST(SaveRecordRules, PercentIsPointsOverNinety) {
    SaveRecord r;
    for (int w = 1; w <= 5; ++w)
        for (int e = 0; e < 3; ++e) r.SetMedal(w, e, 3);  // 15 golds, 45 points
    // SetMedal does not need to touch the percentage; it is brought up to date here. 90 is the
    // most a game can hold: 20 platinum at 4 points and 5 fish bonuses at 2.
    r.UpdatePercent();
    char text[16];
    std::snprintf(text, sizeof text, "%#2.1f%c", static_cast<double>(r.percentComplete), '%');
    EXPECT_STREQ(text, "50.0%");
}

TEST_F(SaveRecordTest, AnInterruptedSaveLeavesTheOldFile) {
    SaveRecord first = FullRecord();
    ASSERT_TRUE(first.Save(2).ok);
    // Read back from disk because Save refreshes the percentage, so the file is not the same as
    // full.save.
    const std::vector<uint8_t> before = ReadBytes(SlotPath(2));

    // The process died after writing the temporary, before the rename.
    SaveRecord second;
    second.worldIndex = 1;
    const SaveRecord::Bytes half = second.ToBytes();
    // Only 100 of the 252 bytes reach the temporary file; the slot's own file is untouched, and
    // Load must not look at the leftover.
    std::ofstream(folder_ / "Saves" / "2.save.tmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(half.data()), 100);
    EXPECT_EQ(ReadBytes(SlotPath(2)), before);
    SaveRecord loaded;
    loaded.Load(2);
    EXPECT_EQ(loaded.worldIndex, 3);

    // The next save replaces the leftover and the slot.
    ASSERT_TRUE(second.Save(2).ok);
    SaveRecord after;
    after.Load(2);
    EXPECT_EQ(after.worldIndex, 1);
}

TEST_F(SaveRecordTest, ASaveThatCannotBeWrittenSaysWhy) {
    // A file where the Saves folder should be: no one (not even root) can write there.
    std::ofstream(folder_ / "Saves") << "in the way";
    SaveRecord r;
    const SaveResult result = r.Save(0);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    // The reason has to be a single line.
    EXPECT_EQ(result.reason.find('\n'), std::string::npos);
}

}  // namespace
