// CTaskActivityList: the calendar's face. Draws the shown rows (widget 1220) and the entries of the
// server's activity information (widgets 1223 and 1224), fetches the activity icons and fills the
// reward box of an activity's detail.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ByteReader.h"
#include "IntClamp.h"
#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IIconModule.h"
#include "IImage.h"
#include "IWindow.h"
#include "SWidgetCommand.h"
#include "Activities/TaskActivityList.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "UIHookRecords.h"
#include "kernel/IModuleManager.h"

namespace
{
// Widgets 1223 and 1224 share one drawing path and differ only in where their second and third
// columns start.
constexpr int kWidgetRows = 1220;
constexpr int kWidgetBlank = 1222;
constexpr int kWidgetEntriesA = 1223;
constexpr int kWidgetEntriesB = 1224;
constexpr int kRewardBox = 85;
constexpr int kTooltipCommand = 406;
constexpr std::uint32_t kOpenStatusColour = 0xFF68D115;
constexpr std::uint32_t kOpenTextColour = 0xFFFFFFFF;
constexpr std::uint32_t kClosedColour = 0xFFB8B8B8;
constexpr std::uint32_t kEntryColour = 0xFFFFFFFF;
// The low 16 bits are zero, so adding a masked icon id never carries into the upper part: id 5
// gives 0xCA0005.
constexpr int kIconImageBase = 0xCA0000;
constexpr std::size_t kDrawBufferSize = 128;
constexpr int kInfoBufferSize = 257;

// A position nDelta from n, added in 64 bits and kept in the int range: the item's position comes
// from the host's drawing record as it stands.
int Shifted(int n, int nDelta)
{
    // With n at 2147483647 and a delta of 16, plain int addition would overflow, which is
    // undefined; here the result stays at 2147483647.
    return ClampToInt32(static_cast<std::int64_t>(n) + nDelta);
}

// Without the resource module nothing is drawn, so the callers need no check of their own.
void DrawText(int nX, int nY, int nWidth, const char* pszText, std::uint32_t dwColour)
{
    if (g_pResourceModule != nullptr)
        g_pResourceModule->DrawText(nX, nY, nWidth, 12, pszText, 12, 0, dwColour, 5);
}
} // namespace

// Returns 1 for a widget this class takes charge of, even when the index turns out to have nothing
// to draw, and 0 for other widgets. The record's fields are read into locals before any drawing
// starts.
int CTaskActivityList::OnDrawItem(void* pContext, void* pRecord)
{
    const CHookRecord record(pRecord, ui_draw_item::kSize);
    const int nWidgetId = record.I32(ui_draw_item::kWidgetId);
    const int nIndex = record.I32(ui_draw_item::kItemIndex);
    const int nX = record.I32(ui_draw_item::kX);
    const int nY = record.I32(ui_draw_item::kY);
    switch (nWidgetId)
    {
    case kWidgetRows:
        DrawRow(nIndex, nX, nY);
        return 1;
    case kWidgetBlank:
        return 1;
    case kWidgetEntriesA:
    case kWidgetEntriesB:
        // DrawEntry uses the table without testing it, so this check has to stay ahead of that
        // call.
        if (m_pEntryTable == nullptr)
            return 0;
        DrawEntry(pContext, nWidgetId, nIndex, nX, nY);
        return 1;
    default:
        return 0;
    }
}

