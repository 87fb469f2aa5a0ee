// The task queries of the module interface and the module object's task services: NPC marks, task
// states and goal values, the targets of accepted tasks, the goal tips by level and by rank, the
// area report, the texts of special tasks, the level-graded rewards and the text kept for a
// hand-in. They read the task manager, its tasks and the configuration of the current start, and
// answer their neutral value (0, -1, null, empty or false) when a part, a task or a row is missing.
// Texts and arrays that the host passes may be null; they count as empty.
#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "Tasks/PracticeTask.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Tasks/RandomEntranceTask.h"
#include "ScriptNumber.h"
#include "Tasks/Task.h"
#include "Tasks/TaskActor.h"
#include "Tasks/TaskMgr.h"
#include "Tasks/TaskNpc2.h"
#include "Config/TaskResMgr.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Activities/TaskActivityList.h"

namespace
{
// The goal tips: the tip channel and code.
constexpr int kTipChannel = 5;
constexpr int kTipGoalTip = 20506;

// The goal types these queries look at.
constexpr std::uint8_t kGoalTypeNone = 0;
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr std::uint8_t kGoalTypeMonster = 4;
constexpr std::uint8_t kGoalTypeTarget = 11;
constexpr std::uint8_t kGoalTypeArea = 12;
constexpr std::uint8_t kGoalTypeTargetGroup = 13;
constexpr std::uint8_t kGoalTypeRank = 15;
constexpr std::uint8_t kGoalTypeLevel = 16;
constexpr std::uint8_t kGoalTypeTargetGroup2 = 28;

// The kinds whose target goals are flagged as special.
constexpr int kKindSpecialTarget1 = 19;
constexpr int kKindSpecialTarget2 = 22;

// A sub configuration shows its target tip only for this quality.
constexpr std::int16_t kTipQuality = 1;
// The family cycle words run from 0 to this cycle.
constexpr int kLastFamilyCycle = 10;
// The target-tip text of a text record.
constexpr int kTextTargetTip = 2;

// A rank grade name as a tip shows it.
constexpr std::size_t kGradeNameChars = 23;

// The level reward value: the player's level attribute, the data table of level rows keyed by a
// 2-byte level, and the value in the row.
constexpr int kAttributeLevel = 103;
constexpr int kLevelRewardDataTable = 31;
constexpr int kLevelKeySize = 2;
constexpr std::size_t kLevelRewardValueOffset = 2;

// The kind data of practice and random entrance tasks: the name id, the map id and the position
// in hundredths.
constexpr std::size_t kKindDataNameId = 17;
constexpr std::size_t kKindDataMapId = 21;
constexpr std::size_t kKindDataX = 23;
constexpr std::size_t kKindDataY = 27;
constexpr int kKindDataPositionScale = 100;
// The info text of a special task: at most 1279 characters.
constexpr std::size_t kInfoTextSize = 1280;

// The area-reached request: command byte of message type 30.
constexpr std::uint8_t kCmdAreaReached = 10;

// The window name of the window select: at most 259 characters.
constexpr std::size_t kWindowNameSize = 260;

CTaskMgr* TaskMgr()
{
    return CTaskMgr::GetSingleton();
}

CTask* FindTaskById(int nTaskId)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
}

const char* TextOrEmpty(const char* pszText)
{
    return pszText != nullptr ? pszText : "";
}

// The name (the first text) of the task's text row; "" without a row or a name. The text stays
// valid while the host keeps its tables.
const char* TaskTextName(int nTaskId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(nTaskId) : nullptr;
    return pText != nullptr ? TextOrEmpty(pText->apszTexts[0]) : "";
}

// The run-time name of a task (its 64-character field, terminated or not).
std::string_view RunTimeName(const CTask& task)
{
    return {task.GetName(), strnlen(task.GetName(), STaskGoalState::kNameSize)};
}

// True when the task's configuration row exists and has the kind.
bool RowKindIs(int nTaskId, int nKind)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    return pRow != nullptr && pRow->Kind() == nKind;
}

