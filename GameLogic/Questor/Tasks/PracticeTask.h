#pragma once
// CPracticeTask: the practice task (kind 5). It keeps the server's practice state and the kind data
// of its cycle record.
#include <cstdint>

#include "Tasks/Task.h"

class CPracticeTask : public CTask
{
public:
    static constexpr std::size_t kKindDataSize = 31;

    explicit CPracticeTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) {}

    void SyncFromServer(const void* pBody, int nBodySize, int nIndex) override;
    void OnAccepted(const void* pBody, int nBodySize) override;
    void ResetToInitialState() override;
    void Rebind(const STaskConfig& row, const STaskStorage& storage) override;

    // 2 minus the server's practice value.
    std::int32_t m_nPracticeState = 0;
    // The kind data of the server's cycle record.
    std::uint8_t m_PracticeData[kKindDataSize] = {};
};
