// The configuration manager's lookups that combine rows with the player's task objects.
#include <algorithm>

#include "Core/HostModules.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Tasks/TaskNpc2.h"
#include "Config/TaskResMgr.h"

namespace
{
// Rank of a row's task in the NPC dialog order: sub-goal kinds first, then by state 4, 2, 3.
int StateRank(int nState)
{
    switch (nState)
    {
    case TS_GOALS_COMPLETE:
        return 0;
    case TS_AVAILABLE:
        return 1;
    case TS_ACCEPTED:
        return 2;
    default:
        return 3;
    }
}

int TaskStateOf(const CTaskMgr* pTaskMgr, std::int32_t nTaskId)
{
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    return pTask != nullptr ? pTask->GetState() : -1;
}
} // namespace

// True when a goes before b; a strict weak ordering (a null row never goes first).
static bool CompareNpcTaskRows(const STaskConfig* a, const STaskConfig* b, const CTaskMgr* pTaskMgr)
{
    if (a == nullptr)
        return false;
    if (b == nullptr)
        return true;
    const bool bSubA = IsSubGoalKind(a->Kind());
    const bool bSubB = IsSubGoalKind(b->Kind());
    if (bSubA != bSubB)
        return bSubA;
    return StateRank(TaskStateOf(pTaskMgr, a->TaskId())) < StateRank(TaskStateOf(pTaskMgr, b->TaskId()));
}

int CTaskResMgr::CollectNpcTasks(std::vector<const STaskConfig*>& rows, std::int32_t nNpcId) const
{
    rows.clear();
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    CTaskNpc2* pNpc = pTaskMgr != nullptr ? pTaskMgr->GetNpc(nNpcId) : nullptr;
    if (pNpc == nullptr)
        return 0;
    for (int i = 0; i < pNpc->GetTaskCount(); ++i)
    {
        const CTask* pTask = pTaskMgr->FindTask(pNpc->GetTaskIdAt(i));
        if (pTask == nullptr || pTask->GetConfig() == nullptr)
            continue;
        if (pTask->GetState() == TS_AVAILABLE || pTask->GetState() == TS_GOALS_COMPLETE)
            rows.push_back(pTask->GetConfig());
    }
    std::stable_sort(rows.begin(), rows.end(), [pTaskMgr](const STaskConfig* a, const STaskConfig* b) {
        return CompareNpcTaskRows(a, b, pTaskMgr);
    });
    return static_cast<int>(rows.size());
}

int CTaskResMgr::CollectGoalItems(std::int32_t nTaskId, std::vector<STaskGoal>& goals) const
{
    goals.clear();
    const STaskConfig* pRow = FindTaskConfig(nTaskId);
    if (pRow == nullptr)
        return 0;
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        const STaskGoal goal = pRow->Goal(i);
        if (goal.nType != 1 || goal.nKey <= 0 || goal.nTarget <= 0)
            continue;
        if (g_pItemModule != nullptr && g_pItemModule->GetItemClass(goal.nKey) == 1)
        {
            // One entry per unit; a target beyond any real stack size is a broken row, not a
            // reason to allocate billions of entries.
            constexpr std::int32_t kMaxUnits = 65535;
            STaskGoal unit = goal;
            unit.nTarget = 1;
            goals.insert(goals.end(), static_cast<std::size_t>(std::min(goal.nTarget, kMaxUnits)), unit);
        }
        else
        {
            goals.push_back(goal);
        }
    }
    return static_cast<int>(goals.size());
}

bool IsTaskRepeatable(const STaskConfig* pRow)
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pRow == nullptr || pTaskMgr == nullptr)
        return false;
    const CTask* pTask = pTaskMgr->FindTask(pRow->TaskId());
    return pTask != nullptr && pTask->IsRepeatable();
}
