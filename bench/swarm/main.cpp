// The trigger swarm: our engine against raw Box2D on the same workload.
//   bench_swarm [--only deepwake|box2d] [N ...]     (default N: 500 2000 10000)
// With both implementations run, a RATIO line per N compares them and the
// exit code says whether their counts and checksums agree.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "EngineSwarm.hpp"
#include "RawBox2DSwarm.hpp"
#include "engine/core/Log.hpp"

namespace {

bool Agree(const swarm::Result& ours, const swarm::Result& base) {
    double countGap = std::fabs(static_cast<double>(ours.overlaps - base.overlaps)) /
                      std::max(1.0, static_cast<double>(base.overlaps));
    double sumGap = std::fabs(ours.checksum - base.checksum) / std::max(1e-12, std::fabs(base.checksum));
    bool ok = countGap <= 0.05 && sumGap <= 1e-6;
    std::printf("RATIO n=%d ours_over_baseline=%.3f overlaps_gap=%.4f checksum_gap=%.2e %s\n", ours.n,
                ours.msPerStep() / base.msPerStep(), countGap, sumGap, ok ? "agree" : "DISAGREE");
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    dw::Log::SetQuiet(true);
    std::string only;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {500, 2000, 10000};
    if (!only.empty() && only != "deepwake" && only != "box2d") {
        std::fprintf(stderr, "--only takes deepwake or box2d, got %s\n", only.c_str());
        return 2;
    }
    bool agree = true;
    for (int n : sizes) {
        if (n <= 0 || n % 10 != 0) {
            std::fprintf(stderr, "N must be a positive multiple of 10, got %d\n", n);
            return 2;
        }
        std::optional<swarm::Result> ours, base;
        if (only != "box2d") swarm::Print(*(ours = swarm::RunEngine(n)));
        if (only != "deepwake") swarm::Print(*(base = swarm::RunRawBox2D(n)));
        if (ours && base) agree = Agree(*ours, *base) && agree;
    }
    return agree ? 0 : 1;
}
