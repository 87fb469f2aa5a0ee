/*
 * Collects (key, id) pairs and turns them into flat sorted arrays for lookup. Add only queues a
 * pair; Find does not see it until Freeze has run.
 */
#include "Tasks/TaskIdIndex.h"

#include <algorithm>

void CTaskIdIndex::Add(std::int32_t nKey, std::int32_t nId)
{
    m_Added.emplace_back(nKey, nId);
}

void CTaskIdIndex::Freeze()
{
    // A stable sort by key keeps every group in the order of adding.
    std::stable_sort(m_Added.begin(), m_Added.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_Keys.clear();
    m_GroupStarts.clear();
    m_Ids.clear();
    m_Ids.reserve(m_Added.size());
    for (const auto& [nKey, nId] : m_Added)
    {
        if (m_Keys.empty() || m_Keys.back() != nKey)
        {
            m_Keys.push_back(nKey);
            m_GroupStarts.push_back(m_Ids.size());
        }
        m_Ids.push_back(nId);
    }
    // The closing bound lets Find read start i+1 for the last group too. Pairs (7,1), (3,2), (7,4)
    // give keys 3, 7, starts 0, 1, 3 and ids 2, 1, 4.
    m_GroupStarts.push_back(m_Ids.size());
    m_Keys.shrink_to_fit();
    m_GroupStarts.shrink_to_fit();
    // Freeze builds from m_Added alone, so a second call would drop the groups built here.
    m_Added = {};
}

std::span<const std::int32_t> CTaskIdIndex::Find(std::int32_t nKey) const
{
    const auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), nKey);
    if (it == m_Keys.end() || *it != nKey)
        return {};
    const auto nGroup = static_cast<std::size_t>(it - m_Keys.begin());
    return std::span<const std::int32_t>(m_Ids).subspan(m_GroupStarts[nGroup],
                                                        m_GroupStarts[nGroup + 1] - m_GroupStarts[nGroup]);
}
