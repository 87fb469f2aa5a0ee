#pragma once
// CTaskIdMap: task id -> the task's position in table order, for the tasks of one start. An
// open-addressing table in one allocation, sized once for the ids it will hold, so entering the
// ids of tens of thousands of tasks allocates nothing per task.
#include <cstdint>
#include <utility>
#include <vector>

class CTaskIdMap
{
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Empties the map and makes room for nIds ids.
    void Reset(std::size_t nIds);
    // Enters the id at the position; false (and nothing changes) when the id is already entered,
    // or when the map is full.
    bool Insert(std::int32_t nId, std::uint32_t nPosition);
    // The id's position, kNone without one.
    std::uint32_t Find(std::int32_t nId) const;

private:
    std::size_t Home(std::int32_t nId) const;

    // (id, position); a position of kNone marks a free slot.
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_Slots;
    std::size_t m_nMask = 0;
    std::size_t m_nUsed = 0;
};
