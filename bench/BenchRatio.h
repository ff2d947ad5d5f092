#pragma once
// The ratio of two benchmarks' CPU times per iteration, printed after the run: on a
// shared machine the wall clock also counts other processes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

inline void printRatio(const RatioReporter &reporter, const char *what, const std::string &measured,
                       const std::string &baseline)
{
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(baseline);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
        return;
    std::printf("%s: %.2f x the baseline (%s)\n", what, m->second / b->second, baseline.c_str());
}

struct RatioLine {
    const char *what;
    std::string measured;
    std::string baseline;
};

// Runs the benchmarks the command line asks for, then prints each ratio.
inline void runPrintingRatios(int *argc, char **argv, std::initializer_list<RatioLine> ratios)
{
    benchmark::Initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioLine &ratio : ratios)
        printRatio(reporter, ratio.what, ratio.measured, ratio.baseline);
    benchmark::Shutdown();
}
