// CTaskUILogic: the widgets of the task windows that the module draws itself (the rows of task tree
// list 0, the reward icons with their cache of icon items, the reward boxes and the submit slots),
// the hand-on of the activity calendar's and the royal cards' widgets to their own drawing, and the
// tooltips of the first reward icons.
#include "Windows/TaskUILogic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "IItem.h"
#include "IItemModule.h"
#include "IResourceModule.h"
#include "IUIModule.h"
#include "Activities/RoyalTask.h"
#include "Activities/TaskActivityList.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskRewardText.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "UIHookRecords.h"

namespace
{
constexpr int kTreeList0Widget = 1006;
constexpr int kTreeList1Widget = 1007;
constexpr int kTreeList2Widget = 1008;
constexpr int kChoiceIconWidget = 14;
constexpr int kFixedIconWidget = 1561;
constexpr int kRewardBoxAll = 70;
constexpr int kSubmitSlots = 71;
constexpr int kRewardBoxChoose = 72;
constexpr int kActivityWidget = 85;
constexpr int kActivityListWidget = 1220;
constexpr int kActivityWidgetA = 1222;
constexpr int kActivityWidgetB = 1223;
constexpr int kActivityWidgetC = 1224;
constexpr int kRoyalCardWidget = 1850;

// Tree row state bits of the owner-draw record.
constexpr std::int32_t kStateExpanded = 0x10;
constexpr std::int32_t kStateSelected = 0x04;

constexpr int kTextHeight = 12;
constexpr int kTextAlign = 4;
constexpr std::uint32_t kTextColour = 0xFF000000;  // opaque black
constexpr int kTextIndent = 27;
constexpr int kLabelWidth = 50;
constexpr std::size_t kRowPartSize = 200;

// Only the first icons of each row have tooltips.
constexpr int kTooltipIcons = 4;
constexpr int kNoItemClass = -1;

// A sum or difference of record values kept in the int range: the host's rectangles are small, but
// a damaged record must not overflow.
int Clamped(std::int64_t n)
{
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(n);
}

// The rectangle and state of an owner-draw record.
struct SDrawRect
{
    std::int64_t x;
    std::int64_t y;
    std::int64_t w;
    std::int64_t h;
    std::int32_t nState;
};

SDrawRect ReadRect(const CHookRecord& record)
{
    return {record.I32(ui_draw_item::kX), record.I32(ui_draw_item::kY), record.I32(ui_draw_item::kWidth),
            record.I32(ui_draw_item::kHeight), record.I32(ui_draw_item::kState)};
}

// The image centred in the rectangle, one pixel further right and down when asked.
void DrawCentred(IImage* pImage, const SDrawRect& rect, int nExtra)
{
    if (pImage == nullptr)
        return;
    const std::int64_t nX = rect.x + (rect.w - pImage->GetWidth()) / 2 + nExtra;
    const std::int64_t nY = rect.y + (rect.h - pImage->GetHeight()) / 2 + nExtra;
    pImage->Draw(Clamped(nX), Clamped(nY), 0);
}

void DrawItemView(IItem* pItem, void* pRecord)
{
    IItemView* pView = pItem != nullptr ? pItem->GetView() : nullptr;
    if (pView != nullptr)
        pView->Draw(pRecord, 0, 0, 0, 0, 0, 0, 0);
}

// Whether the text ends with the marker at a character boundary and is longer than it.
bool EndsWithMarker(std::string_view text, std::string_view marker)
{
    if (marker.empty() || text.size() <= marker.size())
        return false;
    const std::size_t nCut = text.size() - marker.size();
    return TextCutLength(text, nCut) == nCut && text.substr(nCut) == marker;
}

IItem*& IconEntry(int nWidget, int nIndex)
{
    return nWidget == kChoiceIconWidget ? ChoiceRewardIcon(nIndex) : FixedRewardIcon(nIndex);
}

void DrawTreeRow(CTaskUILogic& logic, CHookRecord& record)
{
    const STaskListRow* pRow = logic.FindRow(0, record.I32(ui_draw_item::kItemIndex));
    if (pRow == nullptr)
        return;
    SDrawRect rect = ReadRect(record);
    if (pRow->nKind == TASK_LIST_ROW_GROUP)
    {
        IImage* pMarker = (rect.nState & kStateExpanded) != 0 ? logic.m_pExpandedImage : logic.m_pCollapsedImage;
        if (pMarker != nullptr)
        {
            pMarker->Draw(Clamped(rect.x + 10), Clamped(rect.y - 3), 1);
            // The text of a group row with a marker starts 2 pixels further right.
            rect.x = Clamped(rect.x + 2);
            record.SetI32(ui_draw_item::kX, static_cast<std::int32_t>(rect.x));
        }
    }
    else if ((rect.nState & kStateSelected) != 0 && logic.m_pSelectedImage != nullptr)
    {
        logic.m_pSelectedImage->Draw(Clamped(rect.x + 37), Clamped(rect.y + 1), 0);
    }

    if (g_pResourceModule != nullptr)
        g_pResourceModule->SetDrawState(0);
    const std::string_view text(pRow->szText, strnlen(pRow->szText, sizeof(pRow->szText)));
    const std::string_view marker(PLAIN_TEXT(txt::kRowSuffixMarker));
    const int nX = Clamped(rect.x + kTextIndent);
    if (EndsWithMarker(text, marker) && logic.m_pRowSuffixImage != nullptr)
    {
        // The text without the marker, then the label in the right-hand column; the head is cut to
        // its buffer at a character boundary.
        const std::string_view head = text.substr(0, text.size() - marker.size());
        char szHead[kRowPartSize] = {};
        CopyText(szHead, sizeof(szHead), head);
        if (g_pResourceModule != nullptr)
        {
            g_pResourceModule->DrawText(nX, static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h),
                                        szHead, kTextHeight, 0, kTextColour, kTextAlign);
            g_pResourceModule->DrawText(Clamped(rect.x + rect.w - kLabelWidth), static_cast<int>(rect.y), kLabelWidth,
                                        static_cast<int>(rect.h), PLAIN_TEXT(txt::kRowSuffixLabel), kTextHeight, 0,
                                        kTextColour, kTextAlign);
        }
    }
    else if (g_pUIModule != nullptr)
    {
        // The row text is handed over as text, never as a format, and as the terminated text the
        // row holds; only a row filled to its last byte is terminated in a copy.
        char szFull[sizeof(pRow->szText) + 1];
        const char* pszText = pRow->szText;
        if (text.size() == sizeof(pRow->szText))
        {
            text.copy(szFull, text.size());
            szFull[text.size()] = '\0';
            pszText = szFull;
        }
        g_pUIModule->DrawRichText(pszText, nX, Clamped(rect.y + (rect.h - kTextHeight) / 2),
                                  static_cast<int>(rect.w), static_cast<int>(rect.h), kTextHeight, 0, kTextAlign, 0,
                                  kTextColour, -1);
    }
    if (g_pResourceModule != nullptr)
        g_pResourceModule->SetDrawState(0);
}

