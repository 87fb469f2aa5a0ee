// CTaskUILogic: the reward boxes a window script fills, the submit slots into which the player drags
// the items a task wants handed in, the hand-in itself, and the item hooks through which the host
// asks how an item box behaves and reports item moves, clicks and message-box results.
#include "Windows/TaskUILogic.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IItem.h"
#include "IItemModule.h"
#include "ITipModule.h"
#include "IUIModule.h"
#include "Core/Questor.h"
#include "Activities/RoyalTask.h"
#include "Windows/ScriptArgs.h"
#include "ScriptNumber.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskRewardText.h"
#include "TextConstants.h"
#include "Windows/UIEventNames.h"
#include "UIHookRecords.h"

#include <lua.hpp>

namespace
{
// Widgets and containers of the task windows.
constexpr int kBagContainer = 1;       // items are dragged from here into the submit slots
constexpr int kSearchContainer = 2;    // searched by the two bag-search script functions
constexpr int kChoiceIconWidget = 14;  // reward icons of the choosable rewards
constexpr int kRewardBoxAll = 70;      // reward box of mode 1
constexpr int kSubmitSlots = 71;       // the submit slots
constexpr int kRewardBoxChoose = 72;   // reward box of mode 3: a click chooses a reward
constexpr int kActivityWidget = 85;
constexpr int kRoyalRewardBoxA = 107;
constexpr int kRoyalRewardBoxB = 108;
constexpr int kFixedIconWidget = 1561; // reward icons of the fixed rewards
constexpr int kRoyalCardWidget = 1850;

constexpr int kModeAllRewards = 1;
constexpr int kModeChooseReward = 3;

// Item properties: the count shown on a reward item, and the pieces of a bag item that stand in a
// submit slot.
constexpr int kPropertyCount = 2;
constexpr int kPropertyReserved = 3;

constexpr int kTaskItemId = 371002;
constexpr int kTipWrongChoiceCount = 20569;

// The submit confirmation box and the value box of the task actions.
constexpr int kStyleConfirm = 2;
constexpr int kStyleValueBox = 22;
constexpr int kSubmitConfirmBoxId = 99887767;
constexpr int kValueBoxEventCategory = 3800;
constexpr int kValueBoxEventId = 3;
constexpr int kValueBoxEventP1 = 11;

constexpr std::size_t kItemInfoSize = 257;

IContainer* FindPlayerContainer(int nContainerId)
{
    IContainerManager* pContainers = g_pItemModule != nullptr ? g_pItemModule->GetContainerManager() : nullptr;
    return pContainers != nullptr ? pContainers->FindContainer(nContainerId, 0) : nullptr;
}

// The bag item that a submit-slot copy stands for, or null.
IItem* LinkedBagItem(IItem* pCopy)
{
    IItemView* pView = pCopy != nullptr ? pCopy->GetView() : nullptr;
    IItemLink* pLink = pView != nullptr ? pView->GetSourceLink() : nullptr;
    return pLink != nullptr ? pLink->GetItem() : nullptr;
}

// The first slot of the search container that holds the item, or -1.
int FindSearchSlot(int nItemId)
{
    IContainer* pContainer = FindPlayerContainer(kSearchContainer);
    if (pContainer == nullptr)
        return -1;
    for (int i = 0; i < pContainer->GetSize(); ++i)
    {
        IItem* pItem = pContainer->GetItem(i);
        if (pItem != nullptr && pItem->GetItemId() == nItemId)
            return i;
    }
    return -1;
}

// The chosen reward as the hand-in's list of chosen rewards: empty, or that one item.
std::vector<std::int32_t> ChosenRewards(const CTaskUILogic& logic)
{
    std::vector<std::int32_t> chosen;
    if (logic.m_nChosenRewardItem != 0)
        chosen.push_back(logic.m_nChosenRewardItem);
    return chosen;
}

// The task that the current NPC dialog offers for hand-in (its text in pText when given), or 0.
std::int32_t PendingTask(std::string* pText)
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (pQuestor == nullptr)
        return 0;
    const auto pPending = std::make_unique<SPendingText>();
    if (pQuestor->GetPendingText(pPending.get()) == nullptr)
        return 0;
    if (pText != nullptr)
        pText->assign(pPending->szText, strnlen(pPending->szText, sizeof(pPending->szText)));
    return pPending->nTaskId;
}