// Calls fn(task, row) for every accepted task (state 3) of the task log that has a configuration
// row, in log order, until fn returns false. The ids are copied first, so a callee may change the
// log without disturbing the walk.
template <class Fn>
void ForEachAcceptedTask(Fn fn)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    if (pTaskMgr == nullptr)
        return;
    const std::vector<std::int32_t> ids = pTaskMgr->LogIds().Ids();
    for (std::int32_t nId : ids)
    {
        CTask* pTask = pTaskMgr->FindTask(nId);
        if (pTask == nullptr || pTask->GetState() != TS_ACCEPTED || pTask->GetConfig() == nullptr)
            continue;
        if (!fn(*pTask, *pTask->GetConfig()))
            return;
    }
}

// Calls fn(goal) for the goals of a row up to the first goal without a type, until fn returns
// false; false when fn stopped the walk.
template <class Fn>
bool ForEachGoal(const STaskConfig& row, Fn fn)
{
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        const STaskGoal goal = row.Goal(i);
        if (goal.nType == kGoalTypeNone)
            break;
        if (!fn(goal))
            return false;
    }
    return true;
}

// A target-tip text of a task through the text engine; the fallback target text when it is empty.
const char* TargetTipText(const char* pszText, int nTaskId)
{
    const char* pszShown = TextOrEmpty(pszText);
    if (const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr())
        pszShown = TextOrEmpty(pResMgr->FormatTaskText(pszShown, nTaskId, false, false));
    return *pszShown != '\0' ? pszShown : PLAIN_TEXT(txt::kTargetTipFallback);
}

// The cycle word of a family task (cycle 0 to 10).
const char* FamilyCycleWord(int nCycle)
{
    static const char* const s_apszWords[] = {
        PLAIN_TEXT(txt::kFamilyCycleWord0), PLAIN_TEXT(txt::kFamilyCycleWord1), PLAIN_TEXT(txt::kFamilyCycleWord2),
        PLAIN_TEXT(txt::kFamilyCycleWord3), PLAIN_TEXT(txt::kFamilyCycleWord4), PLAIN_TEXT(txt::kFamilyCycleWord5),
        PLAIN_TEXT(txt::kFamilyCycleWord6), PLAIN_TEXT(txt::kFamilyCycleWord7), PLAIN_TEXT(txt::kFamilyCycleWord8),
        PLAIN_TEXT(txt::kFamilyCycleWord9), PLAIN_TEXT(txt::kFamilyCycleWord10)};
    static_assert(std::size(s_apszWords) == kLastFamilyCycle + 1);
    return s_apszWords[nCycle];
}

// The name of the highest grade (searched from the last down) whose threshold the value reaches,
// cut to the length a tip shows; empty when no grade qualifies.
void GradeName(const SRankRow& row, int nValue, char (&szOut)[kGradeNameChars + 1])
{
    szOut[0] = '\0';
    for (int i = SRankRow::kGradeCount - 1; i >= 0; --i)
    {
        if (row.GradeThreshold(i) <= nValue)
        {
            CopyText(szOut, sizeof(szOut), row.GradeName(i));
            return;
        }
    }
}

// The player's level reward value times the factor, kept inside the int range; 0 without the
// player, the data tables or the level's row.
int ScaledLevelReward(int nFactor)
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pPlayer == nullptr || g_pDataTables == nullptr)
        return 0;
    std::uint8_t key[kLevelKeySize] = {};
    CByteWriter keyWriter(key, sizeof(key));
    keyWriter.I16(static_cast<std::int16_t>(pPlayer->GetAttribute(kAttributeLevel, 0)));
    const void* pRow = g_pDataTables->FindRow(kLevelRewardDataTable, key, kLevelKeySize);
    ITable* pTable = g_pDataTables->GetTable(kLevelRewardDataTable);
    if (pRow == nullptr || pTable == nullptr)
        return 0;
    const CByteReader row(pRow, pTable->GetRowSize());
    const long long nScaled = static_cast<long long>(row.I32(kLevelRewardValueOffset)) * nFactor;
    return static_cast<int>(std::clamp<long long>(nScaled, INT_MIN, INT_MAX));
}
} // namespace

