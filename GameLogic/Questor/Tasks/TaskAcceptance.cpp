// The task acceptance check: whether the player may take a task now. Every task availability rests
// on it. It reads the task's row, the task object and its counter, the player and a few host
// modules, and changes nothing. A host module that a rule needs but that is missing refuses, except
// the condition-5 module, whose absence lets its rule pass.
#include <cstdlib>
#include <ctime>

#include "ByteReader.h"
#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "IConditionModule.h"
#include "Tasks/IdList.h"
#include "Platform.h"
#include "Core/Questor.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "CompilerSupport.h"

namespace
{
constexpr int kAttributeLevel = 103;
// The player's condition record: byte 5 (unsigned) and byte 6.
constexpr std::size_t kConditionRecordByte5 = 5;
constexpr std::size_t kConditionRecordByte6 = 6;
// Condition type 1 with this parameter asks only for a value other than 0.
constexpr int kAnyNonZero = 6;
// The formatted local time: at most 15 characters in a 16-byte buffer.
constexpr std::size_t kTimeWindowBufferSize = 16;

// The prerequisite rule: all listed tasks finished once, or one of them for an any-of list;
// isDone(i) tells whether the i-th of the nListed tasks counts as finished.
template <class FnDone>
bool PrerequisitesMet(const STaskAcceptRule& rule, std::size_t nListed, FnDone isDone)
{
    if (!rule.bPrerequisitesListed)
        return true;
    for (std::size_t i = 0; i < nListed; ++i)
        if (isDone(i) == rule.bPrerequisitesAnyOf)
            return rule.bPrerequisitesAnyOf;
    return !rule.bPrerequisitesAnyOf;
}

// The prerequisite rule by the ids of the tasks: finished once, or the extra done id.
bool PrerequisiteIdsMet(const STaskAcceptRule& rule, std::span<const std::int32_t> ids, const CTaskMgr& taskMgr,
                        int nExtraDoneId)
{
    return PrerequisitesMet(rule, ids.size(), [&](std::size_t i) {
        if (nExtraDoneId != -1 && ids[i] == nExtraDoneId)
            return true;
        const CTask* pTask = taskMgr.FindTask(ids[i]);
        return pTask != nullptr && pTask->IsFinishedOnce();
    });
}

// The prerequisite rule of one of the manager's own rules (no extra done id), by the positions of
// the tasks: each is one read of that task's record. Every listed task is read, with no branch on
// its answer: the lists are short, and reads that do not wait on each other overlap.
QUESTOR_ALWAYS_INLINE inline bool OwnPrerequisitesMet(const STaskAcceptRule& rule, const CTaskMgr& taskMgr)
{
    if (!rule.bPrerequisitesListed)
        return true;
    const std::span<const std::uint32_t> positions = taskMgr.PrerequisitePositions(rule);
    const std::span<const STaskAcceptRecord> records = taskMgr.Records();
    bool bAny = false;
    bool bAll = true;
    for (const std::uint32_t nPosition : positions)
    {
        const bool bDone = nPosition < records.size() && records[nPosition].bFinishedOnce;
        bAny = bAny || bDone;
        bAll = bAll && bDone;
    }
    return rule.bPrerequisitesAnyOf ? bAny : bAll;
}

// The local time of the server clock as the decimal number the time windows are written in; false
// without the clock.
bool ServerTimeOfDay(int& nValue)
{
    if (g_pTimeModule == nullptr)
        return false;
    std::int32_t nTime = 0;
    std::int32_t nExtra = 0;
    g_pTimeModule->GetServerTime(&nTime, &nExtra);
    std::tm local{};
    if (!PlatformLocalTime(nTime, &local))
        return false;
    char szText[kTimeWindowBufferSize] = {};
    std::strftime(szText, kTimeWindowBufferSize - 1, PLAIN_TEXT(txt::kTimeWindowFormat), &local);
    nValue = ParseDecimal(szText);
    return true;
}
// Whether the time of day lies in the window; both bounds count as inside, 0 is no bound. A start
// after the end is a window across midnight (22:00 to 02:00 admits 23:00 and 01:00).
bool TimeWindowAdmits(int nStart, int nEnd, int nNow)
{
    if (nStart > 0 && nEnd > 0 && nStart > nEnd)
        return nNow >= nStart || nNow <= nEnd;
    return (nStart == 0 || nNow >= nStart) && (nEnd == 0 || nNow <= nEnd);
}
} // namespace

