// The full-state reply, one owner-drawn frame of the task window and the trace lines, through the
// reference host and its Lua state, in synthetic worlds of 20,000 and 50,000 tasks (500 NPCs, a
// 50-task log, 100 bag items).
//
// The allocation counters count the heap allocations the module makes: the program replaces the
// global operator new, and an allocation made while counting is the module's when the nearest
// caller on the stack outside the C++ and C runtime libraries lies in the module library. What
// the reference host allocates, also when the module called it (its recordings of each drawing
// call), is not counted.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ByteReader.h"
#include "ITable.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "SyntheticWorld.h"

namespace
{
// ---- The allocation counter -----------------------------------------------------------------------

struct SCodeRange
{
    std::uintptr_t nLow;
    std::uintptr_t nHigh;
};

struct SCodeRanges
{
    std::vector<SCodeRange> module;
    std::vector<SCodeRange> runtime;
};

SCodeRanges& Ranges()
{
    static SCodeRanges s_Ranges;
    return s_Ranges;
}

std::atomic<bool> g_bCounting{false};
std::atomic<long> g_nModuleAllocs{0};
thread_local bool t_bInCounter = false;

bool InRanges(const std::vector<SCodeRange>& ranges, std::uintptr_t nAddress)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [nAddress](const SCodeRange& r) { return nAddress >= r.nLow && nAddress < r.nHigh; });
}

int AddObjectRanges(dl_phdr_info* pInfo, std::size_t, void*)
{
    const std::string_view name = pInfo->dlpi_name != nullptr ? pInfo->dlpi_name : "";
    const std::string_view file = name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1);
    std::vector<SCodeRange>* pRanges = nullptr;
    if (file.starts_with("libQuestor.so"))
        pRanges = &Ranges().module;
    else if (file.starts_with("libstdc++") || file.starts_with("libc.so") || file.starts_with("libgcc_s") ||
             file.starts_with("libm.so"))
        pRanges = &Ranges().runtime;
    if (pRanges == nullptr)
        return 0;
    for (int i = 0; i < pInfo->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = pInfo->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0)
            pRanges->push_back({pInfo->dlpi_addr + segment.p_vaddr, pInfo->dlpi_addr + segment.p_vaddr + segment.p_memsz});
    }
    return 0;
}

// Finds the code of the module and of the runtime libraries; called whenever the module was loaded
// anew (each world's host loads it, and unloads it when it goes).
void FindCodeRanges()
{
    Ranges() = SCodeRanges();
    void* apWarm[4];
    backtrace(apWarm, 4);  // loads the unwinder before anything is counted
    dl_iterate_phdr(&AddObjectRanges, nullptr);
}

// The allocation functions of this program lie in a section of their own, so that the stack walk
// can step over them whatever the compiler inlined.
#define COUNTED_ALLOC_CODE __attribute__((section("counted_alloc_text"), noinline))
extern "C" const char __start_counted_alloc_text[];
extern "C" const char __stop_counted_alloc_text[];

bool InAllocationCode(std::uintptr_t nAddress)
{
    return nAddress >= reinterpret_cast<std::uintptr_t>(__start_counted_alloc_text) &&
           nAddress < reinterpret_cast<std::uintptr_t>(__stop_counted_alloc_text);
}

COUNTED_ALLOC_CODE void NoteAllocation()
{
    if (!g_bCounting.load(std::memory_order_relaxed) || t_bInCounter)
        return;
    t_bInCounter = true;
    void* apFrames[32];
    const int nFrames = backtrace(apFrames, 32);
    // The first caller outside the allocation functions and the runtime decides.
    for (int i = 0; i < nFrames; ++i)
    {
        const auto nAddress = reinterpret_cast<std::uintptr_t>(apFrames[i]);
        if (InAllocationCode(nAddress) || InRanges(Ranges().runtime, nAddress))
            continue;
        if (InRanges(Ranges().module, nAddress))
            g_nModuleAllocs.fetch_add(1, std::memory_order_relaxed);
        break;
    }
    t_bInCounter = false;
}

