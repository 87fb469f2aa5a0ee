/*
 * Ids are appended under rising entry numbers, and a removal only marks the entry dead, so the
 * three parallel vectors can hold gaps while the map holds just the live ids. Reading the order
 * closes the gaps first; a removal does so once they are many. Membership and size come from the
 * map alone.
 */
#include "TaskIdList.h"

#include <algorithm>

namespace
{
// Gaps tolerated before a change compacts the list by itself.
constexpr std::size_t kMinGapsBeforeCompaction = 32;
} // namespace

bool CTaskIdList::Add(std::int32_t nId)
{
    if (Contains(nId))
        return false;
    m_Slots.emplace(nId, m_nNextEntry);
    m_Order.push_back(nId);
    m_Entries.push_back(m_nNextEntry++);
    m_Live.push_back(true);
    return true;
}

bool CTaskIdList::Remove(std::int32_t nId)
{
    const auto it = m_Slots.find(nId);
    if (it == m_Slots.end())
        return false;
    // Compaction shifts positions but keeps the numbers ascending, so the position is searched
    // for: with numbers 0, 2 and 5 left, number 5 is at position 2.
    const auto entry = std::lower_bound(m_Entries.begin(), m_Entries.end(), it->second);
    m_Live[static_cast<std::size_t>(entry - m_Entries.begin())] = false;
    m_Slots.erase(it);
    ++m_nDead;
    // Keep the gaps at most as many as the live entries, so memory and compaction stay linear.
    if (m_nDead >= kMinGapsBeforeCompaction && m_nDead > m_Slots.size())
        Compact();
    return true;
}

void CTaskIdList::Reserve(std::size_t n)
{
    m_Slots.reserve(n);
    m_Order.reserve(n);
    m_Entries.reserve(n);
    m_Live.reserve(n);
}

const std::vector<std::int32_t>& CTaskIdList::Ids() const
{
    if (m_nDead != 0)
        Compact();
    return m_Order;
}

std::int32_t CTaskIdList::At(int nIndex) const
{
    const std::vector<std::int32_t>& ids = Ids();
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < ids.size() ? ids[static_cast<std::size_t>(nIndex)] : -1;
}

void CTaskIdList::Compact() const
{
    std::size_t nOut = 0;
    for (std::size_t i = 0; i < m_Order.size(); ++i)
    {
        if (!m_Live[i])
            continue;
        // nOut never passes i, so copying in place overwrites no entry still to be read.
        m_Order[nOut] = m_Order[i];
        m_Entries[nOut] = m_Entries[i];
        ++nOut;
    }
    m_Order.resize(nOut);
    m_Entries.resize(nOut);
    m_Live.assign(nOut, true);
    m_nDead = 0;
}
