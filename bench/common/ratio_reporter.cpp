/*
 * Keeps each run's CPU time by benchmark name while the usual table is printed, and works out the
 * ratios only at the end, when both halves of a pair have had their turn.
 */
#include "bench/common/ratio_reporter.hpp"

#include <cstdio>

namespace ft {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // CPU time: on a shared machine the wall clock also counts the time other programs held the core.
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) {
        const double* ours = Find(pair.ours);
        const double* peer = Find(pair.peer);
        // A pair is left out when either benchmark did not run, for instance when a filter
        // excluded it.
        if (!ours || !peer) continue;
        std::printf("%s: ours %.1f, peer %.1f CPU, ratio %.2f\n", pair.label.c_str(), *ours, *peer,
                    *ours / *peer);
    }
}

const double* RatioReporter::Find(const std::string& name) const {
    // With repetitions, BM_X is looked up as BM_X_median first.
    auto it = times_.find(name + "_median");
    if (it == times_.end()) it = times_.find(name);
    return it == times_.end() ? nullptr : &it->second;
}

int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace ft