// Counts the module's allocations while it lives.
class CModuleAllocCount
{
public:
    CModuleAllocCount()
    {
        g_nModuleAllocs = 0;
        g_bCounting = true;
    }
    ~CModuleAllocCount() { g_bCounting = false; }
    CModuleAllocCount(const CModuleAllocCount&) = delete;
    CModuleAllocCount& operator=(const CModuleAllocCount&) = delete;
    long Count() const { return g_nModuleAllocs.load(); }
};

double SecondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- The world ------------------------------------------------------------------------------------

constexpr int kNpcs = 500;
constexpr int kFirstTaskId = 1000;  // the synthetic world's first task
constexpr int kLogTasks = 50;
constexpr int kFirstLogTask = 8000;
constexpr int kBagItems = 100;
constexpr int kBagContainer = 1;
constexpr int kStateRecords = 20;
constexpr int kFirstStateTask = 9000;
// Finished bits: ids 600 to 6399, about 5,800 bits (those below the first task have no row).
constexpr int kFirstFinished = 600;
constexpr int kLastFinished = 6399;
constexpr int kTreeRows = 56;
constexpr int kIconsPerRow = 14;
constexpr int kDrawHook = 17;
constexpr int kTreeList0Widget = 1006;
constexpr int kChoiceIconWidget = 14;
constexpr int kFixedIconWidget = 1561;
constexpr std::size_t kDrawRecordSize = 0x28;

struct SWorld
{
    std::unique_ptr<CReferenceHost> pHost;
    ByteVector fullState;
};

ByteVector FullStateReply()
{
    STaskListFields list;
    std::vector<int> finished;
    for (int nId = kFirstFinished; nId <= kLastFinished; ++nId)
        finished.push_back(nId);
    list.bitmap = CompletedTaskBitmap(finished);
    for (int i = 0; i < kStateRecords; ++i)
    {
        STaskStateFields record;
        record.nTaskId = kFirstStateTask + i;
        record.goals = {1};
        list.states.push_back(record);
    }
    return BuildTaskListReply({}, list);
}

// A started world with the full state applied, 50 tasks accepted, 100 items in the bag and the task
// tree built.
SWorld MakeWorld(int nTasks)
{
    SWorld world;
    world.pHost = std::make_unique<CReferenceHost>();
    CReferenceHost& host = *world.pHost;
    CReferenceHost::SetTick(1000000);
    host.Actors().Player().SetLevel(60);
    BuildSyntheticWorld(host, {nTasks, kNpcs, 12345});
    host.Load();
    host.Start();
    host.Pump();
    world.fullState = FullStateReply();
    host.ServerMessage(30, world.fullState);
    for (int i = 0; i < kLogTasks; ++i)
    {
        const int nTaskId = kFirstLogTask + i;
        STaskReplyHead head;
        head.nTaskId = nTaskId;
        STaskStateFields record;
        record.nTaskId = nTaskId;
        record.goals = {i % 3};
        host.ServerMessage(30, BuildAcceptedReply(head, record));
    }
    for (int i = 0; i < kBagItems; ++i)
        host.Items().Container(kBagContainer).PutNew(i, 1000000 + i);
    // A host has no item class for "no item": an empty reward icon makes no item.
    host.Items().SetItemClass(0, -1);
    host.Pump();
    host.UI().CallScriptFunction("lua_RefreshTaskList", {});
    // The first task row is selected: its rewards are the icons'.
    host.UI().CallScriptFunction("lua_SelectRow", {0, 3});
    host.ClearRecords();
    FindCodeRanges();
    return world;
}

// ---- The full-state reply ---------------------------------------------------------------------------

// What the floor keeps of a task.
struct SFlatTask
{
    std::int32_t nId;
    std::int32_t nPrerequisite;
    std::int16_t nMinLevel;
    std::int16_t nMaxLevel;
    std::uint8_t nState;
    bool bFinished;
};

