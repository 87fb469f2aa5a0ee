#pragma once
// CRandomEntranceTask: a kind-28 task, which keeps the kind data of its cycle record.
#include <cstdint>

#include "Tasks/Task.h"

class CRandomEntranceTask : public CTask
{
public:
    static constexpr std::size_t kKindDataSize = 31;

    explicit CRandomEntranceTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) {}

    void OnAccepted(const void* pBody, int nBodySize) override;
    void ResetToInitialState() override;
    void Rebind(const STaskConfig& row, const STaskStorage& storage) override;

    // The kind data of the server's cycle record.
    std::uint8_t m_EntranceData[kKindDataSize] = {};
};