// Fills the reward items of the icons from the icon task's rewards; false without its row. The reward
// info holds fewer entries than the icon row; the icons past them are empty (id 0).
bool LookUpRewardIconItems(const CTaskUILogic& logic, SRewardIconItems& items)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTaskResMgr* pResMgr = pTaskMgr != nullptr ? pTaskMgr->GetResMgr() : nullptr;
    const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(logic.m_nIconTaskId) : nullptr;
    if (pRow == nullptr)
        return false;
    const auto pInfo = std::make_unique<STaskRewardInfo>();
    BuildTaskRewardInfo(pRow, *pInfo);
    items = SRewardIconItems();
    static_assert(kMaxRewardItems <= CTaskUILogic::kIconCacheSize);
    std::copy_n(pInfo->anChoiceIds, kMaxRewardItems, items.anChoiceIds);
    std::copy_n(pInfo->anChoiceCounts, kMaxRewardItems, items.anChoiceCounts);
    std::copy_n(pInfo->anFixedIds, kMaxRewardItems, items.anFixedIds);
    std::copy_n(pInfo->anFixedCounts, kMaxRewardItems, items.anFixedCounts);
    items.bLookedUp = true;
    return true;
}

void DrawRewardIcon(const CTaskUILogic& logic, int nWidget, int nIndex, void* pRecord)
{
    if (nIndex < 0 || nIndex >= CTaskUILogic::kIconCacheSize)
        return;
    IItem*& pIcon = IconEntry(nWidget, nIndex);
    if (pIcon == nullptr && g_pItemModule != nullptr)
    {
        SRewardIconItems& items = RewardIconItems();
        if (!items.bLookedUp && !LookUpRewardIconItems(logic, items))
            return;
        const auto i = static_cast<std::size_t>(nIndex);
        const std::int32_t nItemId = nWidget == kChoiceIconWidget ? items.anChoiceIds[i] : items.anFixedIds[i];
        const std::int32_t nCount = nWidget == kChoiceIconWidget ? items.anChoiceCounts[i] : items.anFixedCounts[i];
        const int nClass = g_pItemModule->GetItemClass(nItemId);
        if (nClass == kNoItemClass)
            return;
        pIcon = g_pItemModule->CreateItem(nClass, nItemId);
        CTaskUILogic::PrepareRewardItem(pIcon, nCount);
    }
    DrawItemView(pIcon, pRecord);
}

