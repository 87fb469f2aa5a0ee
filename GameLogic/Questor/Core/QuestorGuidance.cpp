// The beginner guidance of the first tasks: the guide windows of the host's window module show the
// guide texts of tasks 10 and 11 while those tasks are not on the log, and the guide windows of a
// step close once its task is on the log. A step that the server must confirm sends task command 9
// for each guidance goal of the task. The steps are addressed by their task ids; steps 13 and 16
// come in three variants chosen by the player's branch.
#include <cstdint>
#include <initializer_list>

#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "IItem.h"
#include "ITable.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Config/TaskConfig.h"
#include "Server/TaskNetworkLogic.h"
#include "TextConstants.h"

namespace
{
// The guide steps.
constexpr int kGuideBag = 2;
constexpr int kGuideTrace = 3;
constexpr int kGuideEquip = 4;
constexpr int kGuideEquipBag = 5;
constexpr int kGuideSkill = 6;
constexpr int kGuideFirstTask = 10;
constexpr int kGuideTraceText = 11;
constexpr int kGuideBranchTrace = 13;
constexpr int kGuideBranch = 16;
// The branches whose variants follow the first of a step: branch 1 takes the next id, branch 3 the
// one after.
constexpr int kBranchSecondVariant = 1;
constexpr int kBranchThirdVariant = 3;

// The host value that starts the bag step, the item whose slot check starts it as well, and the
// item classes that close the bag guide windows for the branch step.
constexpr std::intptr_t kBagGuideTrigger = 37100201;
constexpr int kBagGuideItem = 371002;
constexpr int kClassByThousands[] = {349, 388, 389};
constexpr int kBagClosingClasses[] = {311002, 321002, 331002};

// Bag containers, and the state value of the item that the equipment step looks for.
constexpr int kBagMain = 8;
constexpr int kBagSecond = 9;
constexpr int kItemStateSought = 2;

// The task rows of data table 18 (keyed by the 4-byte task id) and their guidance goals.
constexpr int kTaskDataTable = 18;
constexpr int kTaskIdKeySize = 4;
constexpr std::uint8_t kGoalTypeGuidance = 7;

int IntParam(std::intptr_t nParam)
{
    return static_cast<int>(nParam);
}

// The variant of a step by the player's branch: the first variant's id moved by 0, 1 or 2.
int BranchVariant(int nGuideId)
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    const int nBranch = pPlayer != nullptr ? pPlayer->GetBranch() : 0;
    if (nBranch == kBranchSecondVariant)
        return nGuideId + 1;
    if (nBranch == kBranchThirdVariant)
        return nGuideId + 2;
    return nGuideId;
}

void ShowGuide(const char* pszWindow, const char* pszText)
{
    if (g_pWindowModule != nullptr)
        g_pWindowModule->ShowGuide(pszWindow, pszText);
}

void CloseWindows(std::initializer_list<const char*> windows)
{
    if (g_pWindowModule == nullptr)
        return;
    for (const char* pszWindow : windows)
        g_pWindowModule->CloseWindow(pszWindow);
}

template <std::size_t N>
bool Contains(const int (&values)[N], int nValue)
{
    for (int n : values)
        if (n == nValue)
            return true;
    return false;
}
} // namespace

void CQuestor::RunGuidanceEvent(int nGuideId)
{
    SModuleEvent event;
    event.nCategory = EC_TASK;
    event.nId = TE_GUIDANCE;
    event.p1 = nGuideId;
    OnGuidanceEvent(&event);
}

int CQuestor::OnGuidanceEvent(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 1;
    const int nStep = IntParam(pEvent->p1);
    const int nTaskId = nStep == kGuideBranchTrace || nStep == kGuideBranch ? BranchVariant(nStep) : nStep;
    if (IsTaskOnLog(nTaskId) == 0)
    {
        // The first two tasks are shown until they are taken.
        if (nTaskId == kGuideFirstTask)
            ShowGuide(PLAIN_TEXT(txt::kLevelOneHintWindow), PLAIN_TEXT(txt::kGuideText10));
        else if (nTaskId == kGuideTraceText)
            ShowGuide(PLAIN_TEXT(txt::kGuideWindowTrace), PLAIN_TEXT(txt::kGuideText11));
        return 1;
    }
    // The step itself (not its variant) decides which windows close.
    switch (nStep)
    {
    case kGuideBag:
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowStart), PLAIN_TEXT(txt::kGuideWindowBagA),
                      PLAIN_TEXT(txt::kGuideWindowBagB)});
        break;
    case kGuideTrace:
    case kGuideTraceText:
    case kGuideBranchTrace:
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowTrace)});
        break;
    case kGuideEquip:
    case kGuideEquipBag:
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowEquip)});
        break;
    case kGuideSkill:
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowSkill)});
        break;
    case kGuideFirstTask:
        CloseWindows({PLAIN_TEXT(txt::kLevelOneHintWindow)});
        break;
    case kGuideBranch:
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowBranch)});
        break;
    default:
        break;
    }
    return 1;
}

