#include "TaskIdList.h"

namespace
{
// Gaps tolerated before a change compacts the list by itself.
constexpr std::size_t kMinGapsBeforeCompaction = 32;
} // namespace

bool CTaskIdList::Add(std::int32_t nId)
{
    if (Contains(nId))
        return false;
    m_Slots.emplace(nId, m_Order.size());
    m_Order.push_back(nId);
    m_Live.push_back(true);
    return true;
}

bool CTaskIdList::Remove(std::int32_t nId)
{
    const auto it = m_Slots.find(nId);
    if (it == m_Slots.end())
        return false;
    m_Live[it->second] = false;
    m_Slots.erase(it);
    ++m_nDead;
    // Keep the gaps at most as many as the live entries, so memory and compaction stay linear.
    if (m_nDead >= kMinGapsBeforeCompaction && m_nDead > m_Slots.size())
        Compact();
    return true;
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
        m_Order[nOut] = m_Order[i];
        m_Slots[m_Order[i]] = nOut;
        ++nOut;
    }
    m_Order.resize(nOut);
    m_Live.assign(nOut, true);
    m_nDead = 0;
}
