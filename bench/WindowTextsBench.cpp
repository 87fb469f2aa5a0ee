// The task window texts a player asks for, through the reference host and its Lua state: the detail
// of one selected task, the dialog, target and submit texts of a task, and the window's three calls
// of the offered-task list. Worlds of 20,000 and 50,000 tasks with 500 NPCs, a 50-task log, 100 bag
// items and GBK window texts of 1.2 to 1.4 KB with placeholders. Each figure is printed beside its
// floor measured in the same run (vs_floor). The detail and page texts also print what building
// their result tables alone costs through the same Lua state (lua_floor_us, vs_lua_floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ByteReader.h"
#include "HostTableNames.h"
#include "ITable.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "SyntheticWorld.h"
#include "TaskTextRecords.h"

#include <lua.hpp>

namespace
{
constexpr int kNpcs = 500;
constexpr int kPlayerLevel = 50;
constexpr std::size_t kLogTasks = 50;
// Task records of one full-state reply; the rest of the log comes as accepted replies.
constexpr std::size_t kFullStateRecords = 20;
constexpr std::size_t kOfferedTextMax = 2559;
// Text indexes of a text row: name, dialog, submit, description, goals, reward lead.
constexpr int kTextName = 0;
constexpr int kTextDialog = 1;
constexpr int kTextSubmit = 5;
constexpr int kTextDescription = 8;
constexpr int kTextGoals = 9;
constexpr int kTextRewardLead = 10;

constexpr const char* kBenchScript = R"(
function FindDetailRow()
    lua_RefreshTaskList()
    for id = 0, 500 do
        local d = lua_GetTaskDetail(0, id)
        if d then return id, d.taskId end
    end
    return -1, -1
end
function Detail(id)
    return lua_GetTaskDetail(0, id)
end
function PageTexts(taskId)
    return lua_GetDialogInfo(taskId), lua_GetTargetInfo(taskId), lua_GetSubmitInfo(taskId)
end
function LuaFloorDetail(id)
    return lua_FloorTaskDetail(0, id)
end
function LuaFloorPageTexts(taskId)
    return lua_FloorDialogInfo(taskId), lua_FloorTargetInfo(taskId), lua_FloorSubmitInfo(taskId)
end
function OfferedTasks()
    local a, na = lua_GetAcceptableTasks(1)
    local b, nb = lua_GetAcceptableTasks(2)
    local c, nc = lua_GetAcceptableTasks(3)
    return na + nb + nc
end
)";

double SecondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// An offered task as the floor of the offered list reads it: its kind and its name.
struct SOfferedTask
{
    int nKind;
    std::string_view name;
};

// A Lua value as a window call hands it to the script: nil, a boolean, a number, a string or a
// table of keys and values.
struct SLuaField;
struct SLuaValue
{
    int nType = LUA_TNIL;
    bool bValue = false;
    double dValue = 0.0;
    std::string strValue;
    std::vector<SLuaField> fields;
};
struct SLuaField
{
    SLuaValue key;
    SLuaValue value;
};

SLuaValue CaptureValue(lua_State* L, int nIndex)
{
    SLuaValue value;
    value.nType = lua_type(L, nIndex);
    switch (value.nType)
    {
    case LUA_TBOOLEAN:
        value.bValue = lua_toboolean(L, nIndex) != 0;
        break;
    case LUA_TNUMBER:
        value.dValue = lua_tonumber(L, nIndex);
        break;
    case LUA_TSTRING: {
        std::size_t nLength = 0;
        const char* psz = lua_tolstring(L, nIndex, &nLength);
        value.strValue.assign(psz, nLength);
        break;
    }
    case LUA_TTABLE:
        lua_pushnil(L);
        while (lua_next(L, nIndex) != 0)
        {
            const int nTop = lua_gettop(L);
            value.fields.push_back({CaptureValue(L, nTop - 1), CaptureValue(L, nTop)});
            lua_pop(L, 1);
        }
        break;
    default:
        value.nType = LUA_TNIL;
        break;
    }
    return value;
}

