#include "Tasks/TaskHookReactions.h"

#include <cstring>
#include <string_view>

#include "ByteReader.h"
#include "Core/HostModules.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "SWidgetCommand.h"
#include "Tasks/TaskHooks.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "TextFormat.h"

namespace
{
constexpr int kTipChannel = 5;
constexpr int kTipGoalProgress = 20506;
constexpr int kTipGoalsComplete = 20505;
// Item template ids start here; smaller keys of item goals name a target by the goal's own name.
constexpr std::int32_t kFirstItemTemplate = 1000000;
// The data table that names the targets of type-5 goals (name text from byte 4).
constexpr int kTargetNameTable = 3;
constexpr std::size_t kTargetNameOffset = 4;
// The goals-complete effect: (file, 0, loop -1, start 0, 0, scale 100) on the player's attach point 1.
constexpr int kEffectLoopOnce = -1;
constexpr int kEffectScale = 100;
constexpr int kPlayerAttachPoint = 1;
constexpr int kGoalsCompleteEvent = 22;
// The window command that shows a window.
constexpr int kCmdShowWindow = 209;
// The bag: rows of 6 cells of 41 x 40 units from (53, 45).
constexpr int kBagColumns = 6;
constexpr int kBagCellWidth = 41;
constexpr int kBagCellHeight = 40;
constexpr int kBagLeft = 53;
constexpr int kBagTop = 45;
// Names are copied into buffers of this size (at most 259 characters).
constexpr std::size_t kNameBufferSize = 260;

// The guide tasks whose completion points at their item in the bag.
struct SGuideBagItem
{
    int nTaskId;
    int nTemplateId;
};
constexpr SGuideBagItem kGuideBagItems[] = {{743, 14210001}, {744, 14220001}, {745, 14230001}};

void CopyText(char (&szOut)[kNameBufferSize], std::string_view text)
{
    ::CopyText(szOut, kNameBufferSize, text);
}

// The name a goal-progress tip shows for the goal's target; false when there is none to show.
bool FindTargetName(const STaskGoalState& goal, char (&szName)[kNameBufferSize])
{
    switch (goal.goal.nType)
    {
    case 1:
    case 4:
        if (goal.goal.nKey < kFirstItemTemplate)
        {
            CopyText(szName, std::string_view(goal.szName, strnlen(goal.szName, sizeof(goal.szName))));
            return true;
        }
        if (g_pItemModule == nullptr)
            return false;
        {
            const char* pszItem = g_pItemModule->GetItemName(goal.goal.nKey);
            CopyText(szName, pszItem != nullptr ? pszItem : "");
        }
        return true;
    case 2:
    {
        const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
        const SNpcRow* pNpc = pResMgr != nullptr ? pResMgr->FindNpcRow(goal.goal.nKey) : nullptr;
        if (pNpc == nullptr)
            return false;
        CopyText(szName, pNpc->Name());
        return true;
    }
    case 5:
    {
        if (g_pDataTables == nullptr)
            return false;
        const std::int32_t nKey = goal.goal.nKey;
        const void* pRow = g_pDataTables->FindRow(kTargetNameTable, &nKey, sizeof(nKey));
        ITable* pTable = g_pDataTables->GetTable(kTargetNameTable);
        if (pRow == nullptr)
            return false;
        // The name runs to its zero or the row's end; without the row's size nothing is read.
        const CByteReader row(pRow, pTable != nullptr ? pTable->GetRowSize() : 0);
        CopyText(szName, row.Text(kTargetNameOffset, kNameBufferSize));
        return true;
    }
    default:
        return false;
    }
}

void PlayGoalsCompleteEffect()
{
    if (g_pEffectFactory == nullptr)
        return;
    IEffect* pEffect =
        g_pEffectFactory->Create(PLAIN_TEXT(txt::kEffectGoalsComplete), 0, kEffectLoopOnce, 0.0f, 0, kEffectScale);
    if (pEffect == nullptr)
        return;
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    IActorModel* pModel = pPlayer != nullptr ? pPlayer->GetModel() : nullptr;
    IAttachPoint* pPoint = pModel != nullptr ? pModel->GetAttachPoint(kPlayerAttachPoint, 0, 0, 0) : nullptr;
    // The attachment takes the effect over; an effect that was not attached is ours to free.
    if (g_pEffectAttach == nullptr || pPoint == nullptr || g_pEffectAttach->Attach(pEffect, pPoint) == -1)
        pEffect->Release();
}

void ShowGuideBagHint(int nTaskId)
{
    if (g_pWindowModule == nullptr || g_pItemModule == nullptr)
        return;
    for (const SGuideBagItem& item : kGuideBagItems)
    {
        if (item.nTaskId != nTaskId)
            continue;
        int nSlot = -1;
        g_pItemModule->FindInBag(item.nTemplateId, 0, &nSlot);
        if (nSlot < 0)
            return;
        IWindow* pWindow = g_pUIModule != nullptr ? g_pUIModule->FindWindow(PLAIN_TEXT(txt::kWindowBag)) : nullptr;
        if (pWindow == nullptr)
            return;
        SWidgetCommand command;
        command.nCmd = kCmdShowWindow;
        command.nParam = 0;
        command.dValue = 1.0;
        pWindow->Command(&command);
        g_pWindowModule->ShowHintBox(PLAIN_TEXT(txt::kWindowBag), PLAIN_TEXT(txt::kHintBag),
                                     (nSlot % kBagColumns) * kBagCellWidth + kBagLeft,
                                     (nSlot / kBagColumns) * kBagCellHeight + kBagTop, -1);
        return;
    }
}
} // namespace

