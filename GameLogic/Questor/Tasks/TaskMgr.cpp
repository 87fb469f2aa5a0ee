#include "Tasks/TaskMgr.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "Platform.h"
#include "Tasks/PracticeTask.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Tasks/Task.h"
#include "Tasks/TaskFactory.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskHooks.h"
#include "Tasks/TaskNpc2.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "kernel/ILogger.h"
#include "Activities/TaskActivityList.h"
#include "Windows/TaskUILogic.h"

namespace
{
// The frame counter of Update, always in 0..kFrameCycle-1.
int s_nTaskMgrFrame = 0;

constexpr int kFrameCycle = 7200;
constexpr int kTimerFrames = 20;
constexpr int kTimeWindowFrames = 3600;
constexpr int kActivityFrames = 1200;
// The day check looks this far ahead of the server clock.
constexpr std::int64_t kDayCheckLeadSec = 15;
constexpr int kAutoSubmitMode = 2;
// The goal types that list a task in the item index: an item, a monster.
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr std::uint8_t kGoalTypeMonster = 4;

bool IsPlayerConditionType(int nType)
{
    return nType == 1 || nType == 2 || nType == 4 || nType == 6 || nType == 7;
}
constexpr int kModuleConditionType = 5;

// True when the task's row limits its acceptance to a time of day (read from the task's rule, not
// its row: the timer pass and every state change ask).
bool HasTimeWindow(const CTask& task)
{
    const STaskAcceptRule& rule = task.GetAcceptRule();
    return rule.nTimeWindowStart != 0 || rule.nTimeWindowEnd != 0;
}

// True when the task needs the periodic timer pass in that state.
bool NeedsTimerPass(const CTask& task, int nState)
{
    switch (nState)
    {
    case TS_LOCKED:
    case TS_AVAILABLE: return HasTimeWindow(task);
    case TS_ACCEPTED: return task.HasTimeLimit();
    case TS_GOALS_COMPLETE: return task.GetConfig()->AutoSubmitMode() == kAutoSubmitMode;
    default: return false;
    }
}

// Moves the id into or out of a list by whether the old and the new state qualify.
void Reconcile(CTaskIdList& list, std::int32_t nId, bool bOld, bool bNew)
{
    if (bOld && !bNew)
        list.Remove(nId);
    else if (bNew && !bOld)
        list.Add(nId);
}

// Days since 1970-01-01 of a calendar date (proleptic Gregorian), for week arithmetic.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The Monday-started week a date falls in (1970-01-05 was a Monday).
std::int64_t WeekOf(const std::tm& date)
{
    const std::int64_t nFromMonday =
        DaysFromCivil(static_cast<std::int64_t>(date.tm_year) + 1900, date.tm_mon + 1, date.tm_mday) - 4;
    return nFromMonday >= 0 ? nFromMonday / 7 : (nFromMonday - 6) / 7;
}

// Whether date a is a later calendar day than date b.
bool IsLaterDay(const std::tm& a, const std::tm& b)
{
    return std::tie(a.tm_year, a.tm_mon, a.tm_mday) > std::tie(b.tm_year, b.tm_mon, b.tm_mday);
}

bool SameMonth(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon;
}
} // namespace

CTaskMgr::CTaskMgr() = default;

CTaskMgr::~CTaskMgr()
{
    DestroyTasks();
}

void CTaskMgr::DestroyTasks()
{
    for (CTask* pTask : m_TaskOrder)
        pTask->~CTask();
    for (const auto& entry : m_RetiredTasks)
        entry.second->~CTask();
    for (CTask* pTask : m_SupersededTasks)
        pTask->~CTask();
    m_TaskOrder.clear();
    m_RetiredTasks.clear();
    m_SupersededTasks.clear();
    m_TaskBlocks.clear();
}

