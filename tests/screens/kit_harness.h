// Runs game code against the headless kit: a private user folder for saves,
// scripted keys and clicks, and ticks stepped one at a time as the loop does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"

#include <unistd.h>

class KitTest : public ::testing::Test {
protected:
    // A folder of its own per process, so builds side by side running the same
    // test never share it. In the constructor, so the kit is ready before a test's own members
    // (screens that load pictures) are built.
    KitTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("skivvle-") + info->test_suite_name() + "-" + info->name() + "-" +
                   std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ResetKit();
        ResetGameContext();
        backend_.SetUserFolder(folder_.string());
        backend_.SetDataFolder(SKIVVLE_BUILD_DATA);
        GameX.SetBackend(&backend_);
        GameX.Initialize("test", 0, 1024, 768, 60);
    }

    ~KitTest() override {
        ResetKit();
        GameX.SetBackend(nullptr);
        std::filesystem::remove_all(folder_);
    }

    InputState& Input() { return Kit().input; }

    // One tick: events in, then `update`, as the kit's loop runs it.
    template <class F>
    auto Tick(F&& update) {
        backend_.PollEvents(Input());
        Input().BeginTick();
        ++Kit().ticks;
        return update();
    }
    template <class F>
    auto Press(int key, F&& update) {
        Input().KeyDown(key);
        auto result = Tick(update);
        Input().KeyUp(key);
        return result;
    }
    template <class F>
    auto Click(int x, int y, F&& update) {
        Input().MouseMove(x, y);
        Input().MouseButton(true);
        auto result = Tick(update);
        Input().MouseButton(false);
        return result;
    }

    std::filesystem::path SlotPath(int slot) const {
        return folder_ / "Saves" / (std::to_string(slot) + ".save");
    }
    void WriteSlot(int slot, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(folder_ / "Saves");
        std::ofstream out(SlotPath(slot), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<uint8_t> Fixture(const std::string& name) {
        return ReadBytes(std::filesystem::path(SKIVVLE_TEST_FIXTURES) / "saves" / name);
    }

    HeadlessBackend backend_;
    std::filesystem::path folder_;
};