// Pushes the value with plain Lua C API calls: a table is made empty and filled key by key.
void PushValue(lua_State* L, const SLuaValue& value)
{
    switch (value.nType)
    {
    case LUA_TBOOLEAN:
        lua_pushboolean(L, value.bValue ? 1 : 0);
        break;
    case LUA_TNUMBER:
        lua_pushnumber(L, value.dValue);
        break;
    case LUA_TSTRING:
        lua_pushlstring(L, value.strValue.data(), value.strValue.size());
        break;
    case LUA_TTABLE:
        lua_createtable(L, 0, 0);
        for (const SLuaField& field : value.fields)
        {
            if (field.key.nType == LUA_TSTRING)
            {
                PushValue(L, field.value);
                lua_setfield(L, -2, field.key.strValue.c_str());
                continue;
            }
            PushValue(L, field.key);
            PushValue(L, field.value);
            lua_settable(L, -3);
        }
        break;
    default:
        lua_pushnil(L);
        break;
    }
}

// The results of one window call, taken before timing, that a floor function hands back.
enum ELuaFloorSlot
{
    kFloorDetail,
    kFloorDialog,
    kFloorTarget,
    kFloorSubmit,
    kFloorSlots
};

std::vector<SLuaValue>& LuaFloorResults(int nSlot)
{
    static std::vector<SLuaValue> s_results[kFloorSlots];
    return s_results[nSlot];
}

// A script function that hands back the kept results of its slot, as the window call would.
template <int nSlot>
int PushLuaFloorResults(lua_State* L)
{
    const std::vector<SLuaValue>& results = LuaFloorResults(nSlot);
    for (const SLuaValue& value : results)
        PushValue(L, value);
    return static_cast<int>(results.size());
}

// A started world with its log, its Lua helpers and what the floors read.
class CWindowWorld
{
public:
    explicit CWindowWorld(int nTasks) : m_nTasks(nTasks)
    {
        SSyntheticWorldOptions options;
        options.nTasks = nTasks;
        options.nNpcs = kNpcs;
        options.bWindowTexts = true;
        BuildSyntheticWorld(m_Host, options);
        // A player in the middle of the level range, so that many tasks are offered.
        m_Host.Actors().Player().SetLevel(kPlayerLevel);
        m_Host.Load();
        m_Host.Start();
        m_Host.Pump();
        FillLog();
        RegisterLuaFloors();
        m_Host.UI().RunScript(kBenchScript);
        lua_State* L = LuaState();
        lua_getglobal(L, "FindDetailRow");
        lua_pcall(L, 0, 2, 0);
        m_nDetailRow = static_cast<int>(lua_tonumber(L, -2));
        m_nDetailTask = static_cast<std::int32_t>(lua_tonumber(L, -1));
        lua_pop(L, 2);
        CollectOffered(nTasks);
    }

    int TaskCount() const { return m_nTasks; }
    lua_State* LuaState() { return m_Host.UI().LuaState(); }
    int DetailRow() const { return m_nDetailRow; }
    std::int32_t DetailTask() const { return m_nDetailTask; }
    std::int32_t PageTask() const { return m_LogIds.front(); }
    const std::vector<SOfferedTask>& Offered() const { return m_Offered; }
    std::size_t LogSize() const { return m_LogIds.size(); }

    // The text row of a task in the host's text table, or null.
    const STaskText* TextRow(std::int32_t nTaskId)
    {
        ITable* pTable = m_Host.Tables().GetTable(kTableTaskText);
        return pTable != nullptr ? static_cast<const STaskText*>(pTable->FindRow(&nTaskId, 4)) : nullptr;
    }

    // Calls a global Lua function with number arguments and drops its results.
    void Call(const char* pszName, std::initializer_list<double> args)
    {
        lua_State* L = LuaState();
        lua_getglobal(L, pszName);
        for (const double d : args)
            lua_pushnumber(L, d);
        lua_pcall(L, static_cast<int>(args.size()), 0, 0);
    }

    // The texts a call of a global Lua function hands to the script: every string among its
    // results and in their tables, nested ones too.
    std::vector<std::string> ShownTexts(const char* pszName, std::initializer_list<double> args)
    {
        lua_State* L = LuaState();
        const int nTop = lua_gettop(L);
        lua_getglobal(L, pszName);
        for (const double d : args)
            lua_pushnumber(L, d);
        std::vector<std::string> texts;
        if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0) == 0)
            for (int i = nTop + 1; i <= lua_gettop(L); ++i)
                CollectStrings(L, i, texts);
        lua_settop(L, nTop);
        return texts;
    }

    // Keeps the results of a window script function called with number arguments for its floor.
    void KeepLuaFloorResults(int nSlot, const char* pszName, std::initializer_list<double> args)
    {
        lua_State* L = LuaState();
        const int nTop = lua_gettop(L);
        lua_getglobal(L, pszName);
        for (const double d : args)
            lua_pushnumber(L, d);
        std::vector<SLuaValue>& results = LuaFloorResults(nSlot);
        results.clear();
        if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0) == 0)
            for (int i = nTop + 1; i <= lua_gettop(L); ++i)
                results.push_back(CaptureValue(L, i));
        lua_settop(L, nTop);
    }