STaskAcceptRule STaskAcceptRule::Read(const STaskConfig& row, std::vector<std::int32_t>& ids)
{
    STaskAcceptRule rule;
    rule.bNetworkGate = row.NetworkGate() != 0;
    rule.nTriggerId = row.TriggerId();
    rule.nTriggerMin = row.TriggerMin();
    rule.nTimeWindowStart = row.TimeWindowStart();
    rule.nTimeWindowEnd = row.TimeWindowEnd();
    rule.nRequiredItem = row.RequiredItem();
    rule.nRequiredAttribute = row.RequiredAttribute();
    rule.nMinLevel = row.MinLevel();
    rule.nMaxLevel = row.MaxLevel();
    rule.nRequiredItemCount = row.RequiredItemCount();
    rule.nRequiredAttributeMin = row.RequiredAttributeMin();
    rule.nConditionType = row.ConditionType();
    rule.nConditionParam = row.ConditionParam();
    rule.nRequiredBranch = row.RequiredBranch();
    rule.nRequiredJob = row.RequiredJob();
    rule.nPrerequisiteStart = static_cast<std::uint32_t>(ids.size());
    const std::string_view list = row.Prerequisites();
    if (!list.empty() && list != PLAIN_TEXT(txt::kNoPrerequisite))
    {
        rule.bPrerequisitesListed = true;
        // Split into a buffer kept between calls (host thread only), then appended: one rule is
        // read per task at start-up.
        static std::vector<std::int32_t> s_Ids;
        ParseIdList(list, PLAIN_TEXT(txt::kIdListSeparator), rule.bPrerequisitesAnyOf, s_Ids);
        ids.insert(ids.end(), s_Ids.begin(), s_Ids.end());
        // A 127-character list holds at most 64 ids.
        rule.nPrerequisiteCount = static_cast<std::uint8_t>(s_Ids.size());
    }
    return rule;
}

int CQuestor::CanAcceptTaskNow(int nTaskId)
{
    return CanAcceptTask(nTaskId, 1, -1);
}

bool CQuestor::PassesAcceptCondition(const STaskAcceptRule& rule, IActor& player)
{
    const int nParam = rule.nConditionParam;
    switch (rule.nConditionType)
    {
    case 1:
    {
        const int nValue = player.GetTaskConditionA();
        if (nParam == kAnyNonZero)
            return nValue != 0;
        return nParam == 0 || nValue == nParam;
    }
    case 2: return player.GetTaskConditionB() >= nParam;
    case 3: return nParam == 0 || player.GetTaskConditionC() > 0;
    case 4: return player.GetTaskConditionB() == 0;
    case 5:
    {
        // A missing module, or one without a condition object, lets the rule pass.
        IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
        auto* pModule = static_cast<IConditionModule*>(
            pManager != nullptr ? pManager->FindModule(PLAIN_TEXT(txt::kModuleCondition)) : nullptr);
        IConditionObject* pObject = pModule != nullptr ? pModule->GetConditionObject() : nullptr;
        return pObject == nullptr || pObject->GetValue() != 0;
    }
    case 6:
    case 7:
    case 8:
    {
        // A player without a condition record is treated as a missing condition module: it passes.
        STaskConditionRecord record;
        const STaskConditionRecord* pRecord = player.GetTaskConditionRecord(&record);
        if (pRecord == nullptr)
            return true;
        const CByteReader bytes(pRecord->bytes, sizeof(pRecord->bytes));
        if (rule.nConditionType == 6)
            return bytes.U8(kConditionRecordByte5) >= nParam;
        if (rule.nConditionType == 7)
            return bytes.U8(kConditionRecordByte5) == 0;
        return bytes.U8(kConditionRecordByte6) != 0;
    }
    case 9: return player.GetTaskConditionC() <= 0;
    default: return true;
    }
}