std::vector<SFlatTask> FlatTasks(CReferenceHost& host)
{
    ITable* pTable = host.DataTables().GetTable(18);
    std::vector<SFlatTask> tasks;
    const int nRows = pTable != nullptr ? pTable->GetRowCount() : 0;
    for (int i = 0; i < nRows; ++i)
    {
        const CByteReader row(pTable->GetRow(i), pTable->GetRowSize());
        const std::string_view prerequisites = row.Text(24, 128);
        tasks.push_back({row.I32(0), prerequisites.empty() ? 0 : std::atoi(std::string(prerequisites).c_str()),
                         row.I16(152), row.I16(154), 0, false});
    }
    return tasks;
}

// The floor of the full state: every task record back to its initial state, the finished bits
// applied by id, and one availability pass (prerequisite finished, level in range).
int FullStateFloor(std::vector<SFlatTask>& tasks, const ByteVector& reply, int nLevel)
{
    for (SFlatTask& task : tasks)
    {
        task.nState = 0;
        task.bFinished = false;
    }
    const CByteReader body(reply.data() + kTaskReplyHeadSize, reply.size() - kTaskReplyHeadSize);
    const std::size_t nBytes = std::min<std::size_t>(body.U16(0), kTaskListBitmapRoom);
    for (std::size_t i = 0; i < nBytes; ++i)
    {
        const std::uint8_t nByte = body.U8(2 + i);
        for (int j = 0; j < 8 && nByte != 0; ++j)
        {
            const std::int64_t nIndex = static_cast<std::int64_t>(8 * i) + j - kFirstTaskId;
            if ((nByte & (0x80 >> j)) != 0 && nIndex >= 0 && nIndex < static_cast<std::int64_t>(tasks.size()))
                tasks[static_cast<std::size_t>(nIndex)].bFinished = true;
        }
    }
    int nAvailable = 0;
    for (SFlatTask& task : tasks)
    {
        const std::int64_t nPre = static_cast<std::int64_t>(task.nPrerequisite) - kFirstTaskId;
        const bool bPreDone = task.nPrerequisite == 0 ||
                              (nPre >= 0 && nPre < static_cast<std::int64_t>(tasks.size()) && tasks[static_cast<std::size_t>(nPre)].bFinished);
        task.nState = task.bFinished ? 2 : (bPreDone && nLevel >= task.nMinLevel && nLevel <= task.nMaxLevel ? 1 : 0);
        nAvailable += task.nState == 1 ? 1 : 0;
    }
    return nAvailable;
}

// The middle one of the times (the upper middle one of an even count).
double MedianOf(std::vector<double>& times)
{
    if (times.empty())
        return 0.0;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// The reply and its floor are timed at each iteration, the floor right after the reply on the same
// core and caches; the ratio is that of their medians, so a time slice lost to another process in
// one short floor run does not swing it.
void BM_FullStateReply(benchmark::State& state)
{
    SWorld world = MakeWorld(static_cast<int>(state.range(0)));
    CReferenceHost& host = *world.pHost;
    std::vector<SFlatTask> tasks = FlatTasks(host);
    std::vector<double> replySec;
    std::vector<double> floorSec;
    replySec.reserve(static_cast<std::size_t>(state.max_iterations));
    floorSec.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        host.ServerMessage(30, world.fullState);
        replySec.push_back(SecondsSince(t0));

        state.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FullStateFloor(tasks, world.fullState, 60));
        floorSec.push_back(SecondsSince(t1));
        host.Pump();
        host.ClearRecords();
        state.ResumeTiming();
    }
    const double dReply = MedianOf(replySec);
    const double dFloor = MedianOf(floorSec);
    state.counters["reply_us"] = dReply * 1e6;
    state.counters["floor_us"] = dFloor * 1e6;
    state.counters["vs_floor"] = dFloor > 0.0 ? dReply / dFloor : 0.0;
}
BENCHMARK(BM_FullStateReply)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// ---- The owner-drawn frame --------------------------------------------------------------------------

void PutI32(std::uint8_t* pRecord, std::size_t nOffset, std::int32_t nValue)
{
    for (std::size_t i = 0; i < 4; ++i)
        pRecord[nOffset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(nValue) >> (8 * i));
}