// (bag slot, submit slot, count) puts a copy of the bag item into a submit slot and reserves the
// pieces moved.
void DropIntoSubmitSlot(int nSourceSlot, int nTargetSlot, int nCount)
{
    if (g_pItemModule == nullptr)
        return;
    IItem* pBagItem = g_pItemModule->GetItemAt(kBagContainer, nSourceSlot);
    IContainer* pSlots = g_pItemModule->GetContainer(kSubmitSlots);
    if (pSlots == nullptr || pBagItem == nullptr || nCount <= 0)
        return;
    if (nTargetSlot < 0 || nTargetSlot >= pSlots->GetSize())
        return;
    if (pBagItem->GetProperty(kPropertyReserved) != 0)
        return;

    CTaskUILogic::ClearSubmitSlot(nTargetSlot);
    IItem* pCopy = g_pItemModule->CreateItem(0, pBagItem->GetItemId());
    if (pCopy == nullptr)
        return;
    if (IItemView* pView = pCopy->GetView())
    {
        pView->BindSource(kBagContainer, nSourceSlot);
        if (IItem* pLinked = LinkedBagItem(pCopy))
        {
            // Summed wide and capped, so a damaged reserved count cannot overflow.
            const std::int64_t nReserved = static_cast<std::int64_t>(pLinked->GetProperty(kPropertyReserved)) + nCount;
            pLinked->SetProperty(kPropertyReserved, nReserved > INT32_MAX ? INT32_MAX : static_cast<int>(nReserved));
        }
    }
    pSlots->Put(nTargetSlot, pCopy, nCount);
}
} // namespace

void CTaskUILogic::PrepareRewardItem(IItem* pItem, std::int32_t nCount)
{
    if (pItem == nullptr)
        return;
    std::uint8_t abInfo[kItemInfoSize] = {};
    pItem->FillInfo(abInfo, static_cast<int>(sizeof(abInfo)));
    const CByteReader info(abInfo, sizeof(abInfo));
    pItem->SetInfoWords(info.U32(0), info.U32(4));
    pItem->SetProperty(kPropertyCount, nCount);
}

void CTaskUILogic::ClearSubmitSlot(std::int32_t nSlot)
{
    IContainer* pSlots = FindPlayerContainer(kSubmitSlots);
    // A slot the container does not have is neither read nor emptied.
    if (pSlots == nullptr || nSlot < 0 || nSlot >= pSlots->GetSize())
        return;
    if (IItem* pBagItem = LinkedBagItem(pSlots->GetItem(nSlot)))
        pBagItem->SetProperty(kPropertyReserved, 0);
    pSlots->RemoveAt(nSlot);
}

void CTaskUILogic::FillRewardBoxes()
{
    int nBox = 0;
    if (m_nRewardBoxMode == kModeAllRewards)
        nBox = kRewardBoxAll;
    else if (m_nRewardBoxMode == kModeChooseReward)
        nBox = kRewardBoxChoose;
    else
        return;

    const bool bChoose = nBox == kRewardBoxChoose;
    if (bChoose)
        m_nChosenRewardItem = 0;
    if (g_pItemModule == nullptr)
        return;
    if (IContainer* pBox = g_pItemModule->GetContainer(nBox))
    {
        pBox->Clear();
        std::string strRewardText;
        std::string strChoiceText;
        std::vector<STaskRewardItem> items;
        BuildTaskRewardText(strRewardText, strChoiceText, CTaskMgr::CurrentResMgr(), m_nRewardBoxTaskId, items, RL_LINES);
        pBox->SetSize(static_cast<int>(items.size()));
        int nChoosable = 0;
        for (const STaskRewardItem& item : items)
            if (item.nChoosable == 1)
                ++nChoosable;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const STaskRewardItem& item = items[i];
            IItem* pItem = g_pItemModule->CreateItemById(item.nItemId);
            if (pItem == nullptr)
                continue;
            PrepareRewardItem(pItem, item.nCount);
            if (bChoose && nChoosable == 1 && item.nChoosable == 1)
                m_nChosenRewardItem = item.nItemId;
            pBox->Put(static_cast<int>(i), pItem, item.nCount);
        }
    }
    if (!bChoose)
        return;

    // A new hand-in starts with empty submit slots, one for each item it asks for. The slots it
    // empties free their bag items, as emptying one slot does.
    if (IContainer* pSlots = g_pItemModule->GetContainer(kSubmitSlots))
    {
        for (int i = 0; i < pSlots->GetSize(); ++i)
            if (IItem* pBagItem = LinkedBagItem(pSlots->GetItem(i)))
                pBagItem->SetProperty(kPropertyReserved, 0);
        pSlots->Clear();
        std::vector<SHandInItem> first;
        std::vector<SHandInItem> second;
        if (const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr())
            pResMgr->CollectSubmitItems(m_nRewardBoxTaskId, first, second);
        pSlots->SetSize(static_cast<int>(second.size()));
    }
}