void DrawRewardBox(const CTaskUILogic& logic, int nWidget, const CHookRecord& record, void* pRecord)
{
    IContainer* pBox = g_pItemModule != nullptr ? g_pItemModule->GetContainer(nWidget) : nullptr;
    if (pBox == nullptr)
        return;
    const int nIndex = record.I32(ui_draw_item::kItemIndex);
    IItem* pItem = nIndex >= 0 && nIndex < pBox->GetSize() ? pBox->GetItem(nIndex) : nullptr;
    if (pItem == nullptr || pItem->GetView() == nullptr)
        return;
    const SDrawRect rect = ReadRect(record);
    if (rect.nState >= 0)
        DrawCentred(logic.m_pSlotImage, rect, 1);
    DrawItemView(pItem, pRecord);
    // The chosen mark only means something when there is more than one reward to look at.
    if (pItem->GetItemId() == logic.m_nChosenRewardItem && pBox->GetSize() > 1)
        DrawCentred(logic.m_pChosenImage, rect, 0);
}

void DrawSubmitSlot(const CTaskUILogic& logic, const CHookRecord& record, void* pRecord)
{
    const SDrawRect rect = ReadRect(record);
    if (rect.nState >= 0)
        DrawCentred(logic.m_pSlotImage, rect, 0);
    if (g_pItemModule != nullptr)
        DrawItemView(g_pItemModule->GetItemAt(kSubmitSlots, record.I32(ui_draw_item::kItemIndex)), pRecord);
}
} // namespace

int CTaskUILogic::OnDrawItem(void* pRecord, void* pContext)
{
    CHookRecord record(pRecord, ui_draw_item::kSize);
    CTaskUILogic* pLogic = GetSingleton();
    if (record.IsNull() || pLogic == nullptr)
        return 0;
    const int nWidget = record.I32(ui_draw_item::kWidgetId);
    switch (nWidget)
    {
    case kTreeList0Widget:
        DrawTreeRow(*pLogic, record);
        break;
    case kChoiceIconWidget:
    case kFixedIconWidget:
        DrawRewardIcon(*pLogic, nWidget, record.I32(ui_draw_item::kItemIndex), pRecord);
        break;
    case kRewardBoxAll:
    case kRewardBoxChoose:
        DrawRewardBox(*pLogic, nWidget, record, pRecord);
        break;
    case kSubmitSlots:
        DrawSubmitSlot(*pLogic, record, pRecord);
        break;
    case kActivityListWidget:
    case kActivityWidgetA:
    case kActivityWidgetB:
    case kActivityWidgetC:
        if (pLogic->m_pActivityList != nullptr)
            pLogic->m_pActivityList->OnDrawItem(pContext, pRecord);
        break;
    case kRoyalCardWidget:
        if (pLogic->m_pRoyalTask != nullptr)
            pLogic->m_pRoyalTask->OnDrawCard(pRecord);
        break;
    case kTreeList1Widget:
    case kTreeList2Widget:
    case kActivityWidget:
    default:
        break;
    }
    return 0;
}

int CTaskUILogic::OnItemTooltip(void* pRecord, void*)
{
    CHookRecord record(pRecord, ui_tooltip::kSize);
    if (record.IsNull())
        return 0;
    const int nWidget = record.I32(ui_tooltip::kWidgetId);
    const int nIndex = record.I32(ui_tooltip::kIconIndex);
    if ((nWidget != kChoiceIconWidget && nWidget != kFixedIconWidget) || nIndex < 0 || nIndex >= kTooltipIcons)
        return 0;
    IItem* pIcon = IconEntry(nWidget, nIndex);
    if (pIcon == nullptr)
        return 0;
    IItemView* pView = pIcon->GetView();
    const char* pszText = pView != nullptr ? pView->GetTooltipText(0, 0, 0) : nullptr;
    if (pszText != nullptr)
    {
        record.SetText(ui_tooltip::kText, ui_tooltip::kTextSize, std::string_view(pszText, strnlen(pszText, ui_tooltip::kTextSize)));
        record.SetU8(ui_tooltip::kText + ui_tooltip::kTextSize - 1, 0);
    }
    return 1;
}
