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
    // Removes every id; the dense ids stay in use.
    void Clear();
    // Makes room for n ids, so that the list grows to that size without rehashing.
    void Reserve(std::size_t n);
    // (first id, count) the ids first .. first + count - 1 find their entries by position in a
    // table rather than in the hash map; other ids still use the map. Only an empty list switches.
    void UseDenseIds(std::int32_t nFirstId, std::size_t nCount);
    bool Contains(std::int32_t nId) const { return FindSlot(nId) != kNoSlot; }
    int Size() const { return static_cast<int>(m_nLive); }
    bool Empty() const { return m_nLive == 0; }
    // The ids in entry order. The reference stays valid until the list next changes.
    const std::vector<std::int32_t>& Ids() const;
    // The id at a position of Ids(), or -1 outside 0..size-1.
    std::int32_t At(int nIndex) const;
    // Appends map(id) for every id in entry order to out, without closing the gaps that removals
    // left: a snapshot that rewrites nothing. map also sees the ids of the gaps (and must not
    // change the list).
    template <class T, class Fn>
    void AppendMapped(std::vector<T>& out, Fn map) const
    {
        const std::size_t nEntries = m_Order.size();
        std::size_t n = out.size();
        out.resize(n + nEntries);
        T* pOut = out.data();
        for (std::size_t i = 0; i < nEntries; ++i)
        {
            // Written for every entry, kept for a live one: the gaps cost no branch.
            pOut[n] = map(m_Order[i]);
            n += m_Live[i];
        }
        out.resize(n);
    }

    std::vector<std::int32_t>::const_iterator begin() const { return Ids().begin(); }
    std::vector<std::int32_t>::const_iterator end() const { return Ids().end(); }

private:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    // Closes the gaps that removals left; readers and a growing number of gaps run it. Only the
    // entries behind the first gap move, and only their slots are rewritten.
    void Compact() const;
    // The position of the id's entry in m_Order, or kNoSlot.
    std::uint32_t FindSlot(std::int32_t nId) const;
    void SetSlot(std::int32_t nId, std::uint32_t nPosition) const;
    void EraseSlot(std::int32_t nId);
    std::uint32_t* DenseSlot(std::int32_t nId) const;

    // Entry order with gaps: a removed id stays in m_Order until the next compaction, marked dead.
    // An id's slot holds the position of its entry; a compaction moves entries and their slots.
    mutable std::vector<std::int32_t> m_Order;
    mutable std::vector<std::uint8_t> m_Live;  // 1 live, 0 a gap
    mutable std::unordered_map<std::int32_t, std::uint32_t> m_Slots;  // id -> position, ids off the table
    mutable std::vector<std::uint32_t> m_DenseSlots;                  // id - first id -> position
    std::int32_t m_nDenseFirstId = 0;
    std::size_t m_nLive = 0;
    mutable std::size_t m_nDead = 0;
};
