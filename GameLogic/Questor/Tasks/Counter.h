#pragma once
// The completion counters: how often a task, or any task of one kind, has been done, against the
// most completions that count. One counter per task or per task kind, created while the task
// manager binds the tasks to the rows of a start and owned by the counter manager until the next
// start binds them again (which makes new ones: a stop keeps them, so a task answers its count
// until then); reset to 0 at every new day.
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
    std::int32_t nInitialLimit = 0;  // the limit it was made with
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
    // Every counter's count becomes 0 and its limit the one it was made with.
    void ResetToInitialState();
    // Removes every counter (a start binds its tasks to new ones).
    void Clear() { m_Counters.clear(); }
    int GetCounterCount() const { return static_cast<int>(m_Counters.size()); }

private:
    static std::uint64_t Key(std::int32_t nKind, std::int32_t nId);

    std::unordered_map<std::uint64_t, std::unique_ptr<SCounter>> m_Counters;
};
