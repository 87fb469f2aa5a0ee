#pragma once
// One task of the player as the host sees it (IQuestor::FindTask): its state, goals, limits,
// cycles and completion counter, and the operations that move it between states.
#include <cstdint>

class STaskConfig;
struct STaskText;

// The state of a task. States 3, 4 and 6 are on the player's task log.
enum ETaskState : int
{
    TS_NEW = 0,             // just constructed
    TS_LOCKED = 1,          // cannot be accepted now
    TS_AVAILABLE = 2,       // can be accepted
    TS_ACCEPTED = 3,
    TS_GOALS_COMPLETE = 4,  // ready to hand in
    TS_FINISHED = 5,
    TS_FAILED = 6,
};

class ITask
{
public:
    // the task id.
    virtual int GetId() const = 0;
    // the current sub id, -1 none.
    virtual int GetSubId() const = 0;
    // the ETaskState.
    virtual int GetState() const = 0;
    // true when a limit is a time limit with a target.
    virtual bool HasTimeLimit() const = 0;
    // elapsed time of the first time limit in milliseconds, 0 without one.
    virtual int GetElapsedTime() const = 0;
    // the first time limit in milliseconds, 0 without one.
    virtual int GetTimeLimit() const = 0;
    // true when goals, texts and rewards come from the sub configuration.
    virtual bool UsesSubGoals() const = 0;
    // true for the kinds that the NPC dialog does not offer.
    virtual bool IsSpecialKind() const = 0;
    // true for the kinds that cycle.
    virtual bool HasCycles() const = 0;
    // the number of cycles of the kind, 0 for kinds without cycles.
    virtual int GetMaxCycles() const = 0;
    // the current cycle.
    virtual int GetCycle() const = 0;
    // true when the task can be taken again after completion.
    virtual bool IsRepeatable() const = 0;
    // the configuration row, or null.
    virtual const STaskConfig* GetConfig() const = 0;
    // completions counted so far, 0 without a counter.
    virtual int GetDoneCount() const = 0;
    // the most completions that count.
    virtual int GetMaxDoneCount() const = 0;
    // (full task state reply body, its size, record index) takes one running-task record.
    virtual void SyncFromServer(const void* pBody, int nBodySize, int nIndex) = 0;
    // leaves the new state once the full task state has arrived.
    virtual void Activate() = 0;
    // (accept reply body, its size) the server accepted the task.
    virtual void OnAccepted(const void* pBody, int nBodySize) = 0;
    // the player gave the task up.
    virtual void OnAbandoned() = 0;
    // the server completed the task.
    virtual void OnFinished() = 0;
    // the task failed.
    virtual void OnFailed() = 0;
    // (list 1 goals / 2 limits, index, value) one goal or limit made progress.
    virtual void OnProgress(int nList, int nIndex, int nValue) = 0;
    // moves between locked and available by the acceptance check.
    virtual void UpdateAvailability() = 0;
    // every goal reached its target.
    virtual void OnGoalsComplete() = 0;
    // a goal fell back from its target.
    virtual void OnGoalsIncomplete() = 0;
    // advances the time limit from the system tick.
    virtual void UpdateTimer() = 0;
    // the server says the task was done before.
    virtual void MarkFinished() = 0;
    // (flag) whether the task may be accepted at all.
    virtual void SetEnabled(bool bEnabled) = 0;
    // the task's text record, or null.
    virtual const STaskText* GetTextRecord() const = 0;
    // loads the goals and limits of the configuration row.
    virtual void LoadConfigGoals() = 0;
    // loads the goals of the sub configuration row.
    virtual void LoadSubGoals() = 0;
    // binds the completion counter the row asks for.
    virtual void BindCounter() = 0;
    // loads the task name from the text table.
    virtual void LoadName() = 0;
    // true when the player may accept the task now.
    virtual bool CanAccept() const = 0;

protected:
    ~ITask() = default;
};
