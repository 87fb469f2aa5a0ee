#pragma once
// CBorderTask: a border task (kinds 9 and 10). It starts disabled; the server opens the border
// tasks with the full task state and the border message.
#include <cstdint>

#include "Tasks/Task.h"

class CBorderTask : public CTask
{
public:
    explicit CBorderTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) { SetEnabledFlag(false); }

    void ResetToInitialState() override
    {
        CTask::ResetToInitialState();
        SetEnabledFlag(false);
    }
    // Built again over a start's row: closed, as construction builds it.
    void Rebind(const STaskConfig& row, const STaskStorage& storage) override
    {
        CTask::Rebind(row, storage);
        SetEnabledFlag(false);
    }
};