void CTaskActivityList::DrawRow(int nIndex, int nX, int nY)
{
    // The index comes from the host's record. The sign is tested before the cast, and an empty row
    // list rejects every index.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_Rows.size())
        return;
    // The row is copied: the host's drawing may call back into the module.
    const SActivityInfo row = m_Rows[static_cast<std::size_t>(nIndex)];
    const CByteReader reader(row.bytes, SActivityInfo::kSize);
    // One answer decides the status text and both colours, so they cannot disagree within a row.
    const bool bOpen = activity::IsActivityOpenNow(&row, activity::GetServerHhmm());
    const std::uint32_t dwColourA = bOpen ? kOpenStatusColour : kClosedColour;
    const std::uint32_t dwColourB = bOpen ? kOpenTextColour : kClosedColour;
    char szText[kDrawBufferSize];

    DrawText(nX, Shifted(nY, 16), 73, bOpen ? PLAIN_TEXT(txt::kActivityOpenNow) : PLAIN_TEXT(txt::kActivityNotOpen),
             dwColourA);

    const int nStart = reader.I16(activity_info::kStartTime);
    const int nEnd = reader.I16(activity_info::kEndTime);
    // Times are hours times 100 plus minutes: 930 splits into 9 and 30. Only the exact pair 0 and
    // 2400 counts as the whole day; 0 to 2359 is printed as a time range.
    if (nStart == 0 && nEnd == 2400)
        CopyText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityAllDay));
    else
        FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityTimeFormat), nStart / 100, nStart % 100,
                   nEnd / 100, nEnd % 100);
    DrawText(Shifted(nX, 74), Shifted(nY, 16), 82, szText, dwColourB);

    FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityLevelFormat),
               static_cast<int>(reader.I16(activity_info::kMinLevel)),
               static_cast<int>(reader.I16(activity_info::kMaxLevel)));
    DrawText(Shifted(nX, 155), Shifted(nY, 16), 67, szText, dwColourB);

    // An icon number outside the array falls back to picture 0, which keeps the index valid. The
    // slot itself may still be null, and then no picture is drawn.
    int nIcon = reader.I16(activity_info::kCategoryIcon);
    if (nIcon < 0 || nIcon >= kCategoryIconCount)
        nIcon = 0;
    if (m_apCategoryIcon[nIcon] != nullptr)
        m_apCategoryIcon[nIcon]->Draw(Shifted(nX, 235), Shifted(nY, 14), 0);

    // Rows with the same icon id share one cached module, so the position has to be set again
    // before each render.
    IIconModule* pIcon = GetActivityIcon(reader.I32(activity_info::kIconId));
    if (pIcon != nullptr)
    {
        pIcon->SetPosition(Shifted(nX, 298), Shifted(nY, 37));
        pIcon->Render(0, 0, -1, -1, 0.0f);
    }

    CopyText(szText, sizeof(szText), reader.Text(activity_info::kName, activity_info::kNameSize));
    DrawText(Shifted(nX, 315), Shifted(nY, 16), 108, szText, dwColourB);
}

void CTaskActivityList::DrawEntry(void* pContext, int nWidgetId, int nIndex, int nX, int nY)
{
    // EntryCount() limits the index, so the offset computed below stays among the entries in use.
    if (nIndex < 0 || nIndex >= EntryCount())
        return;
    const CByteReader info(m_ServerInfo.bytes, SActivityServerInfo::kSize);
    // Each entry starts with its key byte, followed by its value byte. The key finds the table row
    // that holds the name, limit and tooltip; an entry whose key has no row draws nothing.
    const std::size_t nEntry = SActivityServerInfo::kEntries + SActivityServerInfo::kEntrySize * static_cast<std::size_t>(nIndex);
    const std::uint8_t nKey = info.U8(nEntry);
    const int nValue = info.U8(nEntry + 1);
    const void* pRow = m_pEntryTable->FindRow(&nKey, 1);
    if (pRow == nullptr)
        return;
    const CByteReader row(pRow, m_pEntryTable->GetRowSize());
    const bool bFirst = nWidgetId == kWidgetEntriesA;
    char szText[kDrawBufferSize];

    CopyText(szText, sizeof(szText), row.Text(activity_entry::kName, activity_entry::kNameSize));
    DrawText(nX, Shifted(nY, 3), 65, szText, kEntryColour);

    // A limit above 0 is shown together with the value; with 0 or less only the value is printed.
    const int nLimit = row.I8(activity_entry::kLimit);
    if (nLimit > 0)
        FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityCountFormat), nValue, nLimit);
    else
        FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityNumberFormat), nValue);
    DrawText(bFirst ? Shifted(nX, 115) : Shifted(nX, 102), Shifted(nY, 3), 30, szText, kEntryColour);

    // The division comes first and drops its remainder: limit 7, divisor 2 and multiplier 5 give 3
    // * 5 = 15, not 17. A divisor of 0 takes the other branch, which avoids dividing by zero.
    const int nDivisor = row.U8(activity_entry::kDivisor);
    if (nDivisor > 0)
        FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityNumberFormat),
                   nLimit / nDivisor * row.U8(activity_entry::kMultiplier));
    else
        CopyText(szText, sizeof(szText), PLAIN_TEXT(txt::kActivityNoValue));
    DrawText(bFirst ? Shifted(nX, 195) : Shifted(nX, 173), Shifted(nY, 3), 24, szText, kEntryColour);

    // The context must be an IWindow or null, because the cast checks nothing. The tooltip command
    // goes out each time an entry is drawn, with the entry's index as its parameter.
    auto* pWindow = static_cast<IWindow*>(pContext);
    if (pWindow != nullptr)
    {
        SWidgetCommand command;
        command.nCmd = kTooltipCommand;
        command.nParam = nIndex;
        // Whole characters only: the byte after the limit tells whether the last one fits.
        command.strText =
            std::string(TextHead(row.Text(activity_entry::kTooltip, activity_entry::kTooltipMax + 1),
                                 activity_entry::kTooltipMax));
        pWindow->Command(&command);
    }
}