void CTaskMgr::SetResMgr(const CTaskResMgr* pResMgr)
{
    // The tasks let go of the rows of the tables they were bound to: at a stop (null), as the host
    // may free or replace its tables before the next start, and at a start (its own configuration
    // manager, which is not compared with the last one, whose address a new one may well take),
    // whose Init binds them to the rows of its tables. The task objects stay either way.
    if (m_bInitialised)
        ReleaseRows();
    m_pResMgr = pResMgr;
}

std::vector<CTaskNpc2*> CTaskMgr::NpcRecords() const
{
    std::vector<CTaskNpc2*> records;
    records.reserve(m_Npcs.size());
    for (const auto& entry : m_Npcs)
        records.push_back(entry.second.get());
    std::sort(records.begin(), records.end(),
              [](const CTaskNpc2* a, const CTaskNpc2* b) { return a->GetNpcId() < b->GetNpcId(); });
    return records;
}

void CTaskMgr::ReleaseRows()
{
    // The records list the tasks and listen to them: they let go first (their marks become
    // "none"). The records themselves stay (the host may keep them) and are bound again by Init.
    for (CTaskNpc2* pNpc : NpcRecords())
        pNpc->Unbind();
    // The tasks stay listed with their states, and so do the state lists: until the next start a
    // task answers what it holds itself.
    for (CTask* pTask : m_TaskOrder)
        pTask->ReleaseRows();
    // What only the rows can tell goes with them: every index and list built from them.
    m_PrerequisiteIds.clear();
    m_PrerequisitePositions.clear();
    for (CTaskIdIndex* pIndex : {&m_SubmitNpcIndex, &m_AcceptNpcIndex, &m_PrerequisiteIndex, &m_TriggerIndex,
                                 &m_KindIndex, &m_GroupIndex})
        *pIndex = CTaskIdIndex();
    m_nPracticeTaskId = -1;
    for (std::vector<std::int32_t>* pIds : {&m_PlayerConditionIds, &m_ModuleConditionIds, &m_DailyResetIds,
                                            &m_WeeklyResetIds, &m_MonthlyResetIds, &m_JobTaskIds})
        pIds->clear();
    m_Kind9OnLog.clear();
    m_bInitialised = false;
}

void CTaskMgr::ResetToInitialState()
{
    g_nCycleBonus = 0;
    if (CCounterMgr* pCounters = CCounterMgr::GetSingleton())
        pCounters->ResetToInitialState();
    // Silently, as the tasks were built: every state list starts empty again.
    for (CTask* pTask : m_TaskOrder)
        pTask->ResetToInitialState();
    for (CTaskIdList* pList : StateLists())
        pList->Clear();
    m_Kind9OnLog.clear();
    // Every task is new again: the marks follow, and a record whose mark changes says so.
    for (CTaskNpc2* pNpc : NpcRecords())
        pNpc->UpdateTaskMark(false);
}

void CTaskMgr::ResetPlayerState()
{
    std::vector<CTask*> openBorderTasks;
    for (const int nKind : {TK_BORDER_GROUP, TK_BORDER})
        for (const std::int32_t nTaskId : m_KindIndex.Find(nKind))
            if (CTask* pTask = FindTask(nTaskId); pTask != nullptr && pTask->IsEnabled())
                openBorderTasks.push_back(pTask);
    ResetToInitialState();
    for (CTask* pTask : openBorderTasks)
        pTask->SetEnabled(true);
}