int CTaskUILogic::LuaFindTaskItemSlot(lua_State* L)
{
    lua_pushnumber(L, FindSearchSlot(kTaskItemId));
    return 1;
}

int CTaskUILogic::LuaFindItemSlot(lua_State* L)
{
    lua_pushnumber(L, FindSearchSlot(ScriptIntArg(L, 1)));
    return 1;
}

int CTaskUILogic::LuaSetRewardBoxes(lua_State* L)
{
    CTaskUILogic* pLogic = GetSingleton();
    if (pLogic == nullptr)
        return 0;
    pLogic->m_nRewardBoxMode = ScriptIntArg(L, 1);
    pLogic->m_nRewardBoxTaskId = ScriptIntArg(L, 2);
    pLogic->FillRewardBoxes();
    return 0;
}

int CTaskUILogic::LuaSubmitTask(lua_State* L)
{
    const CTaskUILogic* pLogic = GetSingleton();
    if (pLogic == nullptr)
        return 0;
    const std::int32_t nTaskId = ScriptIntArg(L, 1);
    const std::vector<std::int32_t> chosen = ChosenRewards(*pLogic);

    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskConfig* pRow =
        pResMgr != nullptr && pResMgr->TaskTable() != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    if (pRow == nullptr)
        return 0;
    if (static_cast<int>(chosen.size()) != pRow->ChoiceCount())
    {
        if (g_pTipModule != nullptr)
            g_pTipModule->ShowTip(kTipWrongChoiceCount, 0);
        return 0;
    }

    // The task the NPC dialog offers for hand-in is confirmed first; the result hook sends it.
    std::string strPending;
    if (nTaskId == PendingTask(&strPending))
    {
        if (g_pUIModule != nullptr)
            g_pUIModule->MessageBox(strPending.c_str(), PLAIN_TEXT(txt::kSubmitConfirmCaption), kStyleConfirm, 0, 0,
                                    kSubmitConfirmBoxId, 0, 0, PLAIN_TEXT(txt::kSubmitConfirmCheck));
        return 0;
    }

    CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic();
    if (pNetLogic == nullptr || !pNetLogic->SendSubmitTask(nTaskId, chosen))
        return 0;
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_OPEN_NPC_DLG, PLAIN_TEXT(txt::kSubmitOpenNpcDlgFormat), 0, 3, nTaskId);
    return 0;
}

int CTaskUILogic::LuaClearSubmitSlot(lua_State* L)
{
    const int nSlot = ScriptIntArg(L, 1);
    if (nSlot != -1)
    {
        ClearSubmitSlot(nSlot);
        return 0;
    }
    IContainer* pSlots = FindPlayerContainer(kSubmitSlots);
    if (pSlots == nullptr)
        return 0;
    for (int i = 0; i < pSlots->GetSize(); ++i)
        ClearSubmitSlot(i);
    return 0;
}

int CTaskUILogic::OnItemMoved(void* pRecord, void*)
{
    const CHookRecord record(pRecord, ui_item_move::kSize);
    if (record.IsNull())
        return 0;
    const int nSource = record.I32(ui_item_move::kSourceContainer);
    const int nSourceSlot = record.I32(ui_item_move::kSourceSlot);
    const int nTarget = record.I32(ui_item_move::kTargetContainer);
    if (nSource == kBagContainer && nTarget == kSubmitSlots)
    {
        DropIntoSubmitSlot(nSourceSlot, record.I32(ui_item_move::kTargetSlot), record.I32(ui_item_move::kCount));
        return 1;
    }
    // A copy dragged out of the submit slots is not moved anywhere: its slot is emptied.
    if (nSource == kSubmitSlots && nTarget != kSubmitSlots)
    {
        ClearSubmitSlot(nSourceSlot);
        return 1;
    }
    return 0;
}

