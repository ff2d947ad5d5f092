// Cold start of the whole application to its first frame: the executable started in an
// empty sandbox on the offscreen platform, timed until it has shown the root with the
// store-front tab and written that frame to a PNG (--screenshot --first-frame), then quit. Each run
// is a new process with a new sandbox, so nothing is warm but the system's file cache.
//
// The baseline is a bare Qt Widgets window showing one label of Chinese text, started
// the same way on the same platform (bare_window) with the form's window size (a
// tablet's frame has three times a phone's pixels to paint and write): what any Qt
// application of this kind pays. The wall-clock time and the peak memory of each
// process are kept, and the medians of the application over the baseline's are printed
// as ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Figures {
    std::vector<double> wallMs;
    std::vector<double> peakMb;
};
std::map<std::string, Figures> figures;

// Runs the program with its output to /dev/null; false when it did not exit with 0.
bool spawnAndWait(std::vector<std::string> argv, double *wallMs, double *peakMb)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("QT_LOGGING_RULES=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QT_LOGGING_RULES=*=false");
    std::vector<char *> args;
    for (std::string &arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    *wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    *peakMb = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runOnce(benchmark::State &state, const std::string &name, std::vector<std::string> argv, bool withHome)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path()
                                       / ("lintrove-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(home);
    if (withHome) {
        argv.push_back("--home");
        argv.push_back(home.string());
    }
    argv.push_back("--screenshot");
    argv.push_back((home / "first.png").string());
    // The application's own shot waits for the screen to settle; the timing is the first frame's.
    if (withHome)
        argv.push_back("--first-frame");
    double wallMs = 0;
    double peakMb = 0;
    const bool ran = spawnAndWait(argv, &wallMs, &peakMb);
    if (!ran || !std::filesystem::exists(home / "first.png"))
        state.SkipWithError("the program did not show its first frame");
    state.SetIterationTime(wallMs / 1000);
    figures[name].wallMs.push_back(wallMs);
    figures[name].peakMb.push_back(peakMb);
    std::filesystem::remove_all(home);
}

// Baseline and application in turn, so that both meet the same load of the machine.
void BM_ColdStartToFirstFrame_Phone(benchmark::State &state)
{
    for (auto _ : state) {
        runOnce(state, "bare window", {BARE_WINDOW_EXECUTABLE}, false);
        runOnce(state, "phone", {LINTROVE_EXECUTABLE}, true);
    }
}

void BM_ColdStartToFirstFrame_Tablet(benchmark::State &state)
{
    for (auto _ : state) {
        runOnce(state, "bare tablet", {BARE_WINDOW_EXECUTABLE, "--tablet"}, false);
        runOnce(state, "tablet", {LINTROVE_EXECUTABLE, "--tablet"}, true);
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

BENCHMARK(BM_ColdStartToFirstFrame_Phone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_ColdStartToFirstFrame_Tablet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *name : {"bare window", "phone", "bare tablet", "tablet"}) {
        const Figures &f = figures[name];
        if (f.wallMs.empty())
            continue;
        const bool isTablet = std::string(name).find("tablet") != std::string::npos;
        const Figures &bare = figures[isTablet ? "bare tablet" : "bare window"];
        std::printf("%-12s median wall %.1f ms, peak memory %.1f MB", name, median(f.wallMs), median(f.peakMb));
        if (!bare.wallMs.empty() && &f != &bare)
            std::printf("; %.2f x the bare window's wall, %.2f x its peak memory", median(f.wallMs) / median(bare.wallMs),
                        median(f.peakMb) / median(bare.peakMb));
        std::printf("\n");
    }
    return 0;
}