bool CTaskMgr::Init(std::map<int, std::list<int>>* pItemTasks)
{
    if (m_bInitialised || m_pResMgr == nullptr)
        return false;
    const std::vector<STaskConfig>& rows = m_pResMgr->TaskConfigs();
    const std::size_t nRows = rows.size();

    // What the tasks of the last start were bound to stays until they are bound again or retired:
    // their records, goals and look-up. Everything else of a start begins empty.
    std::vector<CTask*> lastOrder = std::move(m_TaskOrder);
    const std::vector<STaskAcceptRecord> lastRecords = std::move(m_Records);
    const std::vector<STaskGoalState> lastGoalPool = std::move(m_GoalPool);
    const CTaskIdMap lastPositions = std::move(m_Positions);
    const std::vector<std::uint32_t> lastDensePositions = std::move(m_DensePositions);
    const std::int32_t nLastDenseFirstId = m_nDenseFirstId;
    m_TaskOrder.clear();
    m_Records.clear();
    m_GoalPool.clear();
    m_Positions = CTaskIdMap();
    m_DensePositions.clear();
    m_nDenseFirstId = 0;
    m_PrerequisiteIds.clear();
    m_PrerequisitePositions.clear();
    for (CTaskIdList* pList : StateLists())
        *pList = CTaskIdList();
    // The counters are bound again by the tasks of this start, whose limits follow a cycle bonus
    // that starts again from 0.
    if (CCounterMgr* pCounters = CCounterMgr::GetSingleton())
        pCounters->Clear();
    g_nCycleBonus = 0;

    // Every row whose id has a task of its class takes that task (the first row of an id; a task
    // listed at the last start, or one retired before); the others get new ones. A task of another
    // class than its row asks for is superseded: it is retired for good and a new task takes its id.
    std::vector<CTask*> bound;
    std::size_t nNew = nRows;
    if (!lastOrder.empty() || !m_RetiredTasks.empty())
    {
        bound.assign(nRows, nullptr);
        nNew = 0;
        for (std::size_t i = 0; i < nRows; ++i)
        {
            const std::int32_t nId = rows[i].TaskId();
            CTask* pKnown = nullptr;
            const std::uint32_t nLast = LookUpPosition(lastDensePositions, nLastDenseFirstId, lastPositions, nId);
            if (nLast < lastOrder.size())
            {
                pKnown = lastOrder[nLast];
                lastOrder[nLast] = nullptr;
            }
            else if (const auto it = m_RetiredTasks.find(nId); it != m_RetiredTasks.end())
            {
                pKnown = it->second;
                m_RetiredTasks.erase(it);
            }
            if (pKnown != nullptr && IsOfRowClass(*pKnown, rows[i]))
            {
                bound[i] = pKnown;
                continue;
            }
            if (pKnown != nullptr)
            {
                pKnown->Retire();
                m_SupersededTasks.push_back(pKnown);
            }
            ++nNew;
        }
    }
    // The new tasks lie in one block of their own, in table order.
    const std::size_t nSlotLines = TaskSlotLines();
    STaskSlotLine* pNewSlots = nullptr;
    if (nNew > 0)
    {
        std::unique_ptr<STaskSlotLine[]> pBlock(new (std::nothrow) STaskSlotLine[nNew * nSlotLines]);
        pNewSlots = pBlock.get();
        if (pBlock != nullptr)
            m_TaskBlocks.push_back(std::move(pBlock));
    }
    const std::size_t nNewSlots = pNewSlots != nullptr ? nNew : 0;
    std::size_t nNewUsed = 0;

    // Sized once: the tasks hold the addresses of their records.
    m_Records.assign(nRows, STaskAcceptRecord());
    m_TaskOrder.reserve(nRows);
    m_Positions.Reset(nRows);
    // A row has one goal or two on average, and names one or two prerequisites.
    m_GoalPool.reserve(nRows * 2);
    m_PrerequisiteIds.reserve(nRows * 2);
    // One pass in table order: each row binds or builds its task, enters its indexes and its item
    // goals.
    for (std::size_t i = 0; i < nRows; ++i)
    {
        const STaskConfig& row = rows[i];
        if (pItemTasks != nullptr)
        {
            for (int nGoal = 0; nGoal < STaskConfig::kGoalCount; ++nGoal)
            {
                const std::uint8_t nType = row.GoalType(nGoal);
                if (nType == kGoalTypeItem || nType == kGoalTypeMonster)
                    (*pItemTasks)[row.GoalKey(nGoal)].push_back(row.TaskId());
            }
        }
        CTask* pBound = bound.empty() ? nullptr : bound[i];
        if (pBound == nullptr && nNewUsed >= nNewSlots)
            continue;
        const std::size_t nPosition = m_TaskOrder.size();
        // The first row of an id stands: a second one would replace a task others already hold.
        if (!m_Positions.Insert(row.TaskId(), static_cast<std::uint32_t>(nPosition)))
        {
            CQuestor* pQuestor = CQuestor::GetSingleton();
            IKernel* pKernel = pQuestor != nullptr ? pQuestor->GetKernel() : nullptr;
            if (pKernel != nullptr && pKernel->GetLogger() != nullptr)
                pKernel->GetLogger()->Log(2, PLAIN_TEXT(txt::kSourceTaskMgr), __LINE__,
                                          PLAIN_TEXT(txt::kLogDuplicateTask), row.TaskId(), static_cast<int>(i));
            continue;
        }
        const STaskStorage storage{&m_Records[nPosition], &m_GoalPool, &m_PrerequisiteIds};
        CTask* pTask = pBound;
        if (pTask != nullptr)
            pTask->Rebind(row, storage);
        else
            pTask = CreateTaskAt(&pNewSlots[nNewUsed++ * nSlotLines], row, storage);
        m_TaskOrder.push_back(pTask);
        IndexTask(*pTask);
    }
    // A task of the last start whose id no row has now is retired: no longer listed, but kept (the
    // host may hold it) and bound again by a later start whose tables have its id.
    for (CTask* pTask : lastOrder)
    {
        if (pTask == nullptr)
            continue;
        pTask->Retire();
        m_RetiredTasks.insert_or_assign(pTask->GetId(), pTask);
    }
    m_GoalPool.shrink_to_fit();
    m_PrerequisiteIds.shrink_to_fit();
    for (CTaskIdIndex* pIndex : {&m_SubmitNpcIndex, &m_AcceptNpcIndex, &m_PrerequisiteIndex, &m_TriggerIndex,
                                 &m_KindIndex, &m_GroupIndex})
        pIndex->Freeze();
    BuildDenseTaskTable();
    m_PrerequisitePositions.resize(m_PrerequisiteIds.size());
    for (std::size_t i = 0; i < m_PrerequisiteIds.size(); ++i)
        m_PrerequisitePositions[i] = PositionOf(m_PrerequisiteIds[i]);
    // Every task enters the locked list at its activation, and may become available.
    m_LockedIds.Reserve(m_TaskOrder.size());
    m_AvailableIds.Reserve(m_TaskOrder.size());
    AddTaskHookOnce(g_vecTaskStateHooks, static_cast<PFN_TaskStateHook>(&CTaskMgr::OnTaskStateChanged));
    m_bInitialised = true;
    // Records made for an earlier start list this start's tasks of their NPC.
    for (CTaskNpc2* pNpc : NpcRecords())
        pNpc->Rebind();
    return true;
}