int CQuestor::CanAcceptTask(int nTaskId, int nLevelCheck, int nExtraDoneId)
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTaskResMgr* pResMgr = pTaskMgr != nullptr ? pTaskMgr->GetResMgr() : nullptr;
    const void* pHostRow = pResMgr != nullptr ? pResMgr->FindTaskRow(nTaskId) : nullptr;
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pHostRow == nullptr || pPlayer == nullptr || g_pNetModule == nullptr)
        return 0;
    const CTask* pTask = pTaskMgr->FindTask(nTaskId);
    if (pTask == nullptr)
        return 0;
    // The row is nearly always the task's own: the tasks are bound to the tables of the current
    // start, so the task read its view and rule from the same table. Another row (a table that
    // answers its key with another row of the id) is looked up and read here.
    const STaskConfig* pTaskRow = pTask->GetConfig();
    const bool bTaskRow = pTaskRow != nullptr && pTaskRow->Row() == pHostRow;
    const STaskConfig* pRow = bTaskRow ? pTaskRow : pResMgr->FindTaskConfig(nTaskId);
    if (pRow == nullptr)
        return 0;
    const STaskAcceptRecord& record = pTask->GetAcceptRecord();
    if (bTaskRow)
    {
        auto prerequisitesMet = [&] {
            return PrerequisiteIdsMet(record.rule, pTaskMgr->Prerequisites(record.rule), *pTaskMgr, nExtraDoneId);
        };
        return EvaluateAcceptance(record, record.rule, prerequisitesMet, *pTaskMgr, *pPlayer, nLevelCheck, nullptr);
    }
    std::vector<std::int32_t> ids;
    const STaskAcceptRule otherRule = STaskAcceptRule::Read(*pRow, ids);
    auto prerequisitesMet = [&] { return PrerequisiteIdsMet(otherRule, ids, *pTaskMgr, nExtraDoneId); };
    return EvaluateAcceptance(record, otherRule, prerequisitesMet, *pTaskMgr, *pPlayer, nLevelCheck, nullptr);
}

int CQuestor::CanAcceptOwnTask(const CTask& task)
{
    SAcceptancePass pass;
    if (!BeginAcceptancePass(pass, false))
        return CanAcceptTask(task.GetId(), 1, -1);
    return CanAcceptOwnTask(pass, task.GetAcceptRecord(), task);
}

bool CQuestor::BeginAcceptancePass(SAcceptancePass& pass, bool bReadLevel)
{
    pass.pTaskMgr = CTaskMgr::GetSingleton();
    pass.pResMgr = pass.pTaskMgr != nullptr ? pass.pTaskMgr->GetResMgr() : nullptr;
    pass.pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pass.pResMgr == nullptr || pass.pPlayer == nullptr || g_pNetModule == nullptr)
        return false;
    pass.bLevelRead = bReadLevel;
    if (bReadLevel)
        pass.nLevel = pass.pPlayer->GetAttribute(kAttributeLevel, 0);
    return true;
}

inline int CQuestor::CanAcceptOwnTask(const SAcceptancePass& pass, const STaskAcceptRecord& record,
                                       const CTask& task)
{
    // The manager's tasks are bound to the tables of the current start, each start with records of
    // its own: a task found to be the manager's, over the row the task table answers for its id,
    // stays so until the next start. Only this first check reads the task object itself.
    if (!record.bRowChecked)
    {
        if (!record.bHasRow || !pass.pTaskMgr->IsInitialised() || pass.pTaskMgr->FindTask(task.GetId()) != &task ||
            pass.pResMgr->FindTaskRow(task.GetId()) != task.GetConfig()->Row())
            return CanAcceptTask(task.GetId(), 1, -1);
        task.MarkRowChecked();
    }
    auto prerequisitesMet = [&] { return OwnPrerequisitesMet(record.rule, *pass.pTaskMgr); };
    return EvaluateAcceptance(record, record.rule, prerequisitesMet, *pass.pTaskMgr, *pass.pPlayer, 1,
                              pass.bLevelRead ? &pass.nLevel : nullptr);
}

