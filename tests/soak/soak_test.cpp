// Every replay played back to back in one process, pass after pass, until
// more than half an hour of game time has run: each run must end as its
// replay test expects it to end, and the heap in use after the first pass
// must not grow. Leaks at exit are LeakSanitizer's and valgrind's to report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "replay_list.h"
#include "run_mode.h"
#include "runner.h"
#include "platform/runner_script.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(SOAK_ASAN)
// The sanitizer's allocator keeps its own count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

size_t HeapInUse() {
#if defined(SOAK_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The level mode with its ticks counted.
GameCallbacks inner;
int64_t ticksRun = 0;

class CountingMode : public headless::RunMode {
public:
    explicit CountingMode(std::unique_ptr<headless::RunMode> mode) : mode_(std::move(mode)) {}
    GameCallbacks Callbacks() override {
        inner = mode_->Callbacks();
        GameCallbacks counted = inner;
        counted.run = [] {
            ++ticksRun;
            inner.run();
        };
        return counted;
    }
    std::string TraceLine(int64_t tick) override { return mode_->TraceLine(tick); }
    std::string StateName() override { return mode_->StateName(); }
    bool HasResult() override { return mode_->HasResult(); }
    std::string ResultLine() override { return mode_->ResultLine(); }

private:
    std::unique_ptr<headless::RunMode> mode_;
};

TEST(Soak, EveryReplayBackToBackForHalfAnHourOfGameTime) {
    const std::vector<ReplayEntry> replays = ListReplays(REPLAY_DIR, DATA_DIR);
    ASSERT_FALSE(replays.empty());
    constexpr int64_t kGameTicks = 31 * 60 * 60;
    size_t afterFirstPass = 0, highest = 0;
    int passes = 0;
    while (ticksRun < kGameTicks || passes < 3) {
        for (const ReplayEntry& r : replays) {
            SCOPED_TRACE(r.name);
            headless::RunOptions options;
            options.dataDir = DATA_DIR;
            options.levelFile = (std::filesystem::path(DATA_DIR) / "Levels" / (r.map + ".map")).string();
            options.demo = r.demo;
            options.umbrella = r.umbrella;
            options.world = r.world;
            const headless::Script script = headless::ParseScript(ReadReplayText((std::filesystem::path(REPLAY_DIR) / r.script).string()));
            ASSERT_FALSE(script.error) << script.error->Message();
            CountingMode mode(headless::MakeLevelMode(options));
            std::ostringstream out, err;
            const int code = headless::RunScript(mode, options, script, out, err);
            ASSERT_EQ(code, headless::kExitOk) << err.str();
            EXPECT_NE(out.str().find("result "), std::string::npos) << "the run had no result:\n" << err.str();
        }
        ++passes;
        const size_t heap = HeapInUse();
        std::printf("pass %d: %.1f minutes of game time, %.2f MB of heap in use\n", passes, ticksRun / 3600.0,
                    heap / 1048576.0);
        if (passes == 1) afterFirstPass = heap;
        else highest = std::max(highest, heap);
    }
    // Allow a little for the allocator's own book-keeping.
    EXPECT_LE(highest, afterFirstPass + 512 * 1024) << "memory grows from pass to pass";
}

}  // namespace
