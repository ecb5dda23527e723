// The trigger swarm: our engine against raw Box2D on the same workload.
//   bench_swarm [N ...]     (default: 500 2000 10000)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "EngineSwarm.hpp"
#include "RawBox2DSwarm.hpp"
#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 2000, 10000};
    bool agree = true;
    for (int n : sizes) {
        if (n <= 0 || n % 10 != 0) {
            std::fprintf(stderr, "N must be a positive multiple of 10, got %d\n", n);
            return 2;
        }
        swarm::Result ours = swarm::RunEngine(n);
        swarm::Print(ours);
        swarm::Result base = swarm::RunRawBox2D(n);
        swarm::Print(base);
        double countGap = std::fabs(static_cast<double>(ours.overlaps - base.overlaps)) / std::max(1.0, static_cast<double>(base.overlaps));
        double sumGap = std::fabs(ours.checksum - base.checksum) / std::max(1e-12, std::fabs(base.checksum));
        bool ok = countGap <= 0.05 && sumGap <= 1e-6;
        agree = agree && ok;
        std::printf("RATIO n=%d ours_over_baseline=%.3f overlaps_gap=%.4f checksum_gap=%.2e %s\n", n,
                    ours.msPerStep() / base.msPerStep(), countGap, sumGap, ok ? "agree" : "DISAGREE");
        std::fflush(stdout);
    }
    return agree ? 0 : 1;
}