template <class FnMet>
inline int CQuestor::EvaluateAcceptance(const STaskAcceptRecord& task, const STaskAcceptRule& rule,
                                        const FnMet& prerequisitesMet, CTaskMgr& taskMgr, IActor& player,
                                        int nLevelCheck, const int* pKnownLevel)
{
    if (rule.bNetworkGate && !g_pNetModule->GetGateFlag())
        return 0;
    if (task.bHasCounter)
    {
        const int nDone = task.pCounter != nullptr ? task.pCounter->nCount : 0;
        if (nDone >= MaxDoneCount(task))
            return 0;
    }
    if (rule.nTriggerMin != 0 && rule.nTriggerId != 0)
    {
        if (g_pPlayerValueModule == nullptr || g_pPlayerValueModule->GetValue(rule.nTriggerId) < rule.nTriggerMin)
            return 0;
    }
    if (!prerequisitesMet())
        return 0;
    // No kind-9 task may be accepted while one of them (this one included) is on the log.
    if (task.nKind == TK_BORDER_GROUP && taskMgr.HasKind9TaskOnLog())
        return 0;
    if (!task.bEnabled)
        return 0;
    // Condition type 0 is no rule.
    if (rule.nConditionType != 0 && !PassesAcceptCondition(rule, player))
        return 0;
    if (rule.nTimeWindowStart != 0 || rule.nTimeWindowEnd != 0)
    {
        int nNow = 0;
        if (!ServerTimeOfDay(nNow))
            return 0;
        if (!TimeWindowAdmits(rule.nTimeWindowStart, rule.nTimeWindowEnd, nNow))
            return 0;
    }
    if (nLevelCheck != 0)
    {
        const int nLevel = pKnownLevel != nullptr ? *pKnownLevel : player.GetAttribute(kAttributeLevel, 0);
        if ((rule.nMinLevel >= 1 && nLevel < rule.nMinLevel) || (rule.nMaxLevel >= 1 && nLevel > rule.nMaxLevel))
            return 0;
    }
    if (rule.nRequiredBranch != 0 && player.GetBranch() != static_cast<std::int8_t>(rule.nRequiredBranch))
        return 0;
    if (rule.nRequiredJob != 0 && player.GetJob() != static_cast<std::int8_t>(rule.nRequiredJob))
        return 0;
    if (rule.nRequiredItem != 0 && rule.nRequiredItemCount >= 1)
    {
        if (g_pItemModule == nullptr ||
            g_pItemModule->CountItem(rule.nRequiredItem) < static_cast<unsigned int>(rule.nRequiredItemCount))
            return 0;
    }
    if (rule.nRequiredAttribute != 0 && rule.nRequiredAttributeMin >= 1 &&
        player.GetAttribute(rule.nRequiredAttribute, 0) < rule.nRequiredAttributeMin)
        return 0;
    return 1;
}

void CQuestor::RefreshOwnTasks(std::span<const std::uint32_t> positions)
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pTaskMgr == nullptr)
        return;
    SAcceptancePass pass;
    const bool bPass = BeginAcceptancePass(pass, true);
    for (const std::uint32_t nPosition : positions)
    {
        // Read at each step: a state change may lead to a stop and a start, which binds the tasks
        // to new records.
        const STaskAcceptRecord* pRecord = pTaskMgr->GetRecordAt(nPosition);
        if (pRecord == nullptr)
            continue;
        CTask& task = *pTaskMgr->GetTasks()[nPosition];
        const bool bCanAccept = bPass ? CanAcceptOwnTask(pass, *pRecord, task) != 0
                                      : CanAcceptTask(pRecord->nId, 1, -1) != 0;
        if (bCanAccept ? pRecord->nState == TS_LOCKED : pRecord->nState == TS_AVAILABLE)
            task.ApplyAvailability(bCanAccept);
    }
}
