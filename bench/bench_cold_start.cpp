// Cold start of the whole application to its first frame: the executable started in an
// empty sandbox on the offscreen platform, timed until it has shown the root with the
// store-front tab and written that frame to a PNG (--screenshot), then quit. Each run
// is a new process with a new sandbox, so nothing is warm but the system's file cache.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void runOnce(benchmark::State &state, const std::string &extra)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path()
                                       / ("lintrove-bench-" + std::to_string(std::rand()));
    std::filesystem::create_directories(home);
    const std::string command = "QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*=false' '" LINTROVE_EXECUTABLE "' --home '"
                                + home.string() + "' " + extra + " --screenshot '" + (home / "first.png").string()
                                + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0 || !std::filesystem::exists(home / "first.png"))
        state.SkipWithError("the application did not show its first frame");
    std::filesystem::remove_all(home);
}

void BM_ColdStartToFirstFrame_Phone(benchmark::State &state)
{
    for (auto _ : state)
        runOnce(state, "");
}

void BM_ColdStartToFirstFrame_Tablet(benchmark::State &state)
{
    for (auto _ : state)
        runOnce(state, "--tablet");
}

} // namespace

BENCHMARK(BM_ColdStartToFirstFrame_Phone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);
BENCHMARK(BM_ColdStartToFirstFrame_Tablet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

BENCHMARK_MAIN();