void RegisterTaskHooks()
{
    AddTaskHookOnce(g_vecTaskGoalProgressHooks, static_cast<PFN_TaskProgressHook>(&OnGoalProgressHook));
    AddTaskHookOnce(g_vecTaskCompleteHooks, static_cast<PFN_TaskHook>(&OnGoalsCompleteHook));
    AddTaskHookOnce(g_vecTaskFinishedHooks, static_cast<PFN_TaskHook>(&EmptyTaskHook));
    AddTaskHookOnce(g_vecTaskAcceptedHooks, static_cast<PFN_TaskHook>(&EmptyTaskHook));
    AddTaskHookOnce(g_vecTaskFailedHooks, static_cast<PFN_TaskHook>(&EmptyTaskHook));
}

void OnGoalProgressHook(int nTaskId, int, STaskGoalState goal, int)
{
    if (goal.nCurrent < 1)
        return;
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    if (pResMgr == nullptr || pResMgr->FindTaskConfig(nTaskId) == nullptr)
        return;
    char szName[kNameBufferSize] = {};
    if (!FindTargetName(goal, szName) || g_pTipModule == nullptr)
        return;
    g_pTipModule->ShowTipFormat(kTipChannel, kTipGoalProgress, PLAIN_TEXT(txt::kTipGoalProgress), szName,
                                goal.nCurrent, goal.goal.nTarget);
}

void OnGoalsCompleteHook(int nTaskId, int nSubId)
{
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    if (pRow != nullptr)
    {
        char szName[kNameBufferSize] = {};
        const char* pszText = pResMgr->FindTaskText(nTaskId)->apszTexts[0];
        // A missing text is the empty text.
        CopyText(szName, pszText != nullptr ? pszText : "");
        if (pRow->Kind() == TK_SUB_NAMED)
        {
            if (const STaskSubConfig* pSub = pResMgr->FindSubConfig(nSubId, nTaskId))
                CopyText(szName, pSub->Name());
        }
        if (g_pTipModule != nullptr)
            g_pTipModule->ShowTipFormat(kTipChannel, kTipGoalsComplete, PLAIN_TEXT(txt::kTipGoalsComplete), szName, 0,
                                        0);
    }
    PlayGoalsCompleteEffect();
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
        pQuestor->PostEvent(EC_CATEGORY_4200, kGoalsCompleteEvent, 0, 0, 0, 0, 0);
    ShowGuideBagHint(nTaskId);
}

void EmptyTaskHook(int, int) {}