// ---- IQuestor: NPC records and marks -----------------------------------------------------------

int CQuestor::GetNpcTaskMark(int nNpcId)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    const CTaskNpc2* pNpc = pTaskMgr != nullptr ? pTaskMgr->GetNpc(nNpcId) : nullptr;
    return pNpc != nullptr ? pNpc->GetTaskMark() : NM_NONE;
}

int CQuestor::GetNpcTaskMarkOrNone(int nNpcId)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    const CTaskNpc2* pNpc = pTaskMgr != nullptr ? pTaskMgr->GetNpc(nNpcId) : nullptr;
    return pNpc != nullptr ? pNpc->GetTaskMark() : -1;
}

int CQuestor::HasNoTaskToSubmit(int nNpcId)
{
    return GetNpcTaskMark(nNpcId) == NM_HAND_IN ? 0 : 1;
}

void CQuestor::FillNpcDialog(STaskDialog* pDialog, int nNpcId)
{
    if (m_pResMgr != nullptr)
        m_pResMgr->BuildNpcDialog(pDialog, nNpcId);
}

int CQuestor::NpcHasTask(int nNpcId, int nTaskId)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    if (CTaskMgr::CurrentResMgr() == nullptr)
        return 0;
    const CTaskNpc2* pNpc = pTaskMgr->GetNpc(nNpcId);
    return pNpc != nullptr && pNpc->HasTask(nTaskId) ? 1 : 0;
}

int CQuestor::NpcHasTasks(int nNpcId)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    if (CTaskMgr::CurrentResMgr() == nullptr)
        return 0;
    const CTaskNpc2* pNpc = pTaskMgr->GetNpc(nNpcId);
    return pNpc != nullptr && pNpc->GetTaskCount() > 0 ? 1 : 0;
}

int CQuestor::CountNpcTasksInState(int nNpcId, int nState)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    const CTaskNpc2* pNpc = pTaskMgr != nullptr ? pTaskMgr->GetNpc(nNpcId) : nullptr;
    if (pNpc == nullptr)
        return 0;
    int nCount = 0;
    for (int i = 0; i < pNpc->GetTaskCount(); ++i)
    {
        const CTask* pTask = pTaskMgr->FindTask(pNpc->GetTaskIdAt(i));
        if (pTask != nullptr && (nState == -1 || pTask->GetState() == nState))
            ++nCount;
    }
    return nCount;
}

int CQuestor::FindAcceptableKind4Task(int nNpcId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const int nTaskId = pResMgr != nullptr ? pResMgr->FindKind4TaskOfNpc(nNpcId) : -1;
    return nTaskId != -1 && CanAcceptTaskNow(nTaskId) != 0 ? nTaskId : -1;
}

ITaskNpc* CQuestor::GetNpcRecord(int nNpcId)
{
    CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->GetNpc(nNpcId) : nullptr;
}

int CQuestor::IsNpcRowFlagged(int nId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const SNpcRow* pRow = pResMgr != nullptr ? pResMgr->FindNpcRow(nId) : nullptr;
    return pRow != nullptr && pRow->Flag() != 0 ? 1 : 0;
}

// ---- IQuestor: tasks and their goals -----------------------------------------------------------

int CQuestor::GetLogTaskCount()
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->LogIds().Size() : 0;
}

int CQuestor::HasLogTaskNamed(const char* pszName)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    if (pTaskMgr == nullptr)
        return 0;
    const std::string_view name = TextOrEmpty(pszName);
    for (std::int32_t nId : pTaskMgr->LogIds())
    {
        const CTask* pTask = pTaskMgr->FindTask(nId);
        if (pTask != nullptr && RunTimeName(*pTask) == name)
            return 1;
    }
    return 0;
}

int CQuestor::IsTaskOnLog(int nTaskId)
{
    const CTask* pTask = FindTaskById(nTaskId);
    return pTask != nullptr && pTask->IsOnLog() ? 1 : 0;
}

int CQuestor::GetTaskState(int nTaskId)
{
    const CTask* pTask = FindTaskById(nTaskId);
    return pTask != nullptr ? pTask->GetState() : -1;
}