void CTaskMgr::BuildDenseTaskTable()
{
    m_DensePositions.clear();
    if (m_TaskOrder.empty())
        return;
    std::int64_t nFirst = m_TaskOrder.front()->GetId();
    std::int64_t nLast = nFirst;
    for (const CTask* pTask : m_TaskOrder)
    {
        nFirst = std::min<std::int64_t>(nFirst, pTask->GetId());
        nLast = std::max<std::int64_t>(nLast, pTask->GetId());
    }
    // At most four slots a task: sparse ids keep the id map alone.
    const std::int64_t nSpan = nLast - nFirst + 1;
    if (nSpan > kDenseSlotsPerTask * static_cast<std::int64_t>(m_TaskOrder.size()))
        return;
    m_nDenseFirstId = static_cast<std::int32_t>(nFirst);
    m_DensePositions.assign(static_cast<std::size_t>(nSpan), CTaskIdMap::kNone);
    for (std::size_t i = 0; i < m_TaskOrder.size(); ++i)
        m_DensePositions[static_cast<std::size_t>(m_TaskOrder[i]->GetId() - nFirst)] = static_cast<std::uint32_t>(i);
    // The id map is not needed beside the table.
    m_Positions.Reset(0);
    // The state lists (still empty) find their entries by the same positions.
    for (CTaskIdList* pList : StateLists())
        pList->UseDenseIds(m_nDenseFirstId, m_DensePositions.size());
}

