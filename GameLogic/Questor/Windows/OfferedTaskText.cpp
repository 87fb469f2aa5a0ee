#include "Windows/OfferedTaskText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Core/HostModules.h"
#include "Config/TaskResMgr.h"
#include "Tasks/Task.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"
#include "TextFormat.h"

namespace
{
constexpr int kTextName = 0;

// The name of the task's text row ("" without the configuration manager).
std::string_view RowName(const CTaskResMgr* pResMgr, std::int32_t nTaskId)
{
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(nTaskId) : nullptr;
    return pText != nullptr ? TextOf(pText->apszTexts[kTextName]) : std::string_view();
}
} // namespace

COfferedTaskText::COfferedTaskText()
{
    m_szText[0] = '\0';
}

void COfferedTaskText::Add(const CTaskResMgr* pResMgr, std::int32_t nNpcId, const CTask* pTask)
{
    const bool bFirst = m_nCount++ == 0;
    if (!bFirst)
    {
        // The task's kept name is a head of its row's name no longer than an entry has room for,
        // so it bounds the entry without reading the row.
        const std::size_t nKeptName = pTask != nullptr ? std::strlen(pTask->GetName()) : 0;
        if (kTextMax - m_nLength < ShortestLaterEntry(nKeptName))
            return;
    }
    char szNpc[kNpcMax + 1];
    NpcPart(szNpc, pResMgr, nNpcId);
    char szName[kEntryMax + 1];
    CopyText(szName, sizeof(szName), RowName(pResMgr, pTask != nullptr ? pTask->GetId() : -1));
    char szEntry[kEntryMax + 1];
    const std::size_t nEntry = FormatText(szEntry, sizeof(szEntry), PLAIN_TEXT(txt::kOfferEntry),
                                          bFirst ? "" : PLAIN_TEXT(txt::kOfferSeparator), szNpc, szName);
    if (nEntry + m_nLength > kTextMax)
        return;
    std::memcpy(m_szText + m_nLength, szEntry, nEntry + 1);
    m_nLength += nEntry;
}

const char* COfferedTaskText::Text() const
{
    return m_szText;
}

int COfferedTaskText::Count() const
{
    return m_nCount;
}

void COfferedTaskText::NpcPart(char (&szNpc)[kNpcMax + 1], const CTaskResMgr* pResMgr, std::int32_t nNpcId)
{
    if (pResMgr != nullptr && pResMgr->FindPlaceRow(nNpcId) != nullptr)
    {
        const char* pszName = g_pDataTables != nullptr ? g_pDataTables->GetName(nNpcId) : nullptr;
        char szName[kNpcMax + 1];
        CopyText(szName, sizeof(szName), TextOf(pszName));
        FormatText(szNpc, sizeof(szNpc), PLAIN_TEXT(txt::kOfferNpcLink), kLinkKindNpc, static_cast<int>(nNpcId),
                   szName);
    }
    else
        FormatText(szNpc, sizeof(szNpc), PLAIN_TEXT(txt::kTextOnly), PLAIN_TEXT(txt::kOfferNoNpc));
}

std::size_t COfferedTaskText::ShortestLaterEntry(std::size_t nNameLength)
{
    // The shorter NPC part is a link to a one-digit id with an empty name, or the no-NPC text.
    static const std::size_t s_nNameless = [] {
        char szLink[kNpcMax + 1];
        char szNoNpc[kNpcMax + 1];
        const std::size_t nLink = FormatText(szLink, sizeof(szLink), PLAIN_TEXT(txt::kOfferNpcLink), kLinkKindNpc, 0, "");
        const std::size_t nNoNpc =
            FormatText(szNoNpc, sizeof(szNoNpc), PLAIN_TEXT(txt::kTextOnly), PLAIN_TEXT(txt::kOfferNoNpc));
        char szEntry[kEntryMax + 1];
        return FormatText(szEntry, sizeof(szEntry), PLAIN_TEXT(txt::kOfferEntry), PLAIN_TEXT(txt::kOfferSeparator),
                          nLink <= nNoNpc ? szLink : szNoNpc, "");
    }();
    // An entry is cut at a character boundary, so a longer entry never comes out more than one byte
    // shorter than its limit.
    return std::min(s_nNameless + nNameLength, kEntryMax - 1);
}
