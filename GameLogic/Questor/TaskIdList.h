#pragma once
// CTaskIdList: an ordered list of task ids, each at most once, in the order they entered. The task
// manager keeps its state lists in these: entering, leaving and membership tests cost O(1)
// (amortised), so a state change never scans a list, while readers still see the entry order.
#include <cstdint>
#include <unordered_map>
#include <vector>

class CTaskIdList
{
public:
    // Appends the id unless it is present; true when it was added.
    bool Add(std::int32_t nId);
    // Removes the id; true when it was present.
    bool Remove(std::int32_t nId);
    bool Contains(std::int32_t nId) const { return m_Slots.find(nId) != m_Slots.end(); }
    int Size() const { return static_cast<int>(m_Slots.size()); }
    bool Empty() const { return m_Slots.empty(); }
    // The ids in entry order. The reference stays valid until the list next changes.
    const std::vector<std::int32_t>& Ids() const;
    // The id at a position of Ids(), or -1 outside 0..size-1.
    std::int32_t At(int nIndex) const;

    std::vector<std::int32_t>::const_iterator begin() const { return Ids().begin(); }
    std::vector<std::int32_t>::const_iterator end() const { return Ids().end(); }

private:
    // Closes the gaps that removals left (O(size)); readers and a growing number of gaps run it.
    void Compact() const;

    // Entry order with gaps: a removed id stays in m_Order until the next compaction, marked dead
    // by the absence of its slot.
    mutable std::vector<std::int32_t> m_Order;
    mutable std::vector<bool> m_Live;
    mutable std::unordered_map<std::int32_t, std::size_t> m_Slots;  // id -> its position in m_Order
    mutable std::size_t m_nDead = 0;
};