int CQuestor::IsTaskFinishedOnce(int nTaskId)
{
    const CTask* pTask = FindTaskById(nTaskId);
    return pTask != nullptr && pTask->IsFinishedOnce() ? 1 : 0;
}

ITask* CQuestor::FindTask(int nTaskId)
{
    return FindTaskById(nTaskId);
}

int CQuestor::GetGoalProgress(int nTaskId, int nGoalIndex)
{
    const CTask* pTask = FindTaskById(nTaskId);
    const STaskGoalState* pGoal = pTask != nullptr ? pTask->GetGoal(nGoalIndex) : nullptr;
    return pGoal != nullptr ? pGoal->nCurrent : 0;
}

int CQuestor::GetGoalPreviousValue(int nTaskId, int nGoalIndex)
{
    const CTask* pTask = FindTaskById(nTaskId);
    const STaskGoalState* pGoal = pTask != nullptr ? pTask->GetGoal(nGoalIndex) : nullptr;
    return pGoal != nullptr ? pGoal->nPrevious : 0;
}

int CQuestor::CheckGoalItems(int nTaskId, int nCount, const int* pItemIds, const int* pCounts)
{
    // The items offered, summed per id (in 64 bits: the host's counts may add up past the int range).
    std::map<int, long long> offered;
    if (pItemIds != nullptr && pCounts != nullptr)
        for (int i = 0; i < nCount; ++i)
            offered[pItemIds[i]] += pCounts[i];

    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pResMgr == nullptr || pResMgr->TaskTable() == nullptr || pResMgr->FindTaskConfig(nTaskId) == nullptr)
        return 1;
    std::vector<STaskGoal> goals;
    pResMgr->CollectGoalItems(nTaskId, goals);
    std::map<int, long long> wanted;
    for (const STaskGoal& goal : goals)
        if ((goal.nType == kGoalTypeItem || goal.nType == kGoalTypeMonster) && goal.nKey > 0 && goal.nTarget > 0)
            wanted[goal.nKey] += goal.nTarget;
    // Items that no goal asks for do not matter.
    for (const auto& [nItemId, nWanted] : wanted)
    {
        const auto it = offered.find(nItemId);
        if (it == offered.end() || it->second != nWanted)
            return 0;
    }
    return 1;
}

int CQuestor::IsTargetOfLogTask(int nId)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    if (pTaskMgr == nullptr)
        return 0;
    const CTaskResMgr* pResMgr = pTaskMgr->GetResMgr();
    const SNpcRow* pNpcRow = pResMgr != nullptr ? pResMgr->FindNpcRow(nId) : nullptr;
    const std::int32_t nSecondId = pNpcRow != nullptr ? pNpcRow->SecondId() : -1;
    for (std::int32_t nTaskId : pTaskMgr->LogIds().Ids())
    {
        const CTask* pTask = pTaskMgr->FindTask(nTaskId);
        if (pTask != nullptr && (pTask->WantsTarget(nId) || pTask->WantsTarget(nSecondId)))
            return 1;
    }
    return 0;
}