void CTaskMgr::IndexTask(const CTask& task)
{
    const STaskConfig& row = *task.GetConfig();
    const std::int32_t nId = task.GetId();
    m_AcceptNpcIndex.Add(row.AcceptNpc(), nId);
    m_SubmitNpcIndex.Add(row.SubmitNpc(), nId);

    // The task is listed once under each task it names, however often the list names it.
    const std::span<const std::int32_t> prerequisites = Prerequisites(task.GetAcceptRule());
    for (auto it = prerequisites.begin(); it != prerequisites.end(); ++it)
        if (std::find(prerequisites.begin(), it, *it) == it)
            m_PrerequisiteIndex.Add(*it, nId);
    if (row.TriggerId() != 0)
        m_TriggerIndex.Add(row.TriggerId(), nId);
    const int nKind = row.Kind();
    if (nKind == TK_PRACTICE)
        m_nPracticeTaskId = nId;
    if (nKind == TK_BORDER_GROUP || nKind == TK_BORDER || nKind == TK_WEEKLY)
        m_KindIndex.Add(nKind, nId);
    if (IsPlayerConditionType(row.ConditionType()))
        m_PlayerConditionIds.push_back(nId);
    else if (row.ConditionType() == kModuleConditionType)
        m_ModuleConditionIds.push_back(nId);
    if (row.RequiredJob() != 0)
        m_JobTaskIds.push_back(nId);
    if (row.GroupKey() != 0)
        m_GroupIndex.Add(row.GroupKey(), nId);
}

CTaskNpc2* CTaskMgr::FindNpc(std::int32_t nNpcId) const
{
    const auto it = m_Npcs.find(nNpcId);
    return it != m_Npcs.end() ? it->second.get() : nullptr;
}

CTaskNpc2* CTaskMgr::GetNpc(std::int32_t nNpcId)
{
    // Only NPCs that a row of the current tables names have a record: one kept from an earlier
    // start whose NPC no row names now is not reached.
    if (m_AcceptNpcIndex.Find(nNpcId).empty() && m_SubmitNpcIndex.Find(nNpcId).empty())
        return nullptr;
    if (CTaskNpc2* pNpc = FindNpc(nNpcId))
        return pNpc;
    std::unique_ptr<CTaskNpc2> pNpc(new (std::nothrow) CTaskNpc2(nNpcId));
    if (pNpc == nullptr)
        return nullptr;
    CTaskNpc2* p = pNpc.get();
    m_Npcs.emplace(nNpcId, std::move(pNpc));
    return p;
}

int CTaskMgr::CountIds(const CTaskIdIndex& index, std::int32_t nKey)
{
    return static_cast<int>(index.Find(nKey).size());
}

int CTaskMgr::GetAcceptTaskCount(std::int32_t nNpcId) const
{
    return CountIds(m_AcceptNpcIndex, nNpcId);
}

int CTaskMgr::GetSubmitTaskCount(std::int32_t nNpcId) const
{
    return CountIds(m_SubmitNpcIndex, nNpcId);
}

std::int32_t CTaskMgr::IdAt(const CTaskIdIndex& index, std::int32_t nKey, int nIndex)
{
    const std::span<const std::int32_t> ids = index.Find(nKey);
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < ids.size() ? ids[static_cast<std::size_t>(nIndex)] : -1;
}

std::int32_t CTaskMgr::GetAcceptTask(std::int32_t nNpcId, int nIndex) const
{
    return IdAt(m_AcceptNpcIndex, nNpcId, nIndex);
}

std::int32_t CTaskMgr::GetSubmitTask(std::int32_t nNpcId, int nIndex) const
{
    return IdAt(m_SubmitNpcIndex, nNpcId, nIndex);
}

CTask* CTaskMgr::GetLogTaskAt(int nIndex) const
{
    const std::int32_t nId = m_LogIds.At(nIndex);
    return nIndex >= 0 && nIndex < m_LogIds.Size() ? FindTask(nId) : nullptr;
}

