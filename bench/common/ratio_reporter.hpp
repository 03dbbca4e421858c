#pragma once
// Google Benchmark's usual table, then for each pair of runs named by the program the first's CPU
// time over the second's: our code beside its peer, measured in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ft {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label;  // printed at the head of the line
        std::string ours;   // benchmark names, as the table shows them
        std::string peer;
    };
    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // The median of repetitions when there are some, else the single run; nullptr when absent.
    const double* Find(const std::string& name) const;

    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;  // CPU time per iteration, in the runs' own unit
};

// Runs the benchmarks picked on the command line through a RatioReporter for pairs.
int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs);

}  // namespace ft