int CQuestor::GetTargetTips(STargetTip* pEntries, int nMax, int nTargetId)
{
    // The caller's array holds nMax entries: nothing is written beyond them, or into a null array.
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pEntries == nullptr || nMax <= 0 || pResMgr == nullptr)
        return 0;
    int nCount = 0;
    ForEachAcceptedTask([&](const CTask& task, const STaskConfig& row) {
        if (task.UsesSubGoals())
        {
            const STaskSubConfig* pSub = pResMgr->FindSubConfig(task.GetSubId(), task.GetId());
            if (pSub == nullptr || pSub->Quality() != kTipQuality || pSub->Goal(0).nKey != nTargetId)
                return true;
            STargetTip& tip = pEntries[nCount];
            if (row.Kind() == TK_FAMILY)
            {
                // A cycle outside the words ends the tips altogether.
                const int nCycle = task.GetCycle();
                if (nCycle < 0 || nCycle > kLastFamilyCycle)
                    return false;
                FormatText(tip.szTitle, sizeof(tip.szTitle), PLAIN_TEXT(txt::kFamilyTitleFormat),
                           FamilyCycleWord(nCycle));
            }
            else
            {
                CopyText(tip.szTitle, sizeof(tip.szTitle), TaskTextName(task.GetId()));
            }
            const STaskText* pSubText = task.GetTextRecord();
            CopyText(tip.szText, sizeof(tip.szText),
                     TargetTipText(pSubText != nullptr ? pSubText->apszTexts[kTextTargetTip] : nullptr, task.GetId()));
            return ++nCount < nMax;
        }
        const STaskText* pText = pResMgr->FindTaskText(task.GetId());
        return ForEachGoal(row, [&](const STaskGoal& goal) {
            if (goal.nType != kGoalTypeTarget || goal.nKey != nTargetId)
                return true;
            STargetTip& tip = pEntries[nCount];
            CopyText(tip.szTitle, sizeof(tip.szTitle), TaskTextName(task.GetId()));
            CopyText(tip.szText, sizeof(tip.szText),
                     TargetTipText(pText != nullptr ? pText->apszTexts[kTextTargetTip] : nullptr, task.GetId()));
            return ++nCount < nMax;
        });
    });
    return nCount;
}

int CQuestor::CollectTargetGoals(std::vector<STargetGoal>& records, int nTargetId)
{
    ForEachAcceptedTask([&](const CTask& task, const STaskConfig& row) {
        const std::int32_t bSpecial = row.Kind() == kKindSpecialTarget1 || row.Kind() == kKindSpecialTarget2 ? 1 : 0;
        ForEachGoal(row, [&](const STaskGoal& goal) {
            if ((goal.nType == kGoalTypeTargetGroup || goal.nType == kGoalTypeTargetGroup2) && goal.nKey2 == nTargetId)
                records.push_back({TaskTextName(task.GetId()), goal.nKey, row.TaskId(), goal.nTarget, bSpecial});
            return true;
        });
        return true;
    });
    return static_cast<int>(records.size());
}

int CQuestor::CollectDependentTasks(int nTaskId, std::vector<int>& ids)
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->CollectDependentTasks(nTaskId, ids) : static_cast<int>(ids.size());
}

bool CQuestor::GetTasksForItem(int nItemId, std::vector<int>& ids)
{
    const auto it = m_ItemTasks.find(nItemId);
    if (it == m_ItemTasks.end())
        return false;
    ids.assign(it->second.begin(), it->second.end());
    return true;
}

const char* CQuestor::GetTaskName(int nTaskId, int* pLevel)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pLevel != nullptr)
    {
        if (pResMgr == nullptr)
            *pLevel = 0;
        else if (const STaskConfig* pRow = pResMgr->FindTaskConfig(nTaskId))
            *pLevel = pRow->ListLevel();
    }
    return TaskTextName(nTaskId);
}

// ---- IQuestor: task kinds ----------------------------------------------------------------------

int CQuestor::IsPracticeTask(int nTaskId)
{
    return RowKindIs(nTaskId, TK_PRACTICE) ? 1 : 0;
}

int CQuestor::GetPracticeTaskState()
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    const auto* pPractice =
        pTaskMgr != nullptr ? dynamic_cast<const CPracticeTask*>(pTaskMgr->FindTask(pTaskMgr->GetPracticeTaskId()))
                            : nullptr;
    return pPractice != nullptr ? pPractice->m_nPracticeState : 0;
}

int CQuestor::HasPracticeTask()
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr && pTaskMgr->HasLogTaskOfKind(TK_PRACTICE) ? 1 : 0;
}

int CQuestor::HasKind4Task()
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr && pTaskMgr->HasLogTaskOfKind(TK_LEVEL_REWARD) ? 1 : 0;
}

bool IsRandomEntranceTask(CQuestor* pQuestor, int nTaskId)
{
    return pQuestor != nullptr && RowKindIs(nTaskId, TK_RANDOM_ENTRANCE);
}

int CountOfferedTasks()
{
    const CTaskMgr* pTaskMgr = TaskMgr();
    return pTaskMgr != nullptr ? pTaskMgr->OfferIds().Size() : 0;
}