int CTaskUILogic::OnItemRightClick(void* pRecord, void*)
{
    const CHookRecord record(pRecord, ui_item_click::kSize);
    if (record.IsNull())
        return 0;
    if (record.I32(ui_item_click::kWidgetId) == kSubmitSlots)
        ClearSubmitSlot(record.I32(ui_item_click::kItemIndex));
    return 0;
}

int CTaskUILogic::OnItemClick(void* pRecord, void*)
{
    const CHookRecord record(pRecord, ui_item_click::kSize);
    CTaskUILogic* pLogic = GetSingleton();
    if (record.IsNull() || pLogic == nullptr)
        return 0;
    const int nWidget = record.I32(ui_item_click::kWidgetId);
    if (nWidget == kRewardBoxChoose)
    {
        IItem* pItem = g_pItemModule != nullptr
                           ? g_pItemModule->GetItemAt(kRewardBoxChoose, record.I32(ui_item_click::kItemIndex))
                           : nullptr;
        if (pItem == nullptr)
            return 0;
        const std::int32_t nItemId = pItem->GetItemId();
        const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
        if (nItemId == pLogic->m_nChosenRewardItem || pResMgr == nullptr)
            return 0;
        const STaskRewardItem reward = pResMgr->FindRewardItem(pLogic->m_nRewardBoxTaskId, nItemId);
        if (reward.nItemId == nItemId && reward.nChoosable == 1)
            pLogic->m_nChosenRewardItem = nItemId;
    }
    else if (nWidget == kRoyalCardWidget && pLogic->m_pRoyalTask != nullptr)
    {
        pLogic->m_pRoyalTask->OnCardClick(pRecord);
    }
    return 0;
}

int CTaskUILogic::OnQueryItemBox(void* pRecord, void*)
{
    CHookRecord record(pRecord, ui_item_box::kSize);
    if (record.IsNull())
        return 0;
    switch (record.I32(ui_item_box::kWidgetId))
    {
    case kChoiceIconWidget:
    case kFixedIconWidget:
    case kActivityWidget:
    case kRoyalRewardBoxA:
    case kRoyalRewardBoxB:
        record.SetU8(ui_item_box::kBehaviour1, 1);
        record.SetU8(ui_item_box::kBehaviour2, 0);
        record.SetU8(ui_item_box::kBehaviour3, 0);
        return 1;
    case kRewardBoxAll:
    case kRewardBoxChoose:
        record.SetU8(ui_item_box::kBehaviour1, 1);
        record.SetU8(ui_item_box::kBehaviour2, 0);
        return 1;
    case kSubmitSlots:
        record.SetU8(ui_item_box::kBehaviour1, 1);
        record.SetU8(ui_item_box::kBehaviour2, 1);
        return 1;
    default:
        return 0;
    }
}

int CTaskUILogic::OnDialogResult(void* pRecord, void*)
{
    const CHookRecord record(pRecord, ui_dialog_result::kSize);
    if (record.IsNull())
        return 0;
    const int nKind = record.I32(ui_dialog_result::kKind);
    const bool bAccepted = record.I32(ui_dialog_result::kAccepted) != 0;
    const int nValue = record.I32(ui_dialog_result::kValue);
    CTaskUILogic* pLogic = GetSingleton();

    if (nKind == kStyleValueBox && bAccepted && nValue > 0)
    {
        if (CQuestor* pQuestor = CQuestor::GetSingleton())
            pQuestor->PostEventShort(kValueBoxEventCategory, kValueBoxEventId, kValueBoxEventP1, nValue, 0, 0);
    }
    else if (nKind == kStyleConfirm && record.I32(ui_dialog_result::kBoxId) == kSubmitConfirmBoxId && bAccepted &&
             pLogic != nullptr)
    {
        const std::int32_t nTaskId = PendingTask(nullptr);
        CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic();
        if (pNetLogic == nullptr || !pNetLogic->SendSubmitTask(nTaskId, ChosenRewards(*pLogic)))
            return 1;
        if (g_pUIModule != nullptr)
            g_pUIModule->FireUIEvent(UIE_RETALK_TO_LAST_NPC, PLAIN_TEXT(txt::kSubmitReTalkFormat), nTaskId, 2);
    }

    // The royal cards act on their own boxes.
    if (pLogic != nullptr && pLogic->m_pRoyalTask != nullptr)
        pLogic->m_pRoyalTask->OnMsgBoxOk(pRecord);
    return 0;
}
