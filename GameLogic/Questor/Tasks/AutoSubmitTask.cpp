/*
 * Stamps the tick at which goals are complete, by progress or server sync, so the timer pass can
 * hold back the submit request during that same tick.
 */
#include "Tasks/AutoSubmitTask.h"

#include "Core/QuestorTaskFunctions.h"

void CAutoSubmitTask::OnGoalsComplete()
{
    CTask::OnGoalsComplete();
    m_dwCompleteTick = Tick();
}

void CAutoSubmitTask::SyncFromServer(const void* pBody, int nBodySize, int nIndex)
{
    CTask::SyncFromServer(pBody, nBodySize, nIndex);
    // Checked after the base call, which applies the record's state.
    if (GetState() == TS_GOALS_COMPLETE)
        m_dwCompleteTick = Tick();
}

void CAutoSubmitTask::ResetToInitialState()
{
    CTask::ResetToInitialState();
    m_dwCompleteTick = kNeverComplete;
}

void CAutoSubmitTask::Rebind(const STaskConfig& row, const STaskStorage& storage)
{
    CTask::Rebind(row, storage);
    m_dwCompleteTick = kNeverComplete;
}

void CAutoSubmitTask::UpdateTimerAt(std::uint32_t dwTick)
{
    CTask::UpdateTimerAt(dwTick);
    // Completed at tick 5000: a pass at 5000 sends nothing, one at 5016 sends.
    if (GetState() == TS_GOALS_COMPLETE && dwTick != m_dwCompleteTick)
        SendAutoSubmitRequest(GetId());
}