private:
    // The floor functions are registered with the host as the module registers its own, under a
    // module id of their own.
    void RegisterLuaFloors()
    {
        constexpr int kFloorModuleId = 0;
        m_Host.UI().RegisterScriptFunction("lua_FloorTaskDetail", &PushLuaFloorResults<kFloorDetail>, kFloorModuleId);
        m_Host.UI().RegisterScriptFunction("lua_FloorDialogInfo", &PushLuaFloorResults<kFloorDialog>, kFloorModuleId);
        m_Host.UI().RegisterScriptFunction("lua_FloorTargetInfo", &PushLuaFloorResults<kFloorTarget>, kFloorModuleId);
        m_Host.UI().RegisterScriptFunction("lua_FloorSubmitInfo", &PushLuaFloorResults<kFloorSubmit>, kFloorModuleId);
    }

    static void CollectStrings(lua_State* L, int nIndex, std::vector<std::string>& texts)
    {
        if (lua_type(L, nIndex) == LUA_TSTRING)
        {
            std::size_t nLength = 0;
            const char* psz = lua_tolstring(L, nIndex, &nLength);
            texts.emplace_back(psz, nLength);
            return;
        }
        if (!lua_istable(L, nIndex))
            return;
        lua_pushnil(L);
        while (lua_next(L, nIndex) != 0)
        {
            CollectStrings(L, lua_gettop(L), texts);
            lua_pop(L, 1);
        }
    }

    // The host's task rows of plain kind (0), in table order.
    std::vector<std::int32_t> PlainTasks()
    {
        ITable* pTable = m_Host.DataTables().GetTable(18);
        std::vector<std::int32_t> ids;
        const int nRows = pTable != nullptr ? pTable->GetRowCount() : 0;
        for (int i = 0; i < nRows; ++i)
        {
            const CByteReader row(pTable->GetRow(i), pTable->GetRowSize());
            if (row.I8(4) == 0)
                ids.push_back(row.I32(0));
        }
        return ids;
    }

    // 20 accepted tasks in the full state, 30 more accepted one by one: a log of 50 plain tasks
    // spread over the table.
    void FillLog()
    {
        const std::vector<std::int32_t> plain = PlainTasks();
        const std::size_t nStep = plain.size() / kLogTasks > 0 ? plain.size() / kLogTasks : 1;
        for (std::size_t i = 0; i < plain.size() && m_LogIds.size() < kLogTasks; i += nStep)
            m_LogIds.push_back(plain[i]);
        STaskListFields list;
        for (std::size_t i = 0; i < m_LogIds.size() && i < kFullStateRecords; ++i)
        {
            STaskStateFields state;
            state.nTaskId = m_LogIds[i];
            state.nState = 1;
            list.states.push_back(state);
        }
        m_Host.ServerMessage(30, BuildTaskListReply({}, list));
        m_Host.Pump();
        for (std::size_t i = kFullStateRecords; i < m_LogIds.size(); ++i)
        {
            STaskStateFields state;
            state.nTaskId = m_LogIds[i];
            state.nState = 1;
            STaskReplyHead head;
            head.nTaskId = m_LogIds[i];
            m_Host.ServerMessage(30, BuildAcceptedReply(head, state));
            m_Host.Pump();
        }
        m_Host.Transcript().Clear();
    }

    // The tasks the NPCs offer (available, with an accept NPC): their kinds and names from the host.
    void CollectOffered(int nTasks)
    {
        ITable* pTable = m_Host.DataTables().GetTable(18);
        for (int i = 0; pTable != nullptr && i < nTasks; ++i)
        {
            const CByteReader row(pTable->GetRow(i), pTable->GetRowSize());
            const std::int32_t nTaskId = row.I32(0);
            if (m_Host.Questor()->GetTaskState(nTaskId) != 2 || row.I32(156) <= 0)
                continue;
            const STaskText* pText = TextRow(nTaskId);
            m_Offered.push_back({row.I8(4), pText != nullptr ? std::string_view(pText->apszTexts[kTextName]) : ""});
        }
    }

    int m_nTasks;
    CReferenceHost m_Host;
    std::vector<std::int32_t> m_LogIds;
    std::vector<SOfferedTask> m_Offered;
    int m_nDetailRow = -1;
    std::int32_t m_nDetailTask = -1;
};

