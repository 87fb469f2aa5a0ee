// The task model's costs over synthetic worlds: building the tasks, the full activation after the
// server's task state and the reset before it, the refresh after a level-up, the per-frame update on
// ordinary and periodic frames, and the module's own heap bytes per task.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "SyntheticWorld.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"

namespace
{
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A world of nTasks tasks with the module's task model built over it, without loading the library.
class CModelWorld
{
public:
    explicit CModelWorld(int nTasks, int nTimeWindowEvery = 0)
    {
        BuildSyntheticWorld(m_Host, {nTasks, nTasks / 2, 12345, nTimeWindowEvery});
        g_pActorMgr = &m_Host.Actors();
        g_pItemModule = &m_Host.Items();
        // The acceptance check refuses every task without the network module.
        g_pNetModule = &m_Host.Net();
        g_pTableModule = &m_Host.Tables();
        g_pDataTables = &m_Host.DataTables();
        g_pTipModule = &m_Host.Tips();
        g_pTimeModule = &m_Host.Time();
        g_pPlayerValueModule = &m_Host.PlayerValues();
        m_Host.Actors().Player().SetLevel(1);
        m_pQuestor = std::make_unique<CQuestor>();
        m_pQuestor->Init(&m_Host.Kernel(), &m_Host.ModuleManager());
    }
    // Loads the configuration and creates one task per row (what start-up does for the model).
    void Build()
    {
        const std::size_t nBefore = HeapInUse();
        m_pResMgr = std::make_unique<CTaskResMgr>();
        m_pResMgr->Load();
        m_pCounters = std::make_unique<CCounterMgr>();
        m_pTaskMgr = std::make_unique<CTaskMgr>();
        m_pTaskMgr->SetResMgr(m_pResMgr.get());
        m_pTaskMgr->Init();
        const std::size_t nAfter = HeapInUse();
        const std::size_t nTasks = m_pResMgr->TaskConfigs().size();
        m_dBytesPerTask = nAfter > nBefore && nTasks > 0 ? static_cast<double>(nAfter - nBefore) / nTasks : 0.0;
    }
    // Accepts every task with a time limit (an accept reply of zeros), so the timer pass has them.
    void AcceptTimedTasks()
    {
        for (CTask* pTask : m_pTaskMgr->GetTasks())
            if (pTask->HasTimeLimit() && pTask->GetState() != TS_ACCEPTED)
                pTask->OnAccepted(nullptr, 0);
    }
    ~CModelWorld()
    {
        m_pTaskMgr.reset();
        m_pCounters.reset();
        m_pResMgr.reset();
        m_pQuestor.reset();
    }

