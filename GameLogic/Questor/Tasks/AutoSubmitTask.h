#pragma once
// CAutoSubmitTask: a task that hands itself in. Once its goals are complete it asks the server to
// complete it on every timer pass of the task manager until the completion reply moves it on.
#include <cstdint>

#include "Tasks/Task.h"

class CAutoSubmitTask : public CTask
{
public:
    explicit CAutoSubmitTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr)
        : CTask(nTaskId, pRow, pStorage) {}

    void OnGoalsComplete() override;
    void SyncFromServer(const void* pBody, int nBodySize, int nIndex) override;
    void UpdateTimerAt(std::uint32_t dwTick) override;
    void ResetToInitialState() override;
    void Rebind(const STaskConfig& row, const STaskStorage& storage) override;

    std::uint32_t GetCompleteTick() const { return m_dwCompleteTick; }

private:
    static constexpr std::uint32_t kNeverComplete = 0xFFFFFFFFu;
    // The system tick at which the goals were last seen complete.
    std::uint32_t m_dwCompleteTick = kNeverComplete;
};