// The world of the benchmarks running now. The module is one per process, so one world is loaded
// at a time; the benchmarks run grouped by world size, so each size is built once. The world goes
// before the program ends, while the module it loaded is still there.
std::unique_ptr<CWindowWorld>& CurrentWorld()
{
    static std::unique_ptr<CWindowWorld> s_pWorld;
    return s_pWorld;
}

CWindowWorld& World(int nTasks)
{
    std::unique_ptr<CWindowWorld>& pWorld = CurrentWorld();
    if (pWorld == nullptr || pWorld->TaskCount() != nTasks)
    {
        pWorld.reset();
        pWorld = std::make_unique<CWindowWorld>(nTasks);
    }
    return *pWorld;
}

// The floor of a text path: a plain copy of the texts it shows, as the call hands them to the
// script (with their placeholders filled, so never fewer bytes than the row texts they come from).
std::size_t CopyTexts(const std::vector<std::string>& texts, std::string& strCopy)
{
    std::size_t nBytes = 0;
    for (const std::string& strText : texts)
    {
        strCopy.assign(strText);
        benchmark::DoNotOptimize(strCopy.data());
        nBytes += strCopy.size();
    }
    return nBytes;
}

std::size_t TotalBytes(const std::vector<std::string>& texts)
{
    std::size_t nBytes = 0;
    for (const std::string& strText : texts)
        nBytes += strText.size();
    return nBytes;
}

// The bytes of the row texts a call reads.
std::size_t RowTextBytes(const STaskText& text, std::initializer_list<int> indexes)
{
    std::size_t nBytes = 0;
    for (const int i : indexes)
        nBytes += text.apszTexts[i] != nullptr ? std::string_view(text.apszTexts[i]).size() : 0;
    return nBytes;
}

// Times a window call, its floor and its Lua floor when there is one (lua_floor_us, vs_lua_floor)
// alternately, so all see the same machine.
template <class TCall, class TFloor, class TLuaFloor>
void RunAgainstFloors(benchmark::State& state, TCall fnCall, TFloor fnFloor, TLuaFloor fnLuaFloor)
{
    constexpr int kFloorRepeats = 20;
    constexpr bool bLuaFloor = !std::is_same_v<TLuaFloor, std::nullptr_t>;
    double dCallSec = 0.0;
    double dFloorSec = 0.0;
    double dLuaFloorSec = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        fnCall();
        dCallSec += SecondsSince(t0);
        state.PauseTiming();
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFloorRepeats; ++i)
            fnFloor();
        dFloorSec += SecondsSince(t1) / kFloorRepeats;
        if constexpr (bLuaFloor)
        {
            const auto t2 = std::chrono::steady_clock::now();
            fnLuaFloor();
            dLuaFloorSec += SecondsSince(t2);
        }
        state.ResumeTiming();
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["floor_us"] = dFloorSec * 1e6 / dIterations;
    state.counters["vs_floor"] = dFloorSec > 0.0 ? dCallSec / dFloorSec : 0.0;
    if constexpr (bLuaFloor)
    {
        state.counters["lua_floor_us"] = dLuaFloorSec * 1e6 / dIterations;
        state.counters["vs_lua_floor"] = dLuaFloorSec > 0.0 ? dCallSec / dLuaFloorSec : 0.0;
    }
}

// Times a window call and its floor alternately.
template <class TCall, class TFloor>
void RunAgainstFloor(benchmark::State& state, TCall fnCall, TFloor fnFloor)
{
    RunAgainstFloors(state, fnCall, fnFloor, nullptr);
}