// One frame of the task window: the 56 rows of tree list 0 and the 28 reward icons.
void DrawFrame(CReferenceHost& host)
{
    std::uint8_t abRecord[kDrawRecordSize];
    auto draw = [&](int nWidget, int nIndex, int nY, std::int32_t nState) {
        std::memset(abRecord, 0, sizeof(abRecord));
        PutI32(abRecord, 0x00, 10);
        PutI32(abRecord, 0x04, nY);
        PutI32(abRecord, 0x08, 240);
        PutI32(abRecord, 0x0C, 16);
        PutI32(abRecord, 0x10, nWidget);
        PutI32(abRecord, 0x14, nIndex);
        PutI32(abRecord, 0x24, nState);
        host.UI().CallHook(kDrawHook, nWidget, abRecord, nullptr);
    };
    for (int nRow = 0; nRow < kTreeRows; ++nRow)
        draw(kTreeList0Widget, nRow, 16 * nRow, nRow == 3 ? 0x04 : 0x10);
    for (int i = 0; i < kIconsPerRow; ++i)
    {
        draw(kChoiceIconWidget, i, 0, 0);
        draw(kFixedIconWidget, i, 40, 0);
    }
}

void BM_DrawFrame(benchmark::State& state)
{
    SWorld world = MakeWorld(static_cast<int>(state.range(0)));
    CReferenceHost& host = *world.pHost;
    DrawFrame(host);  // the icons of the selected task are made once
    host.ClearRecords();
    long nAllocs = 0;
    {
        CModuleAllocCount count;
        DrawFrame(host);
        nAllocs = count.Count();
    }
    host.ClearRecords();
    int nFrames = 0;
    for (auto _ : state)
    {
        DrawFrame(host);
        if (++nFrames == 64)
        {
            state.PauseTiming();
            host.ClearRecords();
            nFrames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["module_allocs"] = static_cast<double>(nAllocs);
    const std::vector<std::string> rows = host.UI().CallScriptFunction("lua_GetRowCount", {0});
    state.counters["tree_rows"] = rows.empty() ? 0.0 : std::atof(rows[0].c_str());
}
BENCHMARK(BM_DrawFrame)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// ---- The trace lines -------------------------------------------------------------------------------

void BM_TraceLines(benchmark::State& state)
{
    SWorld world = MakeWorld(static_cast<int>(state.range(0)));
    CReferenceHost& host = *world.pHost;
    host.UI().CallScriptFunction("lua_GetTraceLines", {});
    long nAllocs = 0;
    {
        CModuleAllocCount count;
        host.UI().CallScriptFunction("lua_GetTraceLines", {});
        nAllocs = count.Count();
    }
    std::vector<std::string> results;
    for (auto _ : state)
    {
        results = host.UI().CallScriptFunction("lua_GetTraceLines", {});
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["module_allocs"] = static_cast<double>(nAllocs);
    state.counters["lines"] = results.empty() ? 0.0 : std::atof(results[0].c_str());
}
BENCHMARK(BM_TraceLines)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);
} // namespace

// The program's allocation functions, so that the counter sees every C++ allocation of the process.
// They allocate through the C heap in functions of their own, which the compiler does not fold into
// the callers.
COUNTED_ALLOC_CODE void* CountedAllocate(std::size_t nSize) noexcept
{
    NoteAllocation();
    return std::malloc(nSize != 0 ? nSize : 1);
}
COUNTED_ALLOC_CODE void CountedRelease(void* p) noexcept
{
    std::free(p);
}

COUNTED_ALLOC_CODE void* operator new(std::size_t nSize)
{
    if (void* p = CountedAllocate(nSize))
        return p;
    throw std::bad_alloc();
}
COUNTED_ALLOC_CODE void* operator new[](std::size_t nSize)
{
    return operator new(nSize);
}
COUNTED_ALLOC_CODE void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return CountedAllocate(nSize);
}
COUNTED_ALLOC_CODE void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return CountedAllocate(nSize);
}
void operator delete(void* p) noexcept
{
    CountedRelease(p);
}
void operator delete[](void* p) noexcept
{
    CountedRelease(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    CountedRelease(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    CountedRelease(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    CountedRelease(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    CountedRelease(p);
}

BENCHMARK_MAIN();