int CQuestor::OnGuidanceCheck(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 1;
    // Only the trace step follows the branch here.
    const int nStep = IntParam(pEvent->p1);
    const int nTaskId = nStep == kGuideBranchTrace ? BranchVariant(nStep) : nStep;
    if (IsTaskOnLog(nTaskId) == 0)
        return 1;
    if (pEvent->p2 == 0)
        OnGuidanceEvent(pEvent);
    ITable* pTable = g_pDataTables != nullptr ? g_pDataTables->GetTable(kTaskDataTable) : nullptr;
    if (pTable == nullptr || m_pNetLogic == nullptr)
        return 1;
    std::uint8_t key[kTaskIdKeySize] = {};
    CByteWriter(key, sizeof(key)).I32(nTaskId);
    const void* pRow = g_pDataTables->FindRow(kTaskDataTable, key, kTaskIdKeySize);
    if (pRow == nullptr)
        return 1;
    const STaskConfig row(pRow, pTable->GetRowSize());
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        const STaskGoal goal = row.Goal(i);
        if (goal.nType == kGoalTypeGuidance)
            m_pNetLogic->SendGuidanceGoal(nTaskId, goal.nTarget);
    }
    return 1;
}

int CQuestor::OnGuidanceTrigger(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && pEvent->p1 == kBagGuideTrigger && g_pUIModule != nullptr)
        RunGuidanceEvent(kGuideBag);
    return 0;
}

int CQuestor::OnBagGuidanceCheck(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    IItem* pItem = g_pItemModule != nullptr ? g_pItemModule->GetItemAt(IntParam(pEvent->p1), IntParam(pEvent->p2))
                                            : nullptr;
    if (pItem != nullptr && pItem->GetItemId() == kBagGuideItem)
        RunGuidanceEvent(kGuideBag);
    if (IsTaskOnLog(kGuideBranchTrace) != 0 || IsTaskOnLog(kGuideBranchTrace + 1) != 0 ||
        IsTaskOnLog(kGuideBranchTrace + 2) != 0)
        RunGuidanceEvent(kGuideBranchTrace);
    if (IsTaskFinishedOnce(kGuideTraceText) != 0)
        RunGuidanceEvent(kGuideTraceText);
    return 0;
}

int CQuestor::OnItemClassEvent(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    const int nItemId = IntParam(pEvent->p2);
    // Three item families are classed by their thousands, every other item by its hundreds.
    const int nClass = Contains(kClassByThousands, nItemId / 100000) ? nItemId / 1000 : nItemId / 100;
    if (!Contains(kBagClosingClasses, nClass))
        return 0;
    if (IsTaskOnLog(kGuideBranch) != 0 || IsTaskOnLog(kGuideBranch + 1) != 0 || IsTaskOnLog(kGuideBranch + 2) != 0)
        CloseWindows({PLAIN_TEXT(txt::kGuideWindowBagA), PLAIN_TEXT(txt::kGuideWindowBagB)});
    return 0;
}

void CQuestor::CheckBagForGuidance(int nGuideId)
{
    int nContainerId = 0;
    bool bStateSought = false;
    switch (nGuideId)
    {
    case kGuideTrace:
        nContainerId = kBagMain;
        break;
    case kGuideEquip:
        nContainerId = kBagMain;
        bStateSought = true;
        break;
    case kGuideEquipBag:
        nContainerId = kBagSecond;
        break;
    default:
        return;
    }
    IContainerManager* pContainers = g_pItemModule != nullptr ? g_pItemModule->GetContainerManager() : nullptr;
    IContainer* pBag = pContainers != nullptr ? pContainers->FindContainer(nContainerId, 0) : nullptr;
    if (pBag == nullptr)
        return;
    const int nSize = pBag->GetSize();
    for (int nSlot = 0; nSlot < nSize; ++nSlot)
    {
        IItem* pItem = pBag->GetItem(nSlot);
        if (pItem == nullptr || (bStateSought && pItem->GetStateValue() != kItemStateSought))
            continue;
        // The module tells itself: the guidance check runs with the flag 1 (no window changes).
        SendEventToShort(GetId(), EC_TASK, TE_GUIDANCE_CHECK, nGuideId, 1, 0, 0);
        return;
    }
}