// ---- IQuestor: the module's timed entries, task actors, chapter screens and activities ----------

int CQuestor::HasPendingTimer(int nActorHandle)
{
    return HasTimedEntry(nActorHandle) ? 1 : 0;
}

int CQuestor::IsTaskActor(int nActorHandle)
{
    return m_pTaskActor != nullptr && m_pTaskActor->IsTaskActor(nActorHandle) ? 1 : 0;
}

int CQuestor::IsChapterScreenShown()
{
    if (m_pUILogic == nullptr)
        return 0;
    return m_pUILogic->IsChapterScreenShown() ? 1 : 0;
}

bool CQuestor::FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck)
{
    if (m_pUILogic == nullptr || m_pUILogic->m_pActivityList == nullptr)
        return false;
    return m_pUILogic->m_pActivityList->FindOpenActivity(nNpcId, pOut, bLevelCheck);
}

// ---- IQuestor: level rewards and the pending hand-in text --------------------------------------

int CQuestor::GetLevelReward375()
{
    return ScaledLevelReward(375);
}

int CQuestor::GetLevelReward600()
{
    return ScaledLevelReward(600);
}

int CQuestor::GetLevelReward225()
{
    return ScaledLevelReward(225);
}

int CQuestor::GetLevelReward225Alt()
{
    return ScaledLevelReward(225);
}

void CQuestor::SetPendingText(int nTaskId, const char* pszText)
{
    m_nPendingValue = nTaskId;
    CopyText(m_szPendingText, sizeof(m_szPendingText), TextOrEmpty(pszText));
}

SPendingText* CQuestor::GetPendingText(SPendingText* pOut)
{
    if (pOut == nullptr)
        return nullptr;
    pOut->nTaskId = m_nPendingValue;
    static_assert(sizeof(pOut->szText) == sizeof(m_szPendingText));
    std::memcpy(pOut->szText, m_szPendingText, sizeof(pOut->szText));
    return pOut;
}

// ---- The module object's goal tips and area report ---------------------------------------------

void CQuestor::ShowLevelGoalTips(int nLevel)
{
    if (g_pTipModule == nullptr)
        return;
    ForEachAcceptedTask([nLevel](const CTask& task, const STaskConfig& row) {
        ForEachGoal(row, [&](const STaskGoal& goal) {
            if (goal.nType == kGoalTypeLevel && goal.nTarget > nLevel)
            {
                const std::string strName(RunTimeName(task));
                g_pTipModule->ShowTipFormat(kTipChannel, kTipGoalTip, PLAIN_TEXT(txt::kLevelTipFormat),
                                            strName.c_str(), nLevel, static_cast<int>(goal.nTarget));
            }
            return true;
        });
        return true;
    });
}

void CQuestor::ShowRankGoalTips(int nRankKey, int nValue)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (g_pTipModule == nullptr || pResMgr == nullptr)
        return;
    ForEachAcceptedTask([&](const CTask& task, const STaskConfig& row) {
        ForEachGoal(row, [&](const STaskGoal& goal) {
            if (goal.nType != kGoalTypeRank || goal.nKey != nRankKey || goal.nTarget <= nValue)
                return true;
            const SRankRow* pRank = pResMgr->FindRankRow(nRankKey);
            if (pRank == nullptr)
                return true;
            char szCurrent[kGradeNameChars + 1];
            char szTarget[kGradeNameChars + 1];
            GradeName(*pRank, nValue, szCurrent);
            GradeName(*pRank, goal.nTarget, szTarget);
            const std::string strName(RunTimeName(task));
            g_pTipModule->ShowTipFormat(kTipChannel, kTipGoalTip, PLAIN_TEXT(txt::kRankTipFormat), strName.c_str(),
                                        szCurrent, szTarget);
            return true;
        });
        return true;
    });
}

