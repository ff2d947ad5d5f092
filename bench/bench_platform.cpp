// Costs of the platform layer's hot paths: posting notices and running serial work.

#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"

#include <benchmark/benchmark.h>

static void BM_PostToTenObservers(benchmark::State &state)
{
    platform::NotificationCenter center;
    int keys[10];
    int calls = 0;
    for (int &k : keys)
        center.addObserver(&k, QStringLiteral("n"), [&](const platform::Notification &) { ++calls; });
    for (auto _ : state)
        center.post(QStringLiteral("n"));
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_PostToTenObservers);

static void BM_SerialQueueSync(benchmark::State &state)
{
    platform::SerialQueue queue("bench");
    int value = 0;
    for (auto _ : state)
        queue.sync([&] { ++value; });
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_SerialQueueSync);

BENCHMARK_MAIN();
