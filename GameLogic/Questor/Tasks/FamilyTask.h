#pragma once
// CFamilyTask: a family task (kind 2), cycling ten times; its rewards are those of a plain task.
#include <cstdint>

#include "Tasks/Task.h"

class CFamilyTask : public CTask
{
public:
    explicit CFamilyTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) {}
};
