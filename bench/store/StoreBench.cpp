/*
 * Times the key-value store's integer writes, its reads of present keys and its reads of an absent
 * key. Each benchmark function opens its own BenchStore, fills it as needed before the timed loop,
 * and drops the folder on return, so no run sees another's data. The write and hit benchmarks
 * cycle through the same 1000 prebuilt keys.
 */
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace dw {
namespace {

constexpr int kKeys = 1000;

// A store in its own folder under the temp folder, on a real disk file, removed afterwards.
class BenchStore {
public:
    // The process id keeps simultaneous runs apart. folder must stay declared before store, which
    // is constructed from it.
    BenchStore()
        : folder(std::filesystem::temp_directory_path() / ("deepwake-store-bench-" + std::to_string(::getpid()))),
          store(folder) {}
    ~BenchStore() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    KeyValueStore store;
};

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("level" + std::to_string(i) + "/stars");
    }
    return keys;
}

// Each SetInt is one committed, synced transaction: this is what a save costs the frame it happens in.
void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
    // Stops before the timed loop, since timings of a store that does not persist would say
    // nothing about the cost of a save.
    if (!bench.store.IsPersistent()) {
        state.SkipWithError(bench.store.Problem().c_str());
        return;
    }
    const std::vector<std::string> keys = MakeKeys();
    int i = 0;
    for (auto _ : state) {
        // The value grows with i, so a key's next write differs from its last: key 0 gets 0, then
        // 1000.
        bench.store.SetInt(keys[i % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    const std::vector<std::string> keys = MakeKeys();
    for (int i = 0; i < kKeys; ++i) {
        bench.store.SetInt(keys[i], i);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt(keys[i % kKeys], -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_GetIntMissing(benchmark::State& state) {
    BenchStore bench;
    bench.store.SetInt("present", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.GetInt("absent", -1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntMissing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
