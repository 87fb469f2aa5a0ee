/*
 * Linear probing over a power-of-two table: Insert and Find walk the same slots from an id's home,
 * and Insert refuses everything until Reset has sized the table.
 */
#include "Tasks/TaskIdMap.h"

void CTaskIdMap::Reset(std::size_t nIds)
{
    // At most half full, so a probe ends after a few slots.
    std::size_t nSlots = 16;
    // For 9 ids, 16 < 18 doubles the table to 32; for 0 ids it stays at 16.
    while (nSlots < 2 * nIds)
        nSlots *= 2;
    m_Slots.assign(nSlots, {0, kNone});
    m_nMask = nSlots - 1;
    m_nUsed = 0;
}

std::size_t CTaskIdMap::Home(std::int32_t nId) const
{
    // Fibonacci hashing: neighbouring ids land far apart.
    const std::uint64_t nHash = static_cast<std::uint64_t>(static_cast<std::uint32_t>(nId)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(nHash >> 32) & m_nMask;
}

bool CTaskIdMap::Insert(std::int32_t nId, std::uint32_t nPosition)
{
    // The half-full cap keeps free slots, without which probing for an absent id would never end.
    if (m_Slots.empty() || nPosition == kNone || m_nUsed + 1 > m_Slots.size() / 2)
        return false;
    for (std::size_t i = Home(nId);; i = (i + 1) & m_nMask)
    {
        auto& slot = m_Slots[i];
        if (slot.second == kNone)
        {
            slot = {nId, nPosition};
            ++m_nUsed;
            return true;
        }
        if (slot.first == nId)
            return false;
    }
}

std::uint32_t CTaskIdMap::Find(std::int32_t nId) const
{
    if (m_Slots.empty())
        return kNone;
    for (std::size_t i = Home(nId);; i = (i + 1) & m_nMask)
    {
        const auto& slot = m_Slots[i];
        // Ids leave only through Reset, so a free slot proves the id is not further along.
        if (slot.second == kNone)
            return kNone;
        if (slot.first == nId)
            return slot.second;
    }
}