IIconModule* CTaskActivityList::GetActivityIcon(int nIconId)
{
    // A null pointer in the cache counts as a miss. A failed creation is not stored, so the next
    // draw tries again.
    const auto it = m_IconCache.find(nIconId);
    if (it != m_IconCache.end() && it->second != nullptr)
        return it->second;
    IModuleManager* pManager = g_pItemModule != nullptr ? g_pItemModule->GetModuleManager() : nullptr;
    if (pManager == nullptr)
        return nullptr;
    auto* pIcon = static_cast<IIconModule*>(pManager->CreateModule(PLAIN_TEXT(txt::kModuleActivityIcon)));
    if (pIcon == nullptr)
        return nullptr;
    // The image uses only the low 16 bits while the cache is keyed by the full id: 5 and 0x10005
    // show the same image through two separate modules.
    pIcon->SetImageId(kIconImageBase + (nIconId & 0xFFFF));
    m_IconCache[nIconId] = pIcon;
    return pIcon;
}

// Collects the valid ids first, because the box must know its size before items are put in.
// Without the item module or the box, nothing changes.
void CTaskActivityList::FillRewardBox(const SActivityInfo& row)
{
    if (g_pItemModule == nullptr)
        return;
    IContainerManager* pContainers = g_pItemModule->GetContainerManager();
    IContainer* pBox = pContainers != nullptr ? pContainers->FindContainer(kRewardBox, 0) : nullptr;
    if (pBox == nullptr)
        return;
    const CByteReader reader(row.bytes, SActivityInfo::kSize);
    // The rewards are the ids above 0, in row order; slot j takes the j-th of them.
    std::int32_t anRewards[activity_info::kRewardCount] = {};
    int nCount = 0;
    // Ids that begin 501, 0, 77 put 501 in slot 0 and 77 in slot 1, so gaps in the row leave no
    // gaps in the box.
    for (std::size_t j = 0; j < activity_info::kRewardCount; ++j)
    {
        const std::int32_t nItemId = reader.I32(activity_info::kRewards + 4 * j);
        if (nItemId > 0)
            anRewards[nCount++] = nItemId;
    }
    // The old content goes first, so a row without rewards leaves a box of size 0 rather than the
    // previous activity's items.
    pBox->Clear();
    pBox->SetSize(nCount);
    for (int j = 0; j < nCount; ++j)
    {
        const std::int32_t nItemId = anRewards[j];
        IItem* pItem = g_pItemModule->CreateItemById(nItemId);
        // An item that cannot be created leaves its slot unfilled; the later items keep their own
        // slot numbers.
        if (pItem == nullptr)
            continue;
        std::uint8_t abInfo[kInfoBufferSize] = {};
        // The item writes its info into a zeroed buffer, and the first eight bytes are handed back
        // to it as two 32-bit words.
        pItem->FillInfo(abInfo, kInfoBufferSize);
        const CByteReader infoWords(abInfo, sizeof(abInfo));
        pItem->SetInfoWords(infoWords.U32(0), infoWords.U32(4));
        pBox->Put(j, pItem, 1);
    }
}