    CReferenceHost m_Host;
    std::unique_ptr<CQuestor> m_pQuestor;
    std::unique_ptr<CTaskResMgr> m_pResMgr;
    std::unique_ptr<CCounterMgr> m_pCounters;
    std::unique_ptr<CTaskMgr> m_pTaskMgr;
    double m_dBytesPerTask = 0.0;
};

void BM_BuildTasks(benchmark::State& state)
{
    double dBytes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pWorld = std::make_unique<CModelWorld>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        pWorld->Build();
        state.PauseTiming();
        dBytes = pWorld->m_dBytesPerTask;
        pWorld.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_task"] = dBytes;
}
BENCHMARK(BM_BuildTasks)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The full activation after the server's task state.
void BM_ActivateAfterSync(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pWorld = std::make_unique<CModelWorld>(static_cast<int>(state.range(0)));
        pWorld->Build();
        state.ResumeTiming();
        pWorld->m_pTaskMgr->OnTasksSynced();
        state.PauseTiming();
        pWorld.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActivateAfterSync)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What a full task state does to the tasks before it is applied: every task, counter and state
// list back to its built state (here after an activation, so every list has to be emptied).
void BM_ResetBeforeSync(benchmark::State& state)
{
    CModelWorld world(static_cast<int>(state.range(0)));
    world.Build();
    for (auto _ : state)
    {
        state.PauseTiming();
        world.m_pTaskMgr->OnTasksSynced();
        state.ResumeTiming();
        world.m_pTaskMgr->ResetToInitialState();
    }
}
BENCHMARK(BM_ResetBeforeSync)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The floor of the refresh: one pass in table order over a flat array holding what the acceptance
// check reads of each task (a copy of the manager's records and prerequisite positions, the same
// bytes), evaluating the level and prerequisite rules of every locked or available task against
// the player's level read once. It changes no state.
std::size_t RefreshFloor(const std::vector<STaskAcceptRecord>& records, const std::vector<std::uint32_t>& positions,
                         int nLevel)
{
    std::size_t nAccepted = 0;
    for (const STaskAcceptRecord& record : records)
    {
        if (record.nState != TS_LOCKED && record.nState != TS_AVAILABLE)
            continue;
        const STaskAcceptRule& rule = record.rule;
        bool bMet = true;
        if (rule.bPrerequisitesListed)
        {
            bool bAny = false;
            bool bAll = true;
            for (std::uint32_t i = 0; i < rule.nPrerequisiteCount; ++i)
            {
                const std::uint32_t nAt = positions[rule.nPrerequisiteStart + i];
                const bool bDone = nAt < records.size() && records[nAt].bFinishedOnce;
                bAny = bAny || bDone;
                bAll = bAll && bDone;
            }
            bMet = rule.bPrerequisitesAnyOf ? bAny : bAll;
        }
        const bool bLevel = (rule.nMinLevel < 1 || nLevel >= rule.nMinLevel) && (rule.nMaxLevel < 1 || nLevel <= rule.nMaxLevel);
        nAccepted += bMet && bLevel && record.bEnabled ? 1 : 0;
    }
    return nAccepted;
}

// The refresh after a level-up: every locked or available task checks its acceptance again. The
// floor runs over a copy of the world's records right after each refresh, at the same level, so
// both figures see the same machine and vs_floor (the refresh divided by its floor) reads off one
// run. The figure is the refresh alone.
void BM_LevelUpRefresh(benchmark::State& state)
{
    CModelWorld world(static_cast<int>(state.range(0)));
    world.Build();
    world.m_pTaskMgr->OnTasksSynced();
    const CTaskMgr& taskMgr = *world.m_pTaskMgr;
    std::vector<STaskAcceptRecord> records;
    std::vector<std::uint32_t> positions;
    for (std::size_t i = 0; taskMgr.GetRecordAt(i) != nullptr; ++i)
    {
        records.push_back(*taskMgr.GetRecordAt(i));
        const std::span<const std::uint32_t> own = taskMgr.PrerequisitePositions(records.back().rule);
        // The copy keeps its own list: the rule's start moves to its place there.
        records.back().rule.nPrerequisiteStart = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), own.begin(), own.end());
    }
    int nLevel = 1;
    double dRefreshSec = 0.0;
    double dFloorSec = 0.0;
    for (auto _ : state)
    {
        nLevel = nLevel % 100 + 1;
        world.m_Host.Actors().Player().SetLevel(nLevel);
        const auto t0 = std::chrono::steady_clock::now();
        world.m_pTaskMgr->RefreshActiveTasks();
        const auto t1 = std::chrono::steady_clock::now();
        // The floor at the same level, right after: both figures see the same machine.
        benchmark::DoNotOptimize(RefreshFloor(records, positions, nLevel));
        const auto t2 = std::chrono::steady_clock::now();
        dRefreshSec += std::chrono::duration<double>(t1 - t0).count();
        dFloorSec += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["floor_us"] = dFloorSec * 1e6 / dIterations;
    state.counters["vs_floor"] = dFloorSec > 0.0 ? dRefreshSec / dFloorSec : 0.0;
}
BENCHMARK(BM_LevelUpRefresh)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of the task manager's update whose frame number is a multiple of nPeriod (1 = an
// ordinary frame, which is not a multiple of 20). Frames in between run untimed. The busy world has
// every task with a time limit accepted and one task in twenty open only during a time window, so
// the timer pass and the time-window pass have work; its first timer pass (the first day check of
// the process, which finds a new day) runs untimed.
void RunFrames(benchmark::State& state, int nPeriod, bool bBusy = false)
{
    CModelWorld world(20000, bBusy ? 20 : 0);
    world.Build();
    world.m_pTaskMgr->OnTasksSynced();
    if (bBusy)
    {
        world.AcceptTimedTasks();
        do
            world.m_pTaskMgr->Update();
        while (CTaskMgr::GetFrame() % 20 != 0);
    }
    for (auto _ : state)
    {
        for (;;)
        {
            const int nNext = (CTaskMgr::GetFrame() + 1) % 7200;
            const bool bWanted = nPeriod == 1 ? nNext % 20 != 0 : nNext % nPeriod == 0;
            if (bWanted)
                break;
            world.m_pTaskMgr->Update();
        }
        const auto t0 = std::chrono::steady_clock::now();
        world.m_pTaskMgr->Update();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["timed_tasks"] = world.m_pTaskMgr->TimedIds().Size();
}
void BM_FrameOrdinary(benchmark::State& state) { RunFrames(state, 1); }
void BM_FrameTimers(benchmark::State& state) { RunFrames(state, 20); }
void BM_FrameActivityCheck(benchmark::State& state) { RunFrames(state, 1200); }
void BM_FrameTimeWindows(benchmark::State& state) { RunFrames(state, 3600); }
void BM_FrameTimersBusy(benchmark::State& state) { RunFrames(state, 20, true); }
void BM_FrameTimeWindowsBusy(benchmark::State& state) { RunFrames(state, 3600, true); }
BENCHMARK(BM_FrameOrdinary)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameTimers)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameActivityCheck)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimeWindows)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimersBusy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimeWindowsBusy)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    setenv("TZ", "Asia/Shanghai", 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