void CQuestor::ReportAreaReached(int nMapId, int nAreaId)
{
    if (g_pNetModule == nullptr)
        return;
    ForEachAcceptedTask([&](const CTask& task, const STaskConfig& row) {
        ForEachGoal(row, [&](const STaskGoal& goal) {
            if (goal.nType != kGoalTypeArea || goal.nKey != nMapId || goal.nKey2 != nAreaId)
                return true;
            unsigned char* pBuffer = g_pNetModule->GetSendBuffer();
            if (pBuffer == nullptr)
                return false;
            CByteWriter writer(pBuffer, kNetSendBufferMinSize);
            writer.U8(kCmdAreaReached);
            writer.I32(task.GetId());
            g_pNetModule->Send(SM_TASK, kNetSendFlags, 0, 0);
            return true;
        });
        return true;
    });
}

// ---- The special-task texts --------------------------------------------------------------------

const char* CQuestor::FormatSpecialTaskInfo(int nTaskId)
{
    static std::string s_strInfo;
    const std::uint8_t* pKindData = nullptr;
    std::string_view format;
    if (IsPracticeTask(nTaskId) != 0)
    {
        const auto* pTask = dynamic_cast<const CPracticeTask*>(FindTaskById(nTaskId));
        if (pTask == nullptr)
            return nullptr;
        pKindData = pTask->m_PracticeData;
        format = PLAIN_TEXT(txt::kPracticeInfoFormat);
    }
    else
    {
        const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
        const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
        const auto* pTask = dynamic_cast<const CRandomEntranceTask*>(FindTaskById(nTaskId));
        if (pRow == nullptr || pRow->Kind() != TK_RANDOM_ENTRANCE || pTask == nullptr)
            return nullptr;
        pKindData = pTask->m_EntranceData;
        // The configuration's format: applied by FormatArgs, which takes only the conversions of
        // these five arguments.
        format = pRow->InfoFormat();
    }
    if (g_pDataTables == nullptr)
        return nullptr;
    const CByteReader data(pKindData, CPracticeTask::kKindDataSize);
    const SMapRecord* pMap = g_pDataTables->GetMapRecord(data.U16(kKindDataMapId));
    const char* pszName = g_pDataTables->GetName(data.I32(kKindDataNameId));
    if (pMap == nullptr || pszName == nullptr)
        return nullptr;
    char szMapName[SMapRecord::kSize];
    CopyText(szMapName, sizeof(szMapName),
             CByteReader(pMap->bytes, sizeof(pMap->bytes)).Text(SMapRecord::kNameOffset, SMapRecord::kSize));
    char szInfo[kInfoTextSize] = {};
    FormatArgs(szInfo, sizeof(szInfo), format,
               {SFormatArg::Text(szMapName), SFormatArg::Int(data.I32(kKindDataX) / kKindDataPositionScale),
                SFormatArg::Int(data.I32(kKindDataY) / kKindDataPositionScale), SFormatArg::Text(pszName),
                SFormatArg::Text(pszName)});
    s_strInfo = szInfo;
    return s_strInfo.c_str();
}

const char* CQuestor::GetPracticeNote(int nTaskId)
{
    static std::string s_strNote;
    if (IsPracticeTask(nTaskId) == 0)
        return nullptr;
    s_strNote = PLAIN_TEXT(txt::kPracticeNote);
    return s_strNote.c_str();
}

// ---- The window select script function ---------------------------------------------------------

int CQuestor::LuaSelectTaskWindow(lua_State* L)
{
    const int nWindow = ScriptNumberToInt(lua_tonumber(L, 1) + 1.0);
    CQuestor* pQuestor = GetSingleton();
    if (g_pUIModule == nullptr || pQuestor == nullptr)
        return 0;
    char szName[kWindowNameSize] = {};
    FormatText(szName, sizeof(szName), PLAIN_TEXT(txt::kSelectTaskWindowFormat), nWindow);
    IWindow* pWindow = g_pUIModule->FindWindow(szName);
    if (pWindow == nullptr || pWindow->GetHandle() == 0 || pQuestor->m_pUILogic == nullptr)
        return 0;
    pQuestor->m_pUILogic->m_nChosenRewardItem = static_cast<std::int32_t>(pWindow->GetHandle());
    return 0;
}
