#pragma once
// CMemTorTask: a kind-18 task; it behaves as a plain task, with its reward from a level query.
#include <cstdint>

#include "Tasks/Task.h"

class CMemTorTask : public CTask
{
public:
    explicit CMemTorTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) {}
};
