/*
 * Wraps the host's table rows in typed views and answers lookups by task, NPC, place, rank and
 * reward key. Load fetches the table pointers and then builds the indexes, so it must run before
 * the lookups can find anything. A keyed lookup asks the host for the row and maps its address
 * back to a view; searches on other columns use hash maps filled at load. Text rows have no views
 * and are returned as the host's own memory. All this relies on rows keeping their addresses after
 * Load.
 */
#include "Config/TaskResMgr.h"

#include <algorithm>
#include <functional>

#include "Core/HostModules.h"
#include "ITable.h"
#include "TextConstants.h"

namespace
{
constexpr int kKeySize = 4;

// Sub id in the upper half, task id in the lower: sub 2 and task 5 give 0x0000000200000005. The
// casts through uint32 stop a negative task id from sign-extending over the sub id.
std::uint64_t SubKey(std::int32_t nSubId, std::int32_t nTaskId)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nSubId)) << 32) | static_cast<std::uint32_t>(nTaskId);
}

using CRowIndex = std::vector<std::pair<const void*, std::size_t>>;

// std::less gives a total order even for pointers into unrelated blocks, which a plain < does not
// promise. The view position is left out of the comparison, so a search can probe with any
// position.
bool RowAddressBefore(const std::pair<const void*, std::size_t>& a, const std::pair<const void*, std::size_t>& b)
{
    return std::less<const void*>()(a.first, b.first);
}

// Views of every row of a table in table order, and the address of each row -> its view.
template <class TView>
void IndexRows(ITable* pTable, std::vector<TView>& views, CRowIndex* pByRow)
{
    views.clear();
    if (pByRow != nullptr)
        pByRow->clear();
    if (pTable == nullptr)
        return;
    const int nCount = pTable->GetRowCount();
    const std::size_t nRowSize = pTable->GetRowSize();
    // A negative count must not reach reserve, where it would become a huge size.
    views.reserve(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
    for (int i = 0; i < nCount; ++i)
    {
        const void* pRow = pTable->GetRow(i);
        // Null rows are dropped, so a view's position can be lower than its table row number; the
        // indexes store view positions.
        if (pRow != nullptr)
            views.emplace_back(pRow, nRowSize);
    }
    if (pByRow == nullptr)
        return;
    pByRow->reserve(views.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        pByRow->emplace_back(views[i].Row(), i);
    // Rows usually lie in table order already. A stable sort keeps the first view of an address first.
    if (!std::is_sorted(pByRow->begin(), pByRow->end(), RowAddressBefore))
        std::stable_sort(pByRow->begin(), pByRow->end(), RowAddressBefore);
}

// The table's row of an int32 key, or null.
const void* FindKeyedRow(ITable* pTable, std::int32_t nKey)
{
    return pTable != nullptr ? pTable->FindRow(&nKey, kKeySize) : nullptr;
}

template <class TView>
const TView* FindKeyed(ITable* pTable, std::int32_t nKey, const std::vector<TView>& views, const CRowIndex& byRow)
{
    const void* pRow = FindKeyedRow(pTable, nKey);
    if (pRow == nullptr)
        return nullptr;
    // Finds the first pair at or after the address. The equality test below then rejects a row
    // that was not seen at load, which would otherwise yield a neighbour's view.
    const auto it =
        std::lower_bound(byRow.begin(), byRow.end(), std::make_pair(pRow, std::size_t{0}), RowAddressBefore);
    return it != byRow.end() && it->first == pRow ? &views[it->second] : nullptr;
}
} // namespace

CTaskResMgr::CTaskResMgr() = default;
CTaskResMgr::~CTaskResMgr() = default;

void CTaskResMgr::Load()
{
    if (g_pTableModule != nullptr)
    {
        m_pTaskTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableTaskConfig));
        m_pTextTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableTaskText));
        m_pPlaceTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTablePlace));
        m_pTable4 = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTable4));
        m_pNpcTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableNpc));
        m_pSubConfigTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableSubConfig));
        m_pSubTextTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableSubText));
        m_pTable8 = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTable8));
        m_pRankTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableRank));
        m_pLevelRewardTable = g_pTableModule->GetTable(PLAIN_TEXT(txt::kTableLevelReward));
    }
    // Runs without a table module too: the tables are then null and every index comes out empty.
    BuildIndexes();
}

void CTaskResMgr::BuildIndexes()
{
    IndexRows(m_pTaskTable, m_TaskConfigs, &m_TaskConfigByRow);
    m_Kind4TaskByNpc.clear();
    // emplace leaves an existing key alone, so of two kind-4 rows with the same accept NPC the
    // earlier one stays. Assigning through operator[] would keep the last. The two emplace loops
    // below depend on the same behaviour.
    for (const STaskConfig& row : m_TaskConfigs)
        if (row.Kind() == 4)
            m_Kind4TaskByNpc.emplace(row.AcceptNpc(), row.TaskId());

    IndexRows(m_pSubConfigTable, m_SubConfigs, nullptr);
    m_SubConfigByKey.clear();
    for (std::size_t i = 0; i < m_SubConfigs.size(); ++i)
        m_SubConfigByKey.emplace(SubKey(m_SubConfigs[i].SubId(), m_SubConfigs[i].TaskId()), i);

    IndexRows(m_pNpcTable, m_NpcRows, &m_NpcByRow);
    m_NpcBySecondId.clear();
    for (std::size_t i = 0; i < m_NpcRows.size(); ++i)
        m_NpcBySecondId.emplace(m_NpcRows[i].SecondId(), i);

    IndexRows(m_pPlaceTable, m_PlaceRows, &m_PlaceByRow);
    IndexRows(m_pRankTable, m_RankRows, &m_RankByRow);

    // The level reward search walks rows in table order and stops at the first null row.
    m_LevelRewards.clear();
    m_LevelRewardsByKey.clear();
    if (m_pLevelRewardTable != nullptr)
    {
        const int nCount = m_pLevelRewardTable->GetRowCount();
        const std::size_t nRowSize = m_pLevelRewardTable->GetRowSize();
        for (int i = 0; i < nCount; ++i)
        {
            const void* pRow = m_pLevelRewardTable->GetRow(i);
            if (pRow == nullptr)
                break;
            // The current size is the position the row is about to get, so this must come before
            // the append.
            m_LevelRewardsByKey[SLevelRewardRow(pRow, nRowSize).Key()].push_back(m_LevelRewards.size());
            m_LevelRewards.emplace_back(pRow, nRowSize);
        }
    }
}

