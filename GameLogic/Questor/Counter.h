#pragma once
// The completion counters: how often a task, or any task of one kind, has been done, against the
// most completions that count. One counter per task or per task kind, created while the task
// manager builds the tasks, owned by the counter manager for the life of the process and reset to 0
// at every new day.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "kernel/CSingleton.h"

// The two counter kinds: one counter per task (id = task id) or per task kind (id = the kind value).
enum ECounterKind : int
{
    CK_PER_TASK = 1,
    CK_PER_KIND = 2,
};

struct SCounter
{
    std::int32_t nKind = 0;   // ECounterKind
    std::int32_t nId = 0;     // task id or kind value
    std::int32_t nCount = 0;  // done so far
    std::int32_t nLimit = 0;  // at least 0
};

class CCounterMgr : public CSingleton<CCounterMgr>
{
public:
    CCounterMgr() = default;
    CCounterMgr(const CCounterMgr&) = delete;
    CCounterMgr& operator=(const CCounterMgr&) = delete;

    // (id, kind, limit) a new counter with count 0 and the limit (0 when negative); null and an
    // assertion report when the kind and id already have one.
    SCounter* AddCounter(std::int32_t nId, std::int32_t nKind, std::int32_t nLimit);
    // (kind, id) the counter, or null.
    SCounter* FindCounter(std::int32_t nKind, std::int32_t nId) const;
    // Every counter's count becomes 0.
    void ResetAll();
    int GetCounterCount() const { return static_cast<int>(m_Counters.size()); }

private:
    static std::uint64_t Key(std::int32_t nKind, std::int32_t nId);

    std::unordered_map<std::uint64_t, std::unique_ptr<SCounter>> m_Counters;
};