bool CTaskMgr::HasLogTaskOfKind(int nKind) const
{
    for (std::int32_t nId : m_LogIds)
    {
        const CTask* pTask = FindTask(nId);
        if (pTask != nullptr && pTask->GetKind() == nKind)
            return true;
    }
    return false;
}

int CTaskMgr::GetKindTaskCount(int nKind) const
{
    return CountIds(m_KindIndex, nKind);
}

CTask* CTaskMgr::GetKindTask(int nKind, int nIndex) const
{
    return nIndex >= 0 && nIndex < GetKindTaskCount(nKind) ? FindTask(IdAt(m_KindIndex, nKind, nIndex)) : nullptr;
}

int CTaskMgr::CollectDependentTasks(std::int32_t nTaskId, std::vector<std::int32_t>& out) const
{
    const std::span<const std::int32_t> ids = m_PrerequisiteIndex.Find(nTaskId);
    out.insert(out.end(), ids.begin(), ids.end());
    return static_cast<int>(out.size());
}

void CTaskMgr::AddResetTask(int nPeriod, std::int32_t nTaskId)
{
    switch (nPeriod)
    {
    case kResetDaily: m_DailyResetIds.push_back(nTaskId); break;
    case kResetWeekly: m_WeeklyResetIds.push_back(nTaskId); break;
    case kResetMonthly: m_MonthlyResetIds.push_back(nTaskId); break;
    default: break;
    }
}

void CTaskMgr::OnTaskStateChanged(int nTaskId, int, int nNewState, int nOldState)
{
    if (CTaskMgr* pTaskMgr = GetSingleton())
        pTaskMgr->HandleStateChange(nTaskId, nNewState, nOldState);
}

void CTaskMgr::HandleStateChange(std::int32_t nId, int nNewState, int nOldState)
{
    // The task's record answers for its row, so a state change reads no row of the host.
    const std::uint32_t nPosition = PositionOf(nId);
    if (nPosition >= m_TaskOrder.size() || !m_Records[nPosition].bHasRow)
        return;
    const STaskAcceptRecord& record = m_Records[nPosition];
    const CTask& task = *m_TaskOrder[nPosition];

    Reconcile(m_AvailableIds, nId, nOldState == TS_AVAILABLE, nNewState == TS_AVAILABLE);
    Reconcile(m_LogIds, nId, IsOnLogState(nOldState), IsOnLogState(nNewState));
    Reconcile(m_OfferIds, nId, nOldState == TS_AVAILABLE, nNewState == TS_AVAILABLE && record.bOfferedByNpcs);
    Reconcile(m_LockedIds, nId, nOldState == TS_LOCKED, nNewState == TS_LOCKED);
    if (nNewState == TS_FINISHED && nOldState != TS_FINISHED && !record.bRepeatable)
        m_FinishedIds.Add(nId);
    Reconcile(m_TimedIds, nId, NeedsTimerPass(task, nOldState), NeedsTimerPass(task, nNewState));

    // The kind-9 exclusivity of the acceptance check reads this set: who of the kind is on the log.
    if (record.nKind == TK_BORDER_GROUP)
    {
        if (IsOnLogState(record.nState))
            m_Kind9OnLog.insert(nId);
        else
            m_Kind9OnLog.erase(nId);
    }
}

int CTaskMgr::GetFrame()
{
    return s_nTaskMgrFrame;
}

