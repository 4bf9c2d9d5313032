/*
 * Round-trips a recorded run through FormatGhost and ParseGhost, then hands ParseGhost damaged
 * bytes and ReadGhostFile real files in a temporary folder. sampleGhost supplies the run for all
 * three tests, and the damage cases need it to have a pose 1 to replace. ParseGhost answers with a
 * string, empty for success, while ReadGhostFile answers with a pointer and puts its complaint on
 * standard error.
 */
#include "level/ghost_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// As long as a SHA-256 in hex digits. The round brackets matter: braces would make a two-character
// string of '@' (64) and 'a'.
const std::string kHash(64, 'a');

GhostRun sampleGhost() {
    GhostRun ghost;
    ghost.mapSha256 = kHash;
    // 6.125 and 3.96875 are exact in binary but 123.4567 is not, so a format that rounds positions
    // to a few decimals fails the exact comparison.
    ghost.poses = {{6.0f, 4.0f, ANIM_STAND, 0, 1, 0.0f},
                   {6.125f, 3.96875f, ANIM_RUN, 3, -1, -0.37f},
                   {123.4567f, -0.5f, ANIM_SLIDE, 7, 1, 1.0f}};
    return ghost;
}

TEST(GhostRun, PosesComeBackAsWritten) {
    const GhostRun ghost = sampleGhost();
    GhostRun read;
    ASSERT_EQ(ParseGhost(FormatGhost(ghost), read), "");
    EXPECT_EQ(read.mapSha256, kHash);
    // An assertion, because the loop below indexes read.poses by the size of the original.
    ASSERT_EQ(read.poses.size(), ghost.poses.size());
    for (size_t i = 0; i < ghost.poses.size(); ++i) {
        const PenguinPose& a = ghost.poses[i];
        const PenguinPose& b = read.poses[i];
        EXPECT_EQ(a.x, b.x);  // positions exactly, so the ghost lies where the run was
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.animation, b.animation);
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.facing, b.facing);
        EXPECT_NEAR(a.tilt, b.tilt, 0.005f);  // kept to the hundredth
    }
    // Small: a minute of play is well under 50 KB.
    GhostRun minute;
    minute.mapSha256 = kHash;
    // 3600 poses are 60 seconds at 60 ticks. The limit leaves 13 bytes a pose: at 14 the poses
    // alone would take 50400.
    minute.poses.assign(3600, ghost.poses[1]);
    EXPECT_LT(FormatGhost(minute).size(), 50000u);
}

TEST(GhostRun, BrokenFilesAreRefused) {
    const std::string good = FormatGhost(sampleGhost());
    // Changes one bit and keeps the length, so the length checks cannot notice it and the checksum
    // has to.
    auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
        return bytes;
    };
    // Poses that a writer might put down but no run has: refused even with a right checksum.
    auto withPose = [](PenguinPose pose) {
        GhostRun ghost = sampleGhost();
        ghost.poses[1] = pose;
        return FormatGhost(ghost);
    };
    GhostRun empty;
    empty.mapSha256 = kHash;
    // The checksum is left as it was, so the version must be reported ahead of the mismatch. The
    // byte becomes the number 2, not the digit '2'.
    std::string otherVersion = good;
    otherVersion[8] = 2;
    // The three cuts end in different sections: 40 bytes into the file, 5 bytes before the end of
    // the poses (after dropping the 64 checksum digits), and one digit before the end of the
    // checksum.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "no ghost file"},
        {"another file", "# skivvle-replay 1\nwait 10\n", "no ghost file"},
        {"header cut", good.substr(0, 40), "cut short"},
        {"pose cut", good.substr(0, good.size() - 64 - 5), "cut short"},
        {"checksum cut", good.substr(0, good.size() - 1), "cut short"},
        {"a byte more", good + "x", "past its end"},
        {"other version", otherVersion, "version 2"},
        {"no poses", FormatGhost(empty), "0 poses"},
        {"a flipped position bit", flipped(80), "garbled"},
        {"a flipped checksum digit", flipped(good.size() - 3), "garbled"},
        {"unknown strip", withPose({1, 1, kPlayerAnimations, 0, 1, 0}), "pose 1 is garbled"},
        {"position not a number", withPose({std::numeric_limits<float>::quiet_NaN(), 1, 0, 0, 1, 0}),
         "pose 1 is garbled"},
        {"position far outside any map", withPose({1, 3e9f, 0, 0, 1, 0}), "pose 1 is garbled"},
    };
    for (const auto& c : cases) {
        GhostRun out;
        out.mapSha256 = "kept";
        const std::string why = ParseGhost(c.bytes, out);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(out.mapSha256, "kept") << c.what;  // nothing half read
    }
}

TEST(GhostRun, FileReadingKeepsQuietOnlyWhenThereIsNone) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skivvle-ghost-file-test";
    // Files left by an interrupted run would otherwise still be there, and the first case needs
    // its file to be absent.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Returns the path so that the table below can create its files while it is being filled. The
    // temporary stream closes at the end of its statement, so the bytes are on disk before
    // anything reads them.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    const std::string good = FormatGhost(sampleGhost());
    const struct {
        std::string path;
        std::string hash;
        bool shown;
        const char* message;  // "" when standard error stays empty
    } cases[] = {
        {(folder / "none.best.ghost").string(), kHash, false, ""},
        {write("good.best.ghost", good), kHash, true, ""},
        {write("other.best.ghost", good), std::string(64, 'b'), false, "another version of the map"},
        {write("short.best.ghost", good.substr(0, 100)), kHash, false, "cut short"},
    };
    for (const auto& c : cases) {
        // Google Test allows one capture of standard error at a time, so each round ends its own
        // before checking.
        testing::internal::CaptureStderr();
        const std::unique_ptr<GhostRun> ghost = ReadGhostFile(c.path, c.hash);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ghost != nullptr, c.shown) << c.path;
        if (*c.message == '\0') {
            EXPECT_EQ(err, "") << c.path;
        } else {
            EXPECT_NE(err.find(c.message), std::string::npos) << c.path << ": " << err;
            // A refusal is exactly one line, neither repeated nor left without its line end.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
