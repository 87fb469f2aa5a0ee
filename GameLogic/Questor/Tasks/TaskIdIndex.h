#pragma once
// CTaskIdIndex: task ids grouped by a key (an NPC, a prerequisite, a trigger, a kind, a group),
// each group in the order its ids were added. The task manager fills its indexes while it builds
// the tasks, in table order, and then freezes them; a frozen index is read-only. It holds all ids
// in one array, grouped by key, beside the sorted keys and where each group starts, so building an
// index costs a few allocations rather than one or more per key, and a lookup is a binary search.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CTaskIdIndex
{
public:
    // Adds the id to the key's group (before Freeze).
    void Add(std::int32_t nKey, std::int32_t nId);
    // Groups the ids added so far by key, each group in the order of adding; later Adds are lost.
    void Freeze();
    // The key's ids in the order of adding (after Freeze); empty for a key without ids.
    std::span<const std::int32_t> Find(std::int32_t nKey) const;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> m_Added;  // (key, id) until Freeze
    std::vector<std::int32_t> m_Keys;                            // ascending, each key once
    std::vector<std::size_t> m_GroupStarts;                      // group i: [start i, start i+1)
    std::vector<std::int32_t> m_Ids;
};
