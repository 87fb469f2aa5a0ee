/*
 * Counters live in a map under one 64-bit key made of kind and id, so the same id can have a
 * counter of each kind. The map owns them through unique pointers, so the raw pointers handed out
 * stay valid while it grows, until the counters are cleared.
 */
#include "Tasks/Counter.h"

#include <new>

#include "AssertReport.h"

namespace
{
// The source and line that a duplicate counter is reported under.
constexpr char kSourceCounter[] = "GameLogic/Questor/Counter";
constexpr int kAssertLineDuplicate = 48;
} // namespace

std::uint64_t CCounterMgr::Key(std::int32_t nKind, std::int32_t nId)
{
    // The id goes through uint32 so that a negative one cannot spread its sign over the kind: kind
    // 1 with id -1 gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nKind)) << 32) | static_cast<std::uint32_t>(nId);
}

SCounter* CCounterMgr::AddCounter(std::int32_t nId, std::int32_t nKind, std::int32_t nLimit)
{
    const std::uint64_t nKey = Key(nKind, nId);
    if (m_Counters.find(nKey) != m_Counters.end())
    {
        ReportAssert("false", kSourceCounter, kAssertLineDuplicate);
        return nullptr;
    }
    const std::int32_t nStartLimit = nLimit < 0 ? 0 : nLimit;
    std::unique_ptr<SCounter> pCounter(new (std::nothrow) SCounter{nKind, nId, 0, nStartLimit, nStartLimit});
    if (pCounter == nullptr)
        return nullptr;
    // Taken before the move below empties pCounter.
    SCounter* p = pCounter.get();
    m_Counters.emplace(nKey, std::move(pCounter));
    return p;
}

SCounter* CCounterMgr::FindCounter(std::int32_t nKind, std::int32_t nId) const
{
    const auto it = m_Counters.find(Key(nKind, nId));
    return it != m_Counters.end() ? it->second.get() : nullptr;
}

void CCounterMgr::ResetAll()
{
    for (auto& entry : m_Counters)
        entry.second->nCount = 0;
}

void CCounterMgr::ResetToInitialState()
{
    for (auto& entry : m_Counters)
    {
        entry.second->nCount = 0;
        entry.second->nLimit = entry.second->nInitialLimit;
    }
}
