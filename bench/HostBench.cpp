// Start-up and frame costs of the whole module, loaded through the reference host into synthetic
// worlds of 1,000 to 50,000 tasks. Also prints the module's own heap bytes per task.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "ReferenceHost.h"
#include "SyntheticWorld.h"

namespace
{
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Start-up: the start event with the tables loaded, the tasks created and the indexes built.
void BM_StartUp(benchmark::State& state)
{
    const int nTasks = static_cast<int>(state.range(0));
    double dBytesPerTask = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pHost = std::make_unique<CReferenceHost>();
        BuildSyntheticWorld(*pHost, {nTasks, nTasks / 2, 12345});
        pHost->Load();
        const std::size_t nBefore = HeapInUse();
        state.ResumeTiming();

        pHost->Start();

        state.PauseTiming();
        const std::size_t nAfter = HeapInUse();
        dBytesPerTask = nAfter > nBefore ? static_cast<double>(nAfter - nBefore) / nTasks : 0.0;
        pHost.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_task"] = dBytesPerTask;
}
BENCHMARK(BM_StartUp)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One ordinary frame of the module's update in a started world.
void BM_Frame(benchmark::State& state)
{
    CReferenceHost host;
    BuildSyntheticWorld(host, {static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) / 2, 12345});
    host.Load();
    host.Start();
    host.Pump();
    for (auto _ : state)
        host.Update(17);
}
BENCHMARK(BM_Frame)->Arg(20000)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
