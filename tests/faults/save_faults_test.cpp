// Saving into a folder that refuses the file, and slot files cut at every
// length: a save that fails keeps what was on disk, and no file makes the
// game read past it or take values it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

#include "kit_harness.h"
#include "screens/save_record.h"

namespace {

class SaveFaultTest : public KitTest {
protected:
    SaveRecord Played() const {
        SaveRecord r;
        r.worldIndex = 2;
        r.mapPosition = 3;
        r.SetMedal(1, 0, 4);
        r.SetMedal(2, 1, 2);
        r.progress = 3;
        return r;
    }
    // Root writes into read-only folders, so there the case says nothing.
    bool FolderRefusesWrites(const std::filesystem::path& dir) const {
        const std::filesystem::path probe = dir / "probe";
        { std::ofstream(probe) << "x"; }
        const bool refused = !std::filesystem::exists(probe);
        std::filesystem::remove(probe);
        return refused;
    }
};

// The file-size limit stands in for a full disk: writes past it fail as they
// would with no space left.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(SaveFaultTest, AFailedSaveKeepsTheSlotOnDiskAndTheRecordsPercent) {
    enum class Fault { ReadOnly, Full, FolderIsAFile };
    for (Fault fault : {Fault::ReadOnly, Fault::Full, Fault::FolderIsAFile}) {
        SCOPED_TRACE(static_cast<int>(fault));
        std::filesystem::remove_all(folder_ / "Saves");
        std::vector<uint8_t> before;
        if (fault != Fault::FolderIsAFile) {
            ASSERT_TRUE(Played().Save(2).ok);
            before = ReadBytes(SlotPath(2));
        } else {
            std::ofstream(folder_ / "Saves") << "not a folder";
        }

        SaveRecord next;
        next.SetMedal(3, 2, 3);
        SaveResult result;
        if (fault == Fault::ReadOnly) {
            std::filesystem::permissions(folder_ / "Saves", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
            const bool meaningful = FolderRefusesWrites(folder_ / "Saves");
            result = next.Save(2);
            std::filesystem::permissions(folder_ / "Saves", std::filesystem::perms::owner_all);
            if (!meaningful) continue;
        } else if (fault == Fault::Full) {
            FileSizeLimit limit(100);
            result = next.Save(2);
        } else {
            result = next.Save(2);
        }

        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_TRUE(next.IsEmpty()) << "a failed save must not mark the record as saved";
        if (fault == Fault::FolderIsAFile) {
            EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "Saves"));
            continue;
        }
        EXPECT_EQ(ReadBytes(SlotPath(2)), before);
        EXPECT_FALSE(std::filesystem::exists(folder_ / "Saves" / "2.save.tmp")) << "the half-written file stays";
        SaveRecord loaded;
        loaded.Load(2);
        EXPECT_EQ(loaded.worldIndex, 2);
        EXPECT_EQ(loaded.medals[0], 4);
    }
}

TEST_F(SaveFaultTest, SlotFilesOfEveryLengthLoadWhatIsThereOrNothing) {
    const std::vector<uint8_t> full = Fixture("full.save");
    ASSERT_EQ(full.size(), size_t(SaveRecord::kFileSize));
    const SaveRecord::Bytes defaults = SaveRecord().ToBytes();
    std::vector<uint8_t> source = full;
    source.resize(300, 0x5A);  // beyond a slot's 252 bytes: never read
    ::testing::internal::CaptureStderr();
    for (size_t length = 0; length <= source.size(); ++length) {
        SCOPED_TRACE(length);
        WriteSlot(0, std::vector<uint8_t>(source.begin(), source.begin() + length));
        SaveRecord loaded;
        loaded.Load(0);
        EXPECT_EQ(loaded.InvalidField(), "");

        // The bytes that are there, over the defaults; a field cut in two may
        // make a value the game cannot use, and then the slot is empty.
        SaveRecord expected;
        expected.OverwriteStart(source.data(), static_cast<int>(std::min<size_t>(length, SaveRecord::kFileSize)));
        const bool usable = expected.InvalidField().empty();
        expected.RecountMedals();
        EXPECT_EQ(loaded.ToBytes(), usable ? expected.ToBytes() : defaults);
        if (length >= SaveRecord::kFileSize) {
            const SaveRecord::Bytes bytes = loaded.ToBytes();
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), full);
        }
        if (length % 4 == 0) {
            EXPECT_TRUE(usable) << "whole fields of a good file are always usable";
        }
    }
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
