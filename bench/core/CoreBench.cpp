#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace dw {
namespace {

constexpr int kObjects = 10000;

// A behaviour with a little work in each of the three per-frame calls.
class Busy : public Behaviour {
public:
    float sum = 0;
    void FixedUpdate() override { sum += time().deltaTime(); }
    void Update() override { sum += 1; }
    void LateUpdate() override { sum -= 1; }
};

// A behaviour whose routine resumes every frame for ever.
class Looper : public Behaviour {
public:
    int ticks = 0;
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

template <class T>
void Populate(World& world) {
    for (int i = 0; i < kObjects; ++i) world.CreateObject("o")->AddComponent<T>();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);  // past Start and first growth of every list
}

template <class T>
void RunFrames(benchmark::State& state, int perFrameItems) {
    World world;
    Populate<T>(world);
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(frames) * perFrameItems,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 behaviours with Update, LateUpdate and (at 60 fps, 50 steps a second) FixedUpdate.
void BM_FrameOf10kBehaviours(benchmark::State& state) { RunFrames<Busy>(state, kObjects); }
BENCHMARK(BM_FrameOf10kBehaviours)->Unit(benchmark::kMicrosecond);

// 10,000 routines that each resume once a frame.
void BM_FrameOf10kRoutineResumes(benchmark::State& state) { RunFrames<Looper>(state, kObjects); }
BENCHMARK(BM_FrameOf10kRoutineResumes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
