// Things other than a plain file planted where a slot or its temporary file
// belongs: nothing is followed or written through, nothing blocks, a slot that
// is not a regular file reads as empty with one line naming it, and saving
// still lands a real file in the slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "kit_harness.h"
#include "screens/save_record.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Symlink, Fifo, Folder, Device };
const char* Name(Kind k) {
    switch (k) {
        case Kind::Symlink: return "symlink";
        case Kind::Fifo: return "FIFO";
        case Kind::Folder: return "folder";
        case Kind::Device: return "device";
    }
    return "";
}

class PlantedFileTest : public KitTest {
protected:
    fs::path Victim() const { return folder_ / "victim.txt"; }

    // False when this machine cannot make it (a device node needs root).
    bool Plant(Kind kind, const fs::path& at) {
        fs::create_directories(at.parent_path());
        std::ofstream(Victim()) << "not the game's";
        switch (kind) {
            case Kind::Symlink: fs::create_symlink(Victim(), at); return true;
            case Kind::Fifo: return ::mkfifo(at.c_str(), 0644) == 0;
            case Kind::Folder:
                fs::create_directories(at);
                std::ofstream(at / "inside") << "x";
                return true;
            case Kind::Device: return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;  // /dev/zero
        }
        return false;
    }

    static SaveRecord Played() {
        SaveRecord r;
        r.worldIndex = 3;
        r.SetMedal(1, 0, 4);
        r.progress = 2;
        return r;
    }
};

TEST_F(PlantedFileTest, NothingAtASlotOrItsTemporaryIsFollowedOrBlocksAndSavingStillWorks) {
    for (Kind kind : {Kind::Symlink, Kind::Fifo, Kind::Folder, Kind::Device}) {
        for (bool atTemporary : {false, true}) {
            SCOPED_TRACE(std::string(Name(kind)) + (atTemporary ? " at the temporary" : " at the slot"));
            fs::remove_all(folder_ / "Saves");
            const fs::path slot = SlotPath(1);
            const fs::path planted = atTemporary ? fs::path(slot.string() + ".tmp") : slot;
            if (!Plant(kind, planted)) {
                std::printf("cannot make a %s here; case left out\n", Name(kind));
                continue;
            }

            // A FIFO with no writer would hold the open for ever; the alarm
            // turns such a hang into a failure.
            ::alarm(20);
            ::testing::internal::CaptureStderr();
            SaveRecord loaded;
            loaded.Load(1);
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(loaded.IsEmpty());
            if (atTemporary) {
                EXPECT_EQ(said, "");
            } else {
                EXPECT_NE(said.find(slot.string()), std::string::npos) << said;
                EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
            }

            const SaveRecord record = Played();
            SaveRecord saving = record;
            const SaveResult result = saving.Save(1);
            ::alarm(0);
            {
                std::ifstream victim(Victim());
                std::string text;
                std::getline(victim, text);
                EXPECT_EQ(text, "not the game's") << "written through the link";
            }
            EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(slot.string() + ".tmp"))));
            if (kind == Kind::Folder && !atTemporary) {
                // A folder in the slot's place may hold the player's things: it stays, and the save says why.
                EXPECT_FALSE(result.ok);
                EXPECT_NE(result.reason.find("1.save"), std::string::npos) << result.reason;
                EXPECT_TRUE(fs::exists(slot / "inside"));
                continue;
            }
            ASSERT_TRUE(result.ok) << result.reason;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(slot)));
            SaveRecord reread;
            reread.Load(1);
            EXPECT_EQ(reread.worldIndex, 3);
            EXPECT_EQ(reread.medals[0], 4);
        }
    }
}

}  // namespace
