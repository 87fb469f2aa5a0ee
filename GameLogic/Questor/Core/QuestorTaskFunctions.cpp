#include "Core/QuestorTaskFunctions.h"

#include <algorithm>
#include <cstring>

#include "Core/HostModules.h"
#include "IItem.h"
#include "Core/Questor.h"
#include "Tasks/Task.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "kernel/ILogger.h"

namespace
{
// The bitmap: a uint16 byte count, then at most 800 bytes.
constexpr std::size_t kBitmapBytes = 2;
constexpr std::size_t kBitmapRoom = 800;
// The log line of a completed task without a configuration row.
constexpr int kLogLineCompletedWithoutRow = 409;
constexpr int kLogLevelError3 = 3;
// Hand-in goals: items (1) and monster drops (4); key -1 names an item group by the second key,
// keys from 1000000 up an item template; templates of group 202 and of hand-in class 66 are kept.
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr std::uint8_t kGoalTypeMonster = 4;
constexpr std::int32_t kAnyItemOfGroup = -1;
constexpr std::int32_t kFirstItemTemplate = 1000000;
// Integer division strips the last five digits of a template key: 20200017 / 100000 gives group
// 202.
constexpr std::int32_t kTemplateGroupDivisor = 100000;
constexpr std::int32_t kKeptTemplateGroup = 202;
constexpr std::size_t kTemplateHandInClass = 572;
constexpr std::uint8_t kKeptHandInClass = 66;
constexpr int kKind7 = 7;
} // namespace

const STaskConfig* FindTaskRow(std::int32_t nTaskId)
{
    const CQuestor* pQuestor = CQuestor::GetSingleton();
    const CTaskResMgr* pResMgr = pQuestor != nullptr ? pQuestor->GetResMgr() : nullptr;
    if (pResMgr == nullptr || pResMgr->TaskTable() == nullptr)
        return nullptr;
    return pResMgr->FindTaskConfig(nTaskId);
}

int CountFinishedTasks()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->FinishedIds().Size() : 0;
}

void ApplyCompletedBitmap(CQuestor* pQuestor, const CByteReader& bitmap)
{
    CTaskMgr* pTaskMgr = pQuestor != nullptr ? pQuestor->GetTaskMgr() : nullptr;
    const CTaskResMgr* pResMgr = pQuestor != nullptr ? pQuestor->GetResMgr() : nullptr;
    if (pTaskMgr == nullptr)
        return;
    const std::size_t nBytes = std::min<std::size_t>(bitmap.U16(0), kBitmapRoom);
    for (std::size_t i = 0; i < nBytes; ++i)
    {
        const std::uint8_t nByte = bitmap.U8(kBitmapBytes + i);
        for (int j = 0; j < 8 && nByte != 0; ++j)
        {
            if ((nByte & (0x80 >> j)) == 0)
                continue;
            const auto nTaskId = static_cast<std::int32_t>(8 * i) + j;
            // A task of this start holds its row: the id map finds both. Only an id without a task
            // is searched in the table.
            CTask* pTask = pTaskMgr->FindTask(nTaskId);
            const STaskConfig* pRow = pResMgr == nullptr ? nullptr
                                      : pTask != nullptr && pTask->GetConfig() != nullptr ? pTask->GetConfig()
                                                                                          : pResMgr->FindTaskConfig(nTaskId);
            if (pRow == nullptr)
            {
                IKernel* pKernel = pQuestor->GetKernel();
                if (ILogger* pLogger = pKernel != nullptr ? pKernel->GetLogger() : nullptr)
                    pLogger->Log(kLogLevelError3, PLAIN_TEXT(txt::kSourceQuestor), kLogLineCompletedWithoutRow,
                                 PLAIN_TEXT(txt::kLogCompletedWithoutRow), static_cast<int>(nTaskId));
                continue;
            }
            // The job byte of a task's own row is in its acceptance record: the row itself (far from
            // everything else the reply reads) is read only for a task that names a job.
            const bool bOwnRow = pTask != nullptr && pRow == pTask->GetConfig();
            const bool bNamesJob = bOwnRow ? pTask->GetAcceptRule().nRequiredJob != 0 : pRow->RequiredJob() != 0;
            if (pTask != nullptr)
                pTask->MarkFinished();
            if (bNamesJob && pRow->GroupKey() != 0)
                pTaskMgr->CloseTaskGroup(pRow->GroupKey());
        }
    }
}

// The cast relies on the module registered under this name being an ITableModule; nothing checks
// it at run time.
ITable* CQuestor::FindTaskTable() const
{
    IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
    IModule* pModule = pManager != nullptr ? pManager->FindModule(PLAIN_TEXT(txt::kModuleTable)) : nullptr;
    return pModule != nullptr ? static_cast<ITableModule*>(pModule)->GetTable(PLAIN_TEXT(txt::kTablePicture)) : nullptr;
}

bool IsKind7Task(const CQuestor* pQuestor, std::int32_t nTaskId)
{
    const CTaskResMgr* pResMgr = pQuestor != nullptr ? pQuestor->GetResMgr() : nullptr;
    const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    return pRow != nullptr && pRow->Kind() == kKind7;
}

void SendAutoSubmitRequest(std::int32_t nTaskId)
{
    if (CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic())
        pNetLogic->SendAutoSubmit(nTaskId);
}

bool IsHandInItemGoal(const STaskGoal* pGoal)
{
    if (pGoal == nullptr || (pGoal->nType != kGoalTypeItem && pGoal->nType != kGoalTypeMonster))
        return false;
    // Must precede the positive-key test, which would reject -1. The target count plays no part
    // here; with a second key of 0 or less the goal falls through and is refused.
    if (pGoal->nKey == kAnyItemOfGroup && pGoal->nKey2 > 0)
        return true;
    if (pGoal->nKey <= 0 || pGoal->nTarget <= 0)
        return false;
    // Smaller keys are accepted without a template lookup, so they work even while the item module
    // is absent.
    if (pGoal->nKey < kFirstItemTemplate)
        return true;
    const SItemTemplate* pTemplate = g_pItemModule != nullptr ? g_pItemModule->GetItemTemplate(pGoal->nKey) : nullptr;
    if (pTemplate == nullptr)
        return false;
    const CByteReader templ(pTemplate->bytes, sizeof(pTemplate->bytes));
    return pGoal->nKey / kTemplateGroupDivisor != kKeptTemplateGroup && templ.U8(kTemplateHandInClass) != kKeptHandInClass;
}

bool PlayerLeadsTeam()
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    ITeam* pTeam = pPlayer != nullptr && g_pTeamModule != nullptr ? g_pTeamModule->GetTeam() : nullptr;
    // Membership is tested by handle, leadership below by name.
    if (pTeam == nullptr || pTeam->FindMemberByHandle(pPlayer->GetHandle()) == nullptr)
        return false;
    const char* pszLeader = pTeam->GetLeaderName();
    const char* pszPlayer = pPlayer->GetName();
    return pszLeader != nullptr && std::strcmp(pszLeader, pszPlayer != nullptr ? pszPlayer : "") == 0;
}
