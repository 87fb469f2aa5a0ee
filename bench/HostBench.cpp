// Start-up and frame costs of the whole module, loaded through the reference host into synthetic
// worlds of 1,000 to 50,000 tasks. Also prints the module's own heap bytes per task, and the
// start-up's floor measured in the same run, against which a start after a stop is measured too.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteReader.h"
#include "ITable.h"
#include "ReferenceHost.h"
#include "SyntheticWorld.h"

namespace
{
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double SecondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// What the task model keeps of one row, as the floor reads it.
struct SKeptRow
{
    std::int32_t anScalars[24];
    std::int32_t nPrerequisiteLength;
    std::uint8_t nGoalsInUse;
};
struct SKeptGoal
{
    std::uint8_t abEntry[95];
    char szName[33];
};

// The floor of the start-up: one pass over the host's task rows in table order that reads the
// fields the task model keeps of each row (the acceptance rule with the prerequisite text, the kind,
// counter, reset, auto-submit and index fields, the type, key and target of every goal and limit,
// and the whole entry and name of those in use) into flat arrays. It is the memory the start-up
// cannot avoid touching; it builds nothing.
std::size_t StartUpFloor(CReferenceHost& host)
{
    ITable* pTable = host.DataTables().GetTable(18);
    const int nRows = pTable != nullptr ? pTable->GetRowCount() : 0;
    const std::size_t nRowSize = pTable != nullptr ? pTable->GetRowSize() : 0;
    std::vector<SKeptRow> rows;
    std::vector<SKeptGoal> goals;
    rows.reserve(static_cast<std::size_t>(nRows));
    goals.reserve(static_cast<std::size_t>(nRows) * 2);
    static constexpr std::size_t s_anI32[] = {0, 156, 161, 168, 174, 184, 188, 194, 198, 5956, 5960};
    static constexpr std::size_t s_anI16[] = {152, 154, 172, 178};
    static constexpr std::size_t s_anU8[] = {4, 165, 166, 167, 192, 193, 5440, 5441, 5443};
    for (int i = 0; i < nRows; ++i)
    {
        const CByteReader row(pTable->GetRow(i), nRowSize);
        SKeptRow kept{};
        int n = 0;
        for (std::size_t nOffset : s_anI32)
            kept.anScalars[n++] = row.I32(nOffset);
        for (std::size_t nOffset : s_anI16)
            kept.anScalars[n++] = row.I16(nOffset);
        for (std::size_t nOffset : s_anU8)
            kept.anScalars[n++] = row.U8(nOffset);
        kept.nPrerequisiteLength = static_cast<std::int32_t>(row.Text(24, 128).size());
        // Goals from 203 and limits from 1374, 95 bytes each; goal names from 1181, 32 bytes each.
        for (std::size_t nEntry = 0; nEntry < 10; ++nEntry)
        {
            const std::size_t nOffset = nEntry < 6 ? 203 + 95 * nEntry : 1374 + 95 * (nEntry - 6);
            const std::uint8_t nType = row.U8(nOffset);
            const std::int32_t nKey = row.I32(nOffset + 1);
            if (row.I32(nOffset + 9) <= 0)
            {
                kept.anScalars[0] ^= nType ^ nKey;
                continue;
            }
            SKeptGoal& goal = goals.emplace_back();
            row.Bytes(nOffset, goal.abEntry, sizeof(goal.abEntry));
            const std::string_view name = nEntry < 6 ? row.Text(1181 + 32 * nEntry, 32) : std::string_view();
            name.copy(goal.szName, name.size());
            goal.szName[name.size()] = '\0';
            ++kept.nGoalsInUse;
        }
        rows.push_back(kept);
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(goals.data());
    return rows.size() + goals.size();
}

// A host with the synthetic world of that many tasks loaded, not started.
std::unique_ptr<CReferenceHost> LoadedWorld(int nTasks)
{
    auto pHost = std::make_unique<CReferenceHost>();
    BuildSyntheticWorld(*pHost, {nTasks, nTasks / 2, 12345});
    pHost->Load();
    return pHost;
}

// The start-up floor over a world of its own built the same way, in seconds.
double TimeStartUpFloor(int nTasks)
{
    std::unique_ptr<CReferenceHost> pFloorHost = LoadedWorld(nTasks);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(StartUpFloor(*pFloorHost));
    return SecondsSince(t0);
}

// Start-up: the start event with the tables loaded, the tasks created and the indexes built. Each
// iteration also times the floor, so vs_floor (the start-up divided by its floor) reads off one run.
void BM_StartUp(benchmark::State& state)
{
    const int nTasks = static_cast<int>(state.range(0));
    double dBytesPerTask = 0.0;
    double dStartUpSec = 0.0;
    double dFloorSec = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        dFloorSec += TimeStartUpFloor(nTasks);
        std::unique_ptr<CReferenceHost> pHost = LoadedWorld(nTasks);
        const std::size_t nBefore = HeapInUse();
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        pHost->Start();
        dStartUpSec += SecondsSince(t0);

        state.PauseTiming();
        const std::size_t nAfter = HeapInUse();
        dBytesPerTask = nAfter > nBefore ? static_cast<double>(nAfter - nBefore) / nTasks : 0.0;
        pHost.reset();
        state.ResumeTiming();
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["bytes_per_task"] = dBytesPerTask;
    state.counters["floor_ms"] = dFloorSec * 1000.0 / dIterations;
    state.counters["vs_floor"] = dFloorSec > 0.0 ? dStartUpSec / dFloorSec : 0.0;
}
BENCHMARK(BM_StartUp)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A start after a stop over the same tables (another character): the kept tasks are bound again to
// their rows. Against the same floor as the first start-up.
void BM_StartAfterStop(benchmark::State& state)
{
    const int nTasks = static_cast<int>(state.range(0));
    double dStartSec = 0.0;
    double dFloorSec = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        dFloorSec += TimeStartUpFloor(nTasks);
        std::unique_ptr<CReferenceHost> pHost = LoadedWorld(nTasks);
        pHost->Start();
        pHost->Pump();
        pHost->Stop();
        pHost->Pump();
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        pHost->Start();
        dStartSec += SecondsSince(t0);

        state.PauseTiming();
        pHost.reset();
        state.ResumeTiming();
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = dFloorSec * 1000.0 / dIterations;
    state.counters["vs_floor"] = dFloorSec > 0.0 ? dStartSec / dFloorSec : 0.0;
}
BENCHMARK(BM_StartAfterStop)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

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