void CTaskMgr::Update()
{
    s_nTaskMgrFrame = (s_nTaskMgrFrame + 1) % kFrameCycle;
    if (s_nTaskMgrFrame % kTimerFrames != 0)
        return;
    // A snapshot: the timers and the re-checks may move tasks in and out of the list.
    std::vector<std::uint32_t> timed = TakePositionBuffer();
    AppendPositions(m_TimedIds, timed);
    const bool bTimeWindowPass = s_nTaskMgrFrame % kTimeWindowFrames == 0;
    // One reading of the tick for the whole pass: the timers of one frame share its time.
    const std::uint32_t dwTick = timed.empty() ? 0 : PlatformGetTickMs();
    for (std::uint32_t nPosition : timed)
    {
        // A task of the snapshot may be gone by now (a stop that a state change led to).
        if (nPosition >= m_TaskOrder.size())
            continue;
        CTask* pTask = m_TaskOrder[nPosition];
        pTask->UpdateTimerAt(dwTick);
        if (!bTimeWindowPass || pTask->GetConfig() == nullptr || !HasTimeWindow(*pTask))
            continue;
        const int nState = pTask->GetState();
        if (nState == TS_LOCKED || nState == TS_AVAILABLE)
            pTask->UpdateAvailability();
    }
    GiveBackPositionBuffer(std::move(timed));
    CheckDate();
    if (s_nTaskMgrFrame % kActivityFrames == 0)
    {
        CTaskUILogic* pUILogic = CTaskUILogic::GetSingleton();
        if (pUILogic != nullptr && pUILogic->m_pActivityList != nullptr)
            pUILogic->m_pActivityList->CheckActivityStart();
    }
}

void CTaskMgr::OnTasksSynced()
{
    for (std::size_t i = 0; i < m_TaskOrder.size(); ++i)
        m_TaskOrder[i]->Activate();
}

std::vector<std::uint32_t> CTaskMgr::TakePositionBuffer() const
{
    std::vector<std::uint32_t> positions = std::move(m_PositionBuffer);
    m_PositionBuffer = std::vector<std::uint32_t>();
    positions.clear();
    return positions;
}

void CTaskMgr::GiveBackPositionBuffer(std::vector<std::uint32_t>&& positions) const
{
    if (positions.capacity() > m_PositionBuffer.capacity())
        m_PositionBuffer = std::move(positions);
}

void CTaskMgr::AppendPositions(const CTaskIdList& ids, std::vector<std::uint32_t>& positions) const
{
    // An id without a task gives a position past the tasks, which every pass skips.
    ids.AppendMapped(positions, [this](std::int32_t nId) { return PositionOf(nId); });
}

void CTaskMgr::RefreshTasks(std::span<const std::int32_t> ids) const
{
    std::vector<std::uint32_t> positions = TakePositionBuffer();
    for (std::int32_t nId : ids)
    {
        const std::uint32_t nPosition = PositionOf(nId);
        if (nPosition < m_TaskOrder.size())
            positions.push_back(nPosition);
    }
    RefreshPositions(std::move(positions));
}

void CTaskMgr::RefreshPositions(std::vector<std::uint32_t>&& positions) const
{
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
    {
        pQuestor->RefreshOwnTasks(positions);
    }
    else
    {
        // Without the module object no task may be accepted.
        for (std::uint32_t nPosition : positions)
            if (nPosition < m_TaskOrder.size() && m_Records[nPosition].nState == TS_AVAILABLE)
                m_TaskOrder[nPosition]->ApplyAvailability(false);
    }
    GiveBackPositionBuffer(std::move(positions));
}

void CTaskMgr::RefreshActiveTasks()
{
    // Both snapshots are taken before the first change: the refresh itself moves tasks between the
    // lists.
    std::vector<std::uint32_t> positions = TakePositionBuffer();
    AppendPositions(m_LockedIds, positions);
    AppendPositions(m_AvailableIds, positions);
    RefreshPositions(std::move(positions));
}

void CTaskMgr::RefreshJobTasks()
{
    RefreshTasks(m_JobTaskIds);
}

void CTaskMgr::RefreshTriggeredTasks(std::int32_t nTriggerId)
{
    RefreshTasks(m_TriggerIndex.Find(nTriggerId));
}

void CTaskMgr::RefreshModuleConditionTasks()
{
    RefreshTasks(m_ModuleConditionIds);
}

void CTaskMgr::RefreshPlayerConditionTasks()
{
    RefreshTasks(m_PlayerConditionIds);
}

