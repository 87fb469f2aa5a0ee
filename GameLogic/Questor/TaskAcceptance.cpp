// The task acceptance check: whether the player may take a task now. Every task availability rests
// on it. It reads the task's row, the task object and its counter, the player and a few host
// modules, and changes nothing. A host module that a rule needs but that is missing refuses, except
// the condition-5 module, whose absence lets its rule pass.
#include <cstdlib>
#include <ctime>

#include "ByteReader.h"
#include "HostModules.h"
#include "IConditionModule.h"
#include "IdList.h"
#include "Platform.h"
#include "Questor.h"
#include "Task.h"
#include "TaskMgr.h"
#include "TaskResMgr.h"
#include "TextConstants.h"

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

// The prerequisite rule: all listed tasks finished once, or one of them for an any-of list.
bool PrerequisitesMet(const STaskConfig& row, const CTaskMgr& taskMgr, int nExtraDoneId)
{
    const std::string_view list = row.Prerequisites();
    if (list.empty() || list == PLAIN_TEXT(txt::kNoPrerequisite))
        return true;
    bool bAnyOf = false;
    std::vector<std::int32_t> ids;
    ParseIdList(list, PLAIN_TEXT(txt::kIdListSeparator), bAnyOf, ids);
    auto isDone = [&](std::int32_t nId) {
        if (nExtraDoneId != -1 && nId == nExtraDoneId)
            return true;
        const CTask* pTask = taskMgr.FindTask(nId);
        return pTask != nullptr && pTask->IsFinishedOnce();
    };
    if (bAnyOf)
    {
        for (std::int32_t nId : ids)
            if (isDone(nId))
                return true;
        return false;
    }
    for (std::int32_t nId : ids)
        if (!isDone(nId))
            return false;
    return true;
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
} // namespace

int CQuestor::CanAcceptTaskNow(int nTaskId)
{
    return CanAcceptTask(nTaskId, 1, -1);
}

bool CQuestor::PassesAcceptCondition(const STaskConfig& row, IActor& player)
{
    const int nParam = row.ConditionParam();
    switch (row.ConditionType())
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
        if (row.ConditionType() == 6)
            return bytes.U8(kConditionRecordByte5) >= nParam;
        if (row.ConditionType() == 7)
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
    const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pRow == nullptr || pPlayer == nullptr || g_pNetModule == nullptr)
        return 0;
    const STaskConfig& row = *pRow;
    const CTask* pTask = pTaskMgr->FindTask(nTaskId);
    if (pTask == nullptr)
        return 0;

    if (row.NetworkGate() != 0 && !g_pNetModule->GetGateFlag())
        return 0;
    if (pTask->HasCounter() && pTask->GetDoneCount() >= pTask->GetMaxDoneCount())
        return 0;
    if (row.TriggerMin() != 0 && row.TriggerId() != 0)
    {
        if (g_pPlayerValueModule == nullptr || g_pPlayerValueModule->GetValue(row.TriggerId()) < row.TriggerMin())
            return 0;
    }
    if (!PrerequisitesMet(row, *pTaskMgr, nExtraDoneId))
        return 0;
    // No kind-9 task may be accepted while one of them (this one included) is on the log.
    if (pTask->GetKind() == TK_BORDER_GROUP && pTaskMgr->HasKind9TaskOnLog())
        return 0;
    if (!pTask->IsEnabled())
        return 0;
    if (!PassesAcceptCondition(row, *pPlayer))
        return 0;
    if (row.TimeWindowStart() != 0 || row.TimeWindowEnd() != 0)
    {
        int nNow = 0;
        if (!ServerTimeOfDay(nNow))
            return 0;
        if ((row.TimeWindowStart() != 0 && nNow < row.TimeWindowStart()) ||
            (row.TimeWindowEnd() != 0 && nNow > row.TimeWindowEnd()))
            return 0;
    }
    if (nLevelCheck != 0)
    {
        const int nLevel = pPlayer->GetAttribute(kAttributeLevel, 0);
        if ((row.MinLevel() >= 1 && nLevel < row.MinLevel()) || (row.MaxLevel() >= 1 && nLevel > row.MaxLevel()))
            return 0;
    }
    if (row.RequiredBranch() != 0 && pPlayer->GetBranch() != static_cast<std::int8_t>(row.RequiredBranch()))
        return 0;
    if (row.RequiredJob() != 0 && pPlayer->GetJob() != static_cast<std::int8_t>(row.RequiredJob()))
        return 0;
    if (row.RequiredItem() != 0 && row.RequiredItemCount() >= 1)
    {
        if (g_pItemModule == nullptr ||
            g_pItemModule->CountItem(row.RequiredItem()) < static_cast<unsigned int>(row.RequiredItemCount()))
            return 0;
    }
    if (row.RequiredAttribute() != 0 && row.RequiredAttributeMin() >= 1 &&
        pPlayer->GetAttribute(row.RequiredAttribute(), 0) < row.RequiredAttributeMin())
        return 0;
    return 1;
}
