#pragma once
// The ratio of two benchmarks' CPU times per iteration, printed after the run: on a
// shared machine the wall clock also counts other processes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

// This thread's processor time in seconds.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Both pieces of work in each iteration, taking turns at going first, each timed on this
// thread's processor clock, so a slow stretch of a shared machine falls on both alike.
// Gives the median over the iterations of the measured side's time over the baseline's:
// a pair that another process's burst (its page faults, its cache misses) met is one
// ratio among many, not a share of one total. The totals' ratio is kept beside it.
template <typename Measured, typename Baseline>
double sideBySide(benchmark::State &state, const Measured &measured, const Baseline &baseline)
{
    double measuredTotal = 0;
    double baselineTotal = 0;
    std::vector<double> ratios;
    const auto timed = [](const auto &work) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(work());
        return threadSeconds() - start;
    };
    bool measuredFirst = true;
    for (auto _ : state) {
        double measuredTime = 0;
        double baselineTime = 0;
        if (measuredFirst) {
            measuredTime = timed(measured);
            baselineTime = timed(baseline);
        } else {
            baselineTime = timed(baseline);
            measuredTime = timed(measured);
        }
        measuredFirst = !measuredFirst;
        measuredTotal += measuredTime;
        baselineTotal += baselineTime;
        if (baselineTime > 0)
            ratios.push_back(measuredTime / baselineTime);
    }
    double ratio = 0;
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        const size_t middle = ratios.size() / 2;
        ratio = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    }
    state.counters["ratio"] = ratio;
    state.counters["total_ratio"] = baselineTotal > 0 ? measuredTotal / baselineTotal : 0;
    return ratio;
}
