// Building groups into a data folder: failures leave nothing half-made, the
// stamp says when a group is complete, the marker lists what was built, and
// the same sources always give the same bytes.
#include "group_runner.h"
#include "group_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// One folder per run, so two runs of these tests side by side never share one.
const std::string& RunTag() {
    // Function-local static: the number is drawn on the first call and kept until the process
    // ends, so a test that calls RunTag() again for its stamp gets the same tag that FreshDir put
    // in the folder name.
    static const std::string tag = std::to_string(std::random_device{}());
    return tag;
}

fs::path FreshDir(const std::string& name) {
    // A name must be used by one test alone, because a second call with the same name in one run
    // deletes the first caller's folder. Clearing before creating means a test starts with no
    // files.
    fs::path dir = fs::temp_directory_path() / ("skivvle_assetgen_" + name + "_" + RunTag());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Read(const fs::path& path) {
    // Binary mode keeps line endings and zero bytes as they are on disk. A file that cannot be
    // opened reads as an empty string, so comparing with non-empty text also fails when the file
    // is missing.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
    // An ofstream does not create folders, so the parents must exist before the file is opened.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

assetgen::AssetJob TextJob(const std::string& name, const std::string& text) {
    // The text is captured by copy because the job runs later, inside BuildJobs, when the caller's
    // argument is gone. The job writes wherever the runner tells it to and reports the stream's
    // state as its result.
    return {name, [text](const std::string& out) {
                std::ofstream f(out, std::ios::binary);
                f << text;
                return bool(f);
            }};
}

assetgen::AssetJob FailingJob(const std::string& name) {
    // writes part of its file, then fails
    return {name, [](const std::string& out) {
                // The temporary stream closes at the end of this statement, so "half" is already
                // on disk when the job returns false.
                std::ofstream(out, std::ios::binary) << "half";
                return false;
            }};
}

TEST(GroupRunner, BuildsIntoGameFoldersAndStampsACompleteGroup) {
    // The stamp sits beside the data folder, not inside it, and carries the run tag for the same
    // reason the folder does.
    fs::path data = FreshDir("ok"), stamp = data.parent_path() / ("skivvle_assetgen_ok_" + RunTag() + ".stamp");
    assetgen::AssetGroup group{"test", {TextJob("SFX\\a.wav", "A"), TextJob("Images\\Interface\\b.png", "B")}};
    ASSERT_EQ(assetgen::BuildJobs(group, data.string(), stamp.string()), 0);
    EXPECT_EQ(Read(data / "SFX" / "a.wav"), "A");
    EXPECT_EQ(Read(data / "Images" / "Interface" / "b.png"), "B");
    // The stamp keeps job order and backslashes, one name per line: SFX comes before Images here,
    // whereas the marker is sorted.
    EXPECT_EQ(Read(stamp), "SFX\\a.wav\nImages\\Interface\\b.png\n");
}

TEST(GroupRunner, AFailedJobLeavesNoPartialFileAndNoStamp) {
    fs::path data = FreshDir("fail"), stamp = data.parent_path() / ("skivvle_assetgen_fail_" + RunTag() + ".stamp");
    // An old stamp and an old output are planted first; without them the checks below could not
    // tell "removed" from "never written", or "kept" from "never touched".
    WriteText(stamp, "from an earlier build\n");
    WriteText(data / "SFX" / "bad.wav", "the last good build");
    // The failing job goes first, so good.wav can exist only if the runner carries on after a
    // failure.
    assetgen::AssetGroup group{"test", {FailingJob("SFX\\bad.wav"), TextJob("SFX\\good.wav", "G")}};
    EXPECT_NE(assetgen::BuildJobs(group, data.string(), stamp.string()), 0);
    EXPECT_FALSE(fs::exists(stamp)) << "a stale stamp would tell the build the group is done";
    EXPECT_EQ(Read(data / "SFX" / "good.wav"), "G") << "the other jobs still run";
    EXPECT_EQ(Read(data / "SFX" / "bad.wav"), "the last good build") << "a failed job keeps the old file";
    for (const auto& entry : fs::recursive_directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST(GroupRunner, UnknownGroupFails) {
    fs::path data = FreshDir("unknown");
    EXPECT_NE(assetgen::BuildGroup("no-such-group", data.string(), ""), 0);
}

TEST(ContentMarker, ListsEveryFileSortedInGameNamesButNotItselfOrLeftovers) {
    fs::path data = FreshDir("marker");
    WriteText(data / "SFX" / "b.wav", "x");
    WriteText(data / "Images" / "a.png", "x");
    WriteText(data / "Levels" / "level1-1.map", "x");
    // This name ends in .png, so a filter that looked at the last extension alone would list it.
    WriteText(data / "Images" / "c.png.part.png", "x");
    ASSERT_EQ(assetgen::WriteMarker(data.string()), 0);
    // The files were written with SFX first, so this order shows that the marker sorts by full
    // game name.
    const std::string expected = "Images\\a.png\nLevels\\level1-1.map\nSFX\\b.wav\n";
    EXPECT_EQ(Read(data / assetgen::kMarkerName), expected);
    // written again over an existing marker: still not listed in itself
    ASSERT_EQ(assetgen::WriteMarker(data.string()), 0);
    EXPECT_EQ(Read(data / assetgen::kMarkerName), expected);
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Keys are relative to the folder and use forward slashes, so snapshots of two different roots
    // can be compared name by name.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).generic_string()] = Read(entry.path());
    return files;
}

TEST(GroupRunner, TheSameGroupBuiltTwiceGivesTheSameBytes) {
    fs::path a = FreshDir("twice_a"), b = FreshDir("twice_b");
    int resultA = -1, resultB = -1;
    // Both builds run at once, so state shared between them could show up as differing bytes. Each
    // thread writes its own result, and the joins come before either is read.
    std::thread first([&] { resultA = assetgen::BuildGroup("characters", a.string(), ""); });
    std::thread second([&] { resultB = assetgen::BuildGroup("characters", b.string(), ""); });
    first.join();
    second.join();
    ASSERT_EQ(resultA, 0);
    ASSERT_EQ(resultB, 0);
    std::map<std::string, std::string> filesA = Snapshot(a), filesB = Snapshot(b);
    // Two empty snapshots would match, so this stops the test from passing on nothing.
    ASSERT_FALSE(filesA.empty());
    ASSERT_EQ(filesA.size(), filesB.size());
    // The sizes are compared before this loop because filesB[name] inserts an empty string for a
    // missing name. Comparing inside EXPECT_TRUE keeps the raw file bytes out of the failure
    // message.
    for (const auto& [name, bytes] : filesA) EXPECT_TRUE(filesB[name] == bytes) << name << " differs";
    fs::remove_all(a);
    fs::remove_all(b);
}

}  // namespace