void CTaskMgr::RefreshDependentTasks(std::int32_t nTaskId)
{
    RefreshTasks(m_PrerequisiteIndex.Find(nTaskId));
}

void CTaskMgr::CloseTaskGroup(std::int32_t nGroupKey)
{
    for (std::int32_t nId : m_GroupIndex.Find(nGroupKey))
    {
        CTask* pTask = FindTask(nId);
        if (pTask == nullptr)
            continue;
        if (pTask->GetState() == TS_ACCEPTED || pTask->GetState() == TS_GOALS_COMPLETE)
            pTask->OnFailed();
        else
            pTask->MarkFinished();
    }
}

// (date, seconds ahead) the local date of the server clock that many seconds ahead; false while
// there is no clock or it reads 0 (no time yet).
static bool ServerDate(std::tm& date, std::int64_t nAheadSec)
{
    if (g_pTimeModule == nullptr)
        return false;
    std::int32_t nTime = 0;
    std::int32_t nExtra = 0;
    g_pTimeModule->GetServerTime(&nTime, &nExtra);
    return nTime != 0 && PlatformLocalTime(static_cast<std::int64_t>(nTime) + nAheadSec, &date);
}

static bool DayCheckDate(std::tm& date)
{
    return ServerDate(date, kDayCheckLeadSec);
}

void CTaskMgr::StoreServerDate()
{
    // The server's own date, not the day check's: the counters of a full state in the last seconds
    // of a day are that day's, and the day check's midnight resets them.
    std::tm today{};
    m_bStoreFirstReading = !ServerDate(today, 0);
    if (!m_bStoreFirstReading)
        m_tmLastDate = today;
}

void CTaskMgr::CheckDate()
{
    std::tm today{};
    if (!DayCheckDate(today))
        return;
    // The counters of a full state that came before the server's time are those of this day.
    if (m_bStoreFirstReading)
    {
        m_bStoreFirstReading = false;
        m_tmLastDate = today;
        return;
    }
    // Only a date later than the stored one is a new day: a clock corrected back across midnight
    // changes nothing, and the new-day work does not run again when midnight passes once more.
    // Before the first check the stored date is all zero, earlier than any real date.
    if (!IsLaterDay(today, m_tmLastDate))
        return;
    // A new week or month is any date past the stored one's week or month, so a jump over a Monday
    // or a first of the month (a client asleep for days) still resets.
    const bool bNewWeek = WeekOf(today) != WeekOf(m_tmLastDate);
    const bool bNewMonth = !SameMonth(today, m_tmLastDate);
    OnNewDay();
    if (bNewWeek)
    {
        ResetTasks(m_KindIndex.Find(TK_WEEKLY));
        ResetWeekly();
    }
    if (bNewMonth)
        ResetMonthly();
    m_tmLastDate = today;
}

void CTaskMgr::OnNewDay()
{
    if (CCounterMgr* pCounters = CCounterMgr::GetSingleton())
        pCounters->ResetAll();
    RefreshActiveTasks();
    g_nCycleBonus = 0;
    ResetDaily();
    auto* pPractice = dynamic_cast<CPracticeTask*>(FindTask(m_nPracticeTaskId));
    if (pPractice == nullptr)
        return;
    pPractice->m_nPracticeState = 2;
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
        pQuestor->PostEvent(EC_TASK, TE_NEW_DAY, 0, 0, 0, 0, 0);
}

void CTaskMgr::ResetTasks(std::span<const std::int32_t> ids) const
{
    for (std::int32_t nId : ids)
        if (CTask* pTask = FindTask(nId))
            pTask->ClearFinishedOnce();
    RefreshTasks(ids);
}

// The reset lists keep their tasks: a task with a reset period is reset at every one of its periods
// for as long as the process runs.
void CTaskMgr::ResetDaily()
{
    ResetTasks(m_DailyResetIds);
}

void CTaskMgr::ResetWeekly()
{
    ResetTasks(m_WeeklyResetIds);
}

void CTaskMgr::ResetMonthly()
{
    ResetTasks(m_MonthlyResetIds);
}