const STaskConfig* CTaskResMgr::FindTaskConfig(std::int32_t nTaskId) const
{
    return FindKeyed(m_pTaskTable, nTaskId, m_TaskConfigs, m_TaskConfigByRow);
}

const void* CTaskResMgr::FindTaskRow(std::int32_t nTaskId) const
{
    return FindKeyedRow(m_pTaskTable, nTaskId);
}

const STaskText* CTaskResMgr::FindTaskText(std::int32_t nTaskId) const
{
    const STaskText* pEmpty = InitEmptyTaskText();
    if (m_pTextTable == nullptr)
        return pEmpty;
    const void* pRow = m_pTextTable->FindRow(&nTaskId, kKeySize);
    // The host's row is read in place as an STaskText, so the table's row layout has to match that
    // struct.
    return pRow != nullptr ? static_cast<const STaskText*>(pRow) : pEmpty;
}

const STaskSubConfig* CTaskResMgr::FindSubConfig(std::int32_t nSubId, std::int32_t nTaskId) const
{
    // Goes straight to the hash map, since the host's lookup takes a single int32 key and this one
    // needs two.
    const auto it = m_SubConfigByKey.find(SubKey(nSubId, nTaskId));
    return it != m_SubConfigByKey.end() ? &m_SubConfigs[it->second] : nullptr;
}

const STaskSubTextRow* CTaskResMgr::FindSubTextRow(std::int32_t nSubTextId) const
{
    if (m_pSubTextTable == nullptr)
        return nullptr;
    return static_cast<const STaskSubTextRow*>(m_pSubTextTable->FindRow(&nSubTextId, kKeySize));
}

const SNpcRow* CTaskResMgr::FindNpcRow(std::int32_t nId) const
{
    // The table key takes precedence: an id that is one row's key and another row's second id
    // gives the keyed row.
    if (const SNpcRow* pRow = FindKeyed(m_pNpcTable, nId, m_NpcRows, m_NpcByRow))
        return pRow;
    const auto it = m_NpcBySecondId.find(nId);
    return it != m_NpcBySecondId.end() ? &m_NpcRows[it->second] : nullptr;
}

const SPlaceRow* CTaskResMgr::FindPlaceRow(std::int32_t nId) const
{
    return FindKeyed(m_pPlaceTable, nId, m_PlaceRows, m_PlaceByRow);
}

const SRankRow* CTaskResMgr::FindRankRow(std::int32_t nKey) const
{
    return FindKeyed(m_pRankTable, nKey, m_RankRows, m_RankByRow);
}

std::int32_t CTaskResMgr::FindKind4TaskOfNpc(std::int32_t nNpcId) const
{
    const auto it = m_Kind4TaskByNpc.find(nNpcId);
    return it != m_Kind4TaskByNpc.end() ? it->second : -1;
}

const SLevelRewardRow* CTaskResMgr::FindLevelReward(int nLevel, std::int32_t nKey) const
{
    const auto it = m_LevelRewardsByKey.find(nKey);
    if (it == m_LevelRewardsByKey.end())
        return nullptr;
    // Positions are in table order and the first sufficient bound wins, not the closest one. For
    // level 15, bounds 10, 20, 30 give the row of 20, but 30, 20 would give the row of 30. A level
    // above every bound finds nothing.
    for (std::size_t nIndex : it->second)
        if (m_LevelRewards[nIndex].LevelBound() >= nLevel)
            return &m_LevelRewards[nIndex];
    return nullptr;
}

int TrimWhitespace(char* pszText)
{
    if (pszText == nullptr)
        return 0;
    auto isBlank = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; };
    // For tab, blank, "ab", blank, line feed, nStart becomes 2 and nEnd goes from 6 back to 4, so
    // two characters remain.
    std::size_t nStart = 0;
    while (pszText[nStart] != '\0' && isBlank(pszText[nStart]))
        ++nStart;
    std::size_t nEnd = nStart;
    while (pszText[nEnd] != '\0')
        ++nEnd;
    // The nEnd > nStart test stops an empty text from reading the byte before the buffer, and an
    // all-blank text from going back over its leading blanks.
    while (nEnd > nStart && isBlank(pszText[nEnd - 1]))
        --nEnd;
    const std::size_t nLength = nEnd - nStart;
    // Source and target overlap; copying upwards works because the target index is never ahead of
    // the source index.
    for (std::size_t i = 0; i < nLength; ++i)
        pszText[i] = pszText[nStart + i];
    pszText[nLength] = '\0';
    return static_cast<int>(nLength);
}

const STaskText* InitEmptyTaskText()
{
    // The lambda runs once, on the first call, and every caller then shares the same row.
    static const STaskText s_EmptyText = [] {
        STaskText text;
        text.nTaskId = 0;
        // Each pointer gets a real empty string, so readers of the fallback row meet no null text.
        for (const char*& psz : text.apszTexts)
            psz = "";
        return text;
    }();
    return &s_EmptyText;
}
