#include "Windows/OfferedEntryCache.h"

#include <tuple>

#include "Config/TaskConfig.h"
#include "Config/TaskResMgr.h"
#include "Core/HostModules.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"
#include "TextFormat.h"

namespace
{
constexpr int kTextName = 0;
} // namespace

const COfferedEntryCache::STaskEntry* COfferedEntryCache::Find(std::int32_t nTaskId) const
{
    const auto it = m_Tasks.find(nTaskId);
    return it != m_Tasks.end() ? &it->second : nullptr;
}

const COfferedEntryCache::STaskEntry& COfferedEntryCache::Keep(const CTaskResMgr* pResMgr, std::int32_t nTaskId,
                                                               std::int32_t nNameId, const STaskConfig& row)
{
    STaskEntry entry;
    entry.nKind = row.Kind();
    std::tie(entry.nNpcPartOffset, entry.nNpcPartLength) = KeepNpcPart(pResMgr, row.AcceptNpc());
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(nNameId) : nullptr;
    const std::string_view name =
        TextHead(pText != nullptr ? TextOf(pText->apszTexts[kTextName]) : std::string_view(), kNameMax);
    entry.nNameLength = static_cast<std::uint32_t>(name.size());
    entry.nNameOffset = KeepText(name);
    return m_Tasks.insert_or_assign(nTaskId, entry).first->second;
}

std::string_view COfferedEntryCache::NpcPart(const STaskEntry& entry) const
{
    return std::string_view(m_Texts).substr(entry.nNpcPartOffset, entry.nNpcPartLength);
}

std::string_view COfferedEntryCache::Name(const STaskEntry& entry) const
{
    return std::string_view(m_Texts).substr(entry.nNameOffset, entry.nNameLength);
}

std::pair<std::uint32_t, std::uint32_t> COfferedEntryCache::KeepNpcPart(const CTaskResMgr* pResMgr,
                                                                        std::int32_t nNpcId)
{
    const auto it = m_NpcParts.find(nNpcId);
    if (it != m_NpcParts.end())
        return it->second;
    char szNpc[kNpcMax + 1];
    std::size_t nLength = 0;
    if (pResMgr != nullptr && pResMgr->FindPlaceRow(nNpcId) != nullptr)
    {
        const char* pszName = g_pDataTables != nullptr ? g_pDataTables->GetName(nNpcId) : nullptr;
        char szName[kNpcMax + 1];
        CopyText(szName, sizeof(szName), TextOf(pszName));
        nLength = FormatText(szNpc, sizeof(szNpc), PLAIN_TEXT(txt::kOfferNpcLink), kLinkKindNpc,
                             static_cast<int>(nNpcId), szName);
    }
    else
        nLength = FormatText(szNpc, sizeof(szNpc), PLAIN_TEXT(txt::kTextOnly), PLAIN_TEXT(txt::kOfferNoNpc));
    const std::pair<std::uint32_t, std::uint32_t> span{KeepText(std::string_view(szNpc, nLength)),
                                                       static_cast<std::uint32_t>(nLength)};
    m_NpcParts.emplace(nNpcId, span);
    return span;
}

std::uint32_t COfferedEntryCache::KeepText(std::string_view text)
{
    const auto nOffset = static_cast<std::uint32_t>(m_Texts.size());
    m_Texts.append(text);
    return nOffset;
}
