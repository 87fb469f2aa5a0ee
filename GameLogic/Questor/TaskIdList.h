#pragma once
// CTaskIdList: an ordered list of task ids, each at most once, in the order they entered. The task
// manager keeps its state lists in these: entering and membership tests cost O(1) (amortised),
// leaving O(log n), so a state change never scans a list, while readers still see the entry order.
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
    // Makes room for n ids, so that the list grows to that size without rehashing.
    void Reserve(std::size_t n);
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

    // Entry order with gaps: a removed id stays in m_Order until the next compaction, marked dead.
    // Every entry has a number that rises with each Add; an id's slot holds the number of its
    // entry, which a binary search over m_Entries finds. The numbers never change, so a compaction
    // moves entries without touching the slots.
    mutable std::vector<std::int32_t> m_Order;
    mutable std::vector<std::uint64_t> m_Entries;  // the entry numbers of m_Order, ascending
    mutable std::vector<bool> m_Live;
    std::unordered_map<std::int32_t, std::uint64_t> m_Slots;  // id -> the number of its entry
    std::uint64_t m_nNextEntry = 0;
    mutable std::size_t m_nDead = 0;
};
