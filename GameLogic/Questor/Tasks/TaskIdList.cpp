/*
 * Keeps ids in entry order with cheap removal: Remove only marks an entry dead, and Compact later
 * closes the gaps. The slot functions choose between the dense table and the hash map, so the
 * other methods need not know which holds an id. Ids and At may compact, so even these const calls
 * can rewrite the order, the flags and the slots.
 */
#include "Tasks/TaskIdList.h"

#include <algorithm>

namespace
{
// Gaps tolerated before a change compacts the list by itself.
constexpr std::size_t kMinGapsBeforeCompaction = 32;
} // namespace

std::uint32_t* CTaskIdList::DenseSlot(std::int32_t nId) const
{
    // The 64-bit subtraction cannot overflow. With first id 100 and 50 entries, id 149 gives index
    // 49, while id 150 goes to the map.
    const std::int64_t nIndex = static_cast<std::int64_t>(nId) - m_nDenseFirstId;
    if (nIndex < 0 || nIndex >= static_cast<std::int64_t>(m_DenseSlots.size()))
        return nullptr;
    return &m_DenseSlots[static_cast<std::size_t>(nIndex)];
}

std::uint32_t CTaskIdList::FindSlot(std::int32_t nId) const
{
    if (const std::uint32_t* pSlot = DenseSlot(nId))
        return *pSlot;
    const auto it = m_Slots.find(nId);
    return it != m_Slots.end() ? it->second : kNoSlot;
}

void CTaskIdList::SetSlot(std::int32_t nId, std::uint32_t nPosition) const
{
    if (std::uint32_t* pSlot = DenseSlot(nId))
        *pSlot = nPosition;
    else
        m_Slots[nId] = nPosition;
}

void CTaskIdList::EraseSlot(std::int32_t nId)
{
    if (std::uint32_t* pSlot = DenseSlot(nId))
        *pSlot = kNoSlot;
    else
        m_Slots.erase(nId);
}

bool CTaskIdList::Add(std::int32_t nId)
{
    if (Contains(nId))
        return false;
    // A list longer than a position can name compacts first; it cannot hold more live ids than that.
    if (m_Order.size() >= kNoSlot)
        Compact();
    if (m_Order.size() >= kNoSlot)
        return false;
    SetSlot(nId, static_cast<std::uint32_t>(m_Order.size()));
    m_Order.push_back(nId);
    m_Live.push_back(1);
    ++m_nLive;
    return true;
}

// With 200 live ids left, compaction waits for the 51st gap (51 > 50); with 40 left, the minimum
// of 32 decides.
bool CTaskIdList::Remove(std::int32_t nId)
{
    const std::uint32_t nPosition = FindSlot(nId);
    if (nPosition == kNoSlot)
        return false;
    // The dead entry keeps its place, so an id added again gets a new entry at the end.
    m_Live[nPosition] = 0;
    EraseSlot(nId);
    --m_nLive;
    ++m_nDead;
    // Keep the gaps at most a quarter of the live entries: snapshots step over them, and each
    // compaction is paid for by that many removals.
    if (m_nDead >= kMinGapsBeforeCompaction && m_nDead > m_nLive / 4)
        Compact();
    return true;
}

void CTaskIdList::Clear()
{
    m_Order.clear();
    m_Live.clear();
    m_Slots.clear();
    // A slot left set would make Add take a cleared id for present.
    std::fill(m_DenseSlots.begin(), m_DenseSlots.end(), kNoSlot);
    m_nLive = 0;
    m_nDead = 0;
}

void CTaskIdList::Reserve(std::size_t n)
{
    m_Slots.reserve(n);
    m_Order.reserve(n);
    m_Live.reserve(n);
}

void CTaskIdList::UseDenseIds(std::int32_t nFirstId, std::size_t nCount)
{
    // Gaps count as entries here, so a list whose ids were all removed may still refuse the
    // switch.
    if (!m_Order.empty())
        return;
    m_nDenseFirstId = nFirstId;
    m_DenseSlots.assign(nCount, kNoSlot);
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
    while (nOut < m_Order.size() && m_Live[nOut] != 0)
        ++nOut;
    for (std::size_t i = nOut; i < m_Order.size(); ++i)
    {
        // A dead entry's id has either no slot or that of a later entry, so it must not set one.
        if (m_Live[i] == 0)
            continue;
        m_Order[nOut] = m_Order[i];
        // Ids 5, 6, 7 with 6 dead: 7 moves from position 2 to 1, and its slot follows.
        SetSlot(m_Order[nOut], static_cast<std::uint32_t>(nOut));
        ++nOut;
    }
    m_Order.resize(nOut);
    m_Live.assign(nOut, 1);
    m_nDead = 0;
}
