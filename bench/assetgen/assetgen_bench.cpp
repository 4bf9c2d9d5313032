// Cost of building each content group into a scratch folder. Reported as
// seconds and as a share of the whole content build's budget: three minutes
// on two cores (a group runs on one core, and groups build side by side), and,
// as for every benchmark, as a ratio of the 16.7 ms frame budget.
#include "group_runner.h"
#include "group_table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr double kBuildBudgetSeconds = 180.0 * 2;  // two cores' worth of three minutes
constexpr double kFrameBudgetMs = 16.7;

void BuildOneGroup(benchmark::State& state, std::string id) {
    std::filesystem::path out = std::filesystem::temp_directory_path() / ("skivvle_bench_" + id);
    double seconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        auto start = std::chrono::steady_clock::now();
        int result = assetgen::BuildGroup(id, out.string(), "");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != 0) state.SkipWithError("the group failed to build");
    }
    std::filesystem::remove_all(out);
    state.counters["seconds"] = seconds;
    state.counters["of_build_budget"] = seconds / kBuildBudgetSeconds;
    state.counters["frame_budgets"] = seconds * 1000.0 / kFrameBudgetMs;
}

const bool kRegistered = [] {
    for (const assetgen::GroupEntry& entry : assetgen::AllGroups())
        benchmark::RegisterBenchmark(("BuildGroup/" + entry.id).c_str(), BuildOneGroup, entry.id)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