// The detail of one selected task of the log (lua_GetTaskDetail); floor: a copy of the texts the
// detail hands to the script (its name, NPCs, description, reward texts and lines).
void BM_TaskDetail(benchmark::State& state)
{
    CWindowWorld& world = World(static_cast<int>(state.range(0)));
    const STaskText* pText = world.TextRow(world.DetailTask());
    if (world.DetailRow() < 0 || pText == nullptr)
    {
        state.SkipWithError("no task row to select");
        return;
    }
    const double dRow = static_cast<double>(world.DetailRow());
    const std::vector<std::string> shown = world.ShownTexts("Detail", {dRow});
    world.KeepLuaFloorResults(kFloorDetail, "lua_GetTaskDetail", {0, dRow});
    std::string strCopy;
    RunAgainstFloors(
        state, [&] { world.Call("Detail", {dRow}); }, [&] { benchmark::DoNotOptimize(CopyTexts(shown, strCopy)); },
        [&] { world.Call("LuaFloorDetail", {dRow}); });
    state.counters["log"] = static_cast<double>(world.LogSize());
    state.counters["shown_bytes"] = static_cast<double>(TotalBytes(shown));
    state.counters["row_bytes"] =
        static_cast<double>(RowTextBytes(*pText, {kTextName, kTextDescription, kTextGoals, kTextRewardLead}));
}

// The dialog, target and submit texts of a task on the log (lua_GetDialogInfo, lua_GetTargetInfo,
// lua_GetSubmitInfo); floor: a copy of the texts the three hand to the script (each page's text,
// reward texts and hand-in names).
void BM_NpcPageTexts(benchmark::State& state)
{
    CWindowWorld& world = World(static_cast<int>(state.range(0)));
    const STaskText* pText = world.TextRow(world.PageTask());
    if (pText == nullptr)
    {
        state.SkipWithError("no text row");
        return;
    }
    const double dTask = static_cast<double>(world.PageTask());
    const std::vector<std::string> shown = world.ShownTexts("PageTexts", {dTask});
    world.KeepLuaFloorResults(kFloorDialog, "lua_GetDialogInfo", {dTask});
    world.KeepLuaFloorResults(kFloorTarget, "lua_GetTargetInfo", {dTask});
    world.KeepLuaFloorResults(kFloorSubmit, "lua_GetSubmitInfo", {dTask});
    std::string strCopy;
    RunAgainstFloors(
        state, [&] { world.Call("PageTexts", {dTask}); }, [&] { benchmark::DoNotOptimize(CopyTexts(shown, strCopy)); },
        [&] { world.Call("LuaFloorPageTexts", {dTask}); });
    state.counters["shown_bytes"] = static_cast<double>(TotalBytes(shown));
    state.counters["row_bytes"] = static_cast<double>(RowTextBytes(*pText, {kTextDialog, kTextDescription, kTextSubmit}));
}

// The floor of the offered list: for each of the three classes one pass over the offered tasks that
// takes those of the class's kinds, appends their names while they fit the result, and counts them.
int OfferedFloor(const std::vector<SOfferedTask>& offered, std::string& strText)
{
    int nTotal = 0;
    for (int nClass = 1; nClass <= 3; ++nClass)
    {
        strText.clear();
        for (const SOfferedTask& task : offered)
        {
            const bool bTaken = nClass == 1   ? task.nKind == 1
                                : nClass == 2 ? task.nKind == 3
                                              : task.nKind != 1 && task.nKind != 3;
            if (!bTaken)
                continue;
            if (strText.size() + task.name.size() <= kOfferedTextMax)
                strText += task.name;
            ++nTotal;
        }
        benchmark::DoNotOptimize(strText.data());
    }
    return nTotal;
}

// The window's three calls of the offered-task list (lua_GetAcceptableTasks 1, 2 and 3).
void BM_OfferedTasks(benchmark::State& state)
{
    CWindowWorld& world = World(static_cast<int>(state.range(0)));
    std::string strText;
    strText.reserve(kOfferedTextMax + 1);
    RunAgainstFloor(
        state, [&] { world.Call("OfferedTasks", {}); },
        [&] { benchmark::DoNotOptimize(OfferedFloor(world.Offered(), strText)); });
    state.counters["offered"] = static_cast<double>(world.Offered().size());
}
} // namespace

int main(int argc, char** argv)
{
    for (const int nTasks : {20000, 50000})
    {
        benchmark::RegisterBenchmark("BM_TaskDetail", BM_TaskDetail)->Arg(nTasks)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_NpcPageTexts", BM_NpcPageTexts)->Arg(nTasks)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_OfferedTasks", BM_OfferedTasks)->Arg(nTasks)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CurrentWorld().reset();
    benchmark::Shutdown();
    return 0;
}
